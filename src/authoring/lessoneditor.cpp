/*
 * Builds the lesson editor around the lesson source of the current lesson. The data-aware boxes,
 * the word level, the colour lists and the grid edit the lesson table directly. The character and
 * language combos and the background lookup are plain selections that the editor copies into the
 * lesson record itself, and the course lookup only shows the course. refresh shows the current
 * lesson in these unbound controls; it runs when the dialog is shown and when the lesson source
 * reports a change that names no field. refreshing_ stops the controls' change signals from
 * writing back during a refresh. Nothing is copied into the lesson while its table is inserting. A
 * post whose lesson title fails fieldrules is refused.
 */
#include "lessoneditor.h"

#include "backgroundfiles.h"
#include "fieldrules.h"
#include "languagelist.h"
#include "lessonlooks.h"
#include "lessonwizard.h"
#include "session/lessonlanguage.h"
#include "windowparts.h"
#include "wordeditor.h"

#include "data/currentlesson.h"
#include "data/fieldnames.h"
#include "data/programvalues.h"
#include "data/table.h"
#include "ui/dbcolorlist.h"
#include "ui/dbcontrols.h"
#include "ui/dbgrid.h"
#include "ui/dbnavigator.h"
#include "session/worksheetdialog.h"
#include "ui/tablemodel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace vordana::authoring {

LessonEditor::LessonEditor(data::CurrentLesson &lesson, assistant::SpeakingCharacter &speakingCharacter,
                                     NewLessonWizard &lessonWizard, QWidget *parent)
    : QDialog(parent, Qt::Tool), lesson_(lesson), speakingCharacter_(speakingCharacter), lessonWizard_(lessonWizard)
{
    setObjectName(QStringLiteral("lessonEditor"));
    setWindowTitle(QStringLiteral("Edit Lesson"));
    data::DataSource *lessons = lesson_.lessonSource();

    lessonNavigator_ = navigator(this, "lessonNavigator", lessons);
    // The navigator's Insert button opens the New Lesson Wizard through addLesson instead of
    // appending a record in the grid.
    lessonNavigator_->setAction(ui::DbNavigator::Button::Insert, [this] { addLesson(); });

    courseList_ = new ui::DbLookupCombo(this);
    courseList_->setObjectName(QStringLiteral("courseList"));
    // The course list is never bound to a lesson field; it only shows the current course, and
    // closing it up just refreshes the editor.
    courseList_->setLookup(lesson_.courses(), field::Course_Name,
                           {{field::Course_Name, 30, QStringLiteral("Course Name")}});
    connect(courseList_, &ui::DbLookupCombo::closedUp, this, &LessonEditor::courseChosen);
    lessonNameBox_ = boundEdit(this, "lessonNameBox", lessons, field::Lesson_Title);
    authorBox_ = boundEdit(this, "authorBox", lessons, field::Lesson_Dictator);
    wordLevelList_ = new ui::DbLookupCombo(this);
    wordLevelList_->setObjectName(QStringLiteral("wordLevelList"));
    wordLevelList_->setLookup(lesson_.wordLevels(), field::Difficulty,
                              {{field::Difficulty, 20, QStringLiteral("Word Level")}});
    // Unlike the course list, the word level is bound to Lesson_SubGradeLevel, so choosing a level
    // edits the lesson through the combo itself.
    wordLevelList_->bindField(lessons, field::Lesson_SubGradeLevel);
    characterList_ = new QComboBox(this);
    characterList_->setObjectName(QStringLiteral("characterList"));
    characterList_->addItems(characterNames());
    characterPicture_ = new QLabel(this);
    characterPicture_->setObjectName(QStringLiteral("characterPicture"));
    characterPicture_->setFixedSize(64, 64);
    // The character and language combos are not bound. Their slots write the lesson and post at
    // once, and they are kept quiet during refresh.
    connect(characterList_, &QComboBox::currentIndexChanged, this, &LessonEditor::characterChosen);
    languageList_ = new LanguageList(this);
    connect(languageList_, &QComboBox::currentIndexChanged, this, &LessonEditor::languageChosen);
    backgroundList_ = new ui::DbLookupCombo(this);
    backgroundList_->setObjectName(QStringLiteral("backgroundList"));
    backgroundList_->setLookup(lesson_.backgrounds(), field::Graphic_Name,
                               {{field::Graphic_Name, 30, QStringLiteral("Graphic Description")}});
    connect(backgroundList_, &ui::DbLookupCombo::closedUp, this, &LessonEditor::backgroundChosen);
    topColorList_ = new ui::DbColorList(this);
    topColorList_->setObjectName(QStringLiteral("topColorList"));
    topColorList_->bind(lessons, field::FontColor);
    middleColorList_ = new ui::DbColorList(this);
    middleColorList_->setObjectName(QStringLiteral("middleColorList"));
    middleColorList_->bind(lessons, field::FontColorMiddle);
    backgroundPreview_ = new BackgroundPreview(this);
    backgroundPreview_->setObjectName(QStringLiteral("backgroundPreview"));
    // Colour changes reach the preview directly. The lesson fields are written by the bound colour
    // lists themselves.
    connect(topColorList_, &QComboBox::currentIndexChanged, this,
            [this] { backgroundPreview_->setTopColor(topColorList_->color()); });
    connect(middleColorList_, &QComboBox::currentIndexChanged, this,
            [this] { backgroundPreview_->setMiddleColor(middleColorList_->color()); });

    lessonList_ = new ui::DbGrid(this);
    lessonList_->setObjectName(QStringLiteral("lessonList"));
    lessonList_->setSource(lessons, {{field::Lesson_Title, QStringLiteral("Lesson Title"), 30},
                                     {field::AgentCharacter, QStringLiteral("AgentCharacter"), 15},
                                     {field::Lesson_Dictator, QStringLiteral("Narrator"), 30}});
    lessonList_->setCornerButtonEnabled(false);
    lessonList_->setMinimumHeight(fontMetrics().lineSpacing() * 9);
    // A narrow row header leaves the corner free for the button.
    lessonList_->verticalHeader()->show();
    lessonList_->verticalHeader()->setFixedWidth(20);
    // The corner button is a child of the grid. resizeEvent places it over the grid's corner, and
    // NoFocus keeps it out of the tab chain.
    editWordsCornerButton_ = new QToolButton(lessonList_);
    editWordsCornerButton_->setObjectName(QStringLiteral("editWordsCornerButton"));
    editWordsCornerButton_->setToolTip(QStringLiteral("Click to Edit Words"));
    editWordsCornerButton_->setFocusPolicy(Qt::NoFocus);
    connect(editWordsCornerButton_, &QToolButton::clicked, this, &LessonEditor::editWords);

    editWordsButton_ = button(this, "editWordsButton", QStringLiteral("&Edit Words"));
    worksheetButton_ = button(this, "worksheetButton", QStringLiteral("Print &Worksheet\u2026"));
    closeButton_ = button(this, "closeButton", QStringLiteral("&Close"));
    connect(editWordsButton_, &QPushButton::clicked, this, &LessonEditor::editWords);
    connect(worksheetButton_, &QPushButton::clicked, this, &LessonEditor::printWorksheet);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);

    auto *character = new QHBoxLayout;
    character->addWidget(characterList_, 1);
    character->addWidget(characterPicture_);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Course Name (read only)"), courseList_);
    form->addRow(QStringLiteral("Lesson &Name"), lessonNameBox_);
    form->addRow(QStringLiteral("A&uthor"), authorBox_);
    form->addRow(QStringLiteral("Word &Level"), wordLevelList_);
    form->addRow(QStringLiteral("Agent C&haracter"), character);
    form->addRow(QStringLiteral("L&anguage"), languageList_);
    form->addRow(QStringLiteral("Back&ground Graphic"), backgroundList_);
    form->addRow(QStringLiteral("&Top Font Color"), topColorList_);
    form->addRow(QStringLiteral("&Middle Font Color"), middleColorList_);
    buddyLabels(form);
    // Row 4 is the character row, whose field is a layout rather than a widget. Its label is
    // pointed at characterList_ here so its mnemonic reaches the combo.
    static_cast<QLabel *>(form->itemAt(4, QFormLayout::LabelRole)->widget())->setBuddy(characterList_);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    backgroundPreview_->setFixedSize(320, 200);
    auto *top = new QHBoxLayout;
    top->addLayout(form, 1);
    top->addWidget(backgroundPreview_, 0, Qt::AlignTop);
    auto *listLabel = new QLabel(QStringLiteral("Le&sson List"), this);
    listLabel->setBuddy(lessonList_);
    lessonList_->setAccessibleName(QStringLiteral("Lesson List"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lessonNavigator_);
    layout->addLayout(top);
    layout->addWidget(listLabel);
    layout->addWidget(lessonList_, 1);
    layout->addLayout(buttonRow({editWordsButton_, worksheetButton_, closeButton_}));
    tabOrder({lessonNavigator_, courseList_, lessonNameBox_, authorBox_, wordLevelList_, characterList_,
              languageList_, backgroundList_, topColorList_, middleColorList_, lessonList_, editWordsButton_,
              worksheetButton_, closeButton_});

    // Every change of the lesson source reaches lessonChanged, which refreshes only for changes
    // that name no field.
    connect(lesson_.lessonSource(), &data::DataSource::dataChanged, this, &LessonEditor::lessonChanged);
    resize(fontMetrics().averageCharWidth() * 110, sizeHint().height());
    data::Table *lessonTable = lesson_.lessons();
    // The table pointer is captured, so each post checks the title of whichever lesson is current
    // at that moment, for as long as this dialog lives.
    fieldrules::refuseFaultyPosts(*lessonTable, this,
                                  [lessonTable] { return fieldrules::lessonFault(*lessonTable); });
}

void LessonEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The lookups reload on each show made by the program, so courses, levels and backgrounds
    // added since the last opening are listed. Then the unbound controls are filled.
    if (!event->spontaneous()) {
        courseList_->reload();
        wordLevelList_->reload();
        backgroundList_->reload();
        refresh();
        lessonNameBox_->setFocus();
    }
}

void LessonEditor::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    const int frame = lessonList_->frameWidth();
    // The button covers the corner cell: as wide as the fixed 20-pixel row header, as tall as the
    // column header, and inset by the grid's frame.
    editWordsCornerButton_->setGeometry(frame, frame, lessonList_->verticalHeader()->width(),
                                        lessonList_->horizontalHeader()->height());
    editWordsCornerButton_->raise();
}

bool LessonEditor::browsing() const
{
    return lesson_.lessons()->state() != data::Table::State::Insert;
}

void LessonEditor::refresh()
{
    // While a new lesson is being inserted, the controls are left as they are.
    if (!browsing())
        return;
    // Setting the combos below fires their change signals; the flag makes characterChosen and
    // languageChosen return without writing anything back.
    refreshing_ = true;
    data::Table *courses = lesson_.courses();
    data::Table *lessons = lesson_.lessons();
    data::Table *backgrounds = lesson_.backgrounds();
    // The current course's row is given as recNo() - 1; a closed or empty courses table gives -1,
    // so no course is shown.
    courseList_->showRow(courses->isOpen() && !courses->isEmpty() ? courses->recNo() - 1 : -1);
    if (backgrounds->isOpen()) {
        // The background table moves to the record whose BackGround_Number matches the lesson's,
        // and both the list and the preview show that record.
        backgrounds->locate({field::BackGround_Number}, {lessons->value(field::BackGround_Number)});
        backgroundList_->showRow(backgrounds->isEmpty() ? -1 : backgrounds->recNo() - 1);
    }
    showBackgroundPicture();
    const int index = characterNames().indexOf(lessons->asString(field::AgentCharacter));
    // A character name that is not in characterNames leaves the combo on its previous item.
    if (index >= 0)
        characterList_->setCurrentIndex(index);
    languageList_->showLanguage(session::languageOfLesson(*lessons));
    refreshing_ = false;
    // This call runs after the flag is cleared, so the picture follows the shown character. It
    // posts only if the combo's text differs from the lesson's AgentCharacter.
    characterChosen();
}

void LessonEditor::lessonChanged(const QString &changedField)
{
    // No field named: the lesson table opened or moved to another lesson.
    if (changedField.isEmpty() && isVisible())
        refresh();
}

void LessonEditor::showBackgroundPicture()
{
    data::Table *backgrounds = lesson_.backgrounds();
    const QString name = backgrounds->isOpen() && !backgrounds->isEmpty()
                             ? backgrounds->asString(field::Graphic_FName)
                             : QString();
    backgroundPreview_->showPicture(backgroundFile(programValues().rootDirectory, name));
    // The colours are applied again after the picture, so the preview always matches the current
    // colour lists.
    backgroundPreview_->setTopColor(topColorList_->color());
    backgroundPreview_->setMiddleColor(middleColorList_->color());
}

void LessonEditor::characterChosen()
{
    // During a refresh even the picture waits; refresh calls this once at its end.
    if (refreshing_)
        return;
    showCharacterPicture(*characterPicture_, programValues().rootDirectory, characterList_->currentText());
    data::Table *lessons = lesson_.lessons();
    const QString chosen = characterList_->currentText();
    // The picture above follows the combo in every case; the lesson is written only when the
    // dialog is visible, not inserting, has a lesson, and the choice differs from what is stored.
    if (!isVisible() || !browsing() || !lessons->isOpen() || lessons->isEmpty() ||
        chosen == lessons->asString(field::AgentCharacter))
        return;
    // Edit is started only from Browse. A record already in Edit keeps its pending changes to
    // other fields, and the post below stores them together with the character.
    if (lessons->state() == data::Table::State::Browse)
        lessons->edit();
    lessons->setString(field::AgentCharacter, chosen);
    lessons->post();
}

void LessonEditor::languageChosen()
{
    data::Table *lessons = lesson_.lessons();
    if (refreshing_ || !isVisible() || !browsing() || !lessons->isOpen() || lessons->isEmpty() ||
        languageList_->language() == session::languageOfLesson(*lessons))
        return;
    if (lessons->state() == data::Table::State::Browse)
        lessons->edit();
    lessons->setString(field::Language, languageList_->language());
    lessons->post();
}

void LessonEditor::backgroundChosen()
{
    data::Table *lessons = lesson_.lessons();
    data::Table *backgrounds = lesson_.backgrounds();
    if (!lessons->isOpen() || lessons->isEmpty() || backgrounds->isEmpty())
        return;
    const QVariant number = backgrounds->value(field::BackGround_Number);
    // The numbers are compared as doubles; only a different background puts the lesson into Edit.
    // Unlike the character, this change is not posted here and stays pending until a later post,
    // such as the one done makes.
    if (lessons->asFloat(field::BackGround_Number) != number.toDouble()) {
        if (lessons->state() == data::Table::State::Browse)
            lessons->edit();
        lessons->setValue(field::BackGround_Number, number);
    }
    showBackgroundPicture();
}

void LessonEditor::courseChosen()
{
    refresh();
}

void LessonEditor::editWords()
{
    data::Table *lessons = lesson_.lessons();
    if (!lessons->isOpen() || lessons->isEmpty() || !lesson_.words()->isOpen())
        return;
    // Pending lesson changes go through postPending first. Then the word editor runs modally and
    // is destroyed when this method returns.
    postPending(*lessons);
    WordEditor words(lesson_, speakingCharacter_, this);
    words.exec();
}

void LessonEditor::printWorksheet()
{
    data::Table *lessons = lesson_.lessons();
    if (!lessons->isOpen() || lessons->isEmpty())
        return;
    // The worksheet is made from the current course and lesson records.
    session::printWorksheet(*lesson_.courses(), *lessons, this);
}

void LessonEditor::addLesson()
{
    postPending(*lesson_.lessons());
    // The wizard runs modally. Afterwards refresh shows whichever lesson is then current.
    lessonWizard_.exec();
    refresh();
}

void LessonEditor::done(int result)
{
    // Only the two text boxes are committed here. The dialog closes only when
    // postPendingOrTakeBack returns true, so a refused post keeps the editor open.
    lessonNameBox_->commit();
    authorBox_->commit();
    if (postPendingOrTakeBack(*lesson_.lessons(), result))
        QDialog::done(result);
}

} // namespace vordana::authoring
