/*
 * Shows the five steps of making a new lesson as pages of one stacked widget and hands each Next
 * or Finish button to the matching NewLessonFlow method. The page advances only when that method
 * returns true. The pages are built once in the constructor, in step order, and each records its
 * first focus widget in firstFocus_, so page index and step index match. Every show that the
 * program asks for restarts the flow and resets the first page. Data-bound controls edit the
 * current lesson's tables directly, so their edits are committed before the flow is asked to move
 * on.
 */
#include "lessonwizard.h"

#include "languagelist.h"

#include "backgroundfiles.h"
#include "fieldrules.h"
#include "lessonlooks.h"
#include "windowparts.h"
#include "session/lessonlanguage.h"

#include "data/currentlesson.h"
#include "data/fieldnames.h"
#include "data/paths.h"
#include "data/programvalues.h"
#include "data/table.h"
#include "ui/dbcolorlist.h"
#include "ui/dbcontrols.h"
#include "ui/dbmemo.h"
#include "ui/dbnavigator.h"
#include "ui/tablemodel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vordana::authoring {
namespace {
// Page titles indexed by step, counting from zero for Step One.
const QString stepNames[] = {QStringLiteral("Step One"), QStringLiteral("Step Two"), QStringLiteral("Step Three"),
                             QStringLiteral("Step Four"), QStringLiteral("Step Five")};
}

NewLessonWizard::NewLessonWizard(data::CurrentLesson &lesson, QWidget *parent)
    : QDialog(parent, Qt::Tool), lesson_(lesson), flow_(lesson)
{
    setObjectName(QStringLiteral("newLessonWizard"));
    setWindowTitle(QStringLiteral("Lesson Wizard - Text to Speech"));
    // Must exist before the pages are built, because page() reads its count. Pages are added in
    // step order, because showStep indexes both pages_ and firstFocus_ by the same number.
    pages_ = new QStackedWidget(this);
    pages_->addWidget(stepOnePage());
    pages_->addWidget(stepTwoPage());
    pages_->addWidget(stepThreePage());
    pages_->addWidget(stepFourPage());
    pages_->addWidget(stepFivePage());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    // Grows the size hint to at least about 90 average characters by 26 lines, so the window
    // scales with the font.
    resize(sizeHint().expandedTo(QSize(fontMetrics().averageCharWidth() * 90, fontMetrics().lineSpacing() * 26)));
    data::Table *words = lesson_.words();
    // Gives fieldrules a check that asks wordFault about the word table; the lambda captures the
    // table pointer rather than this.
    fieldrules::refuseFaultyPosts(*words, this, [words] { return fieldrules::wordFault(*words); });
}

// Wraps a step's content in the common frame: the emblem on the left, and on the right the
// heading, instructions, the stretching content and a button row. The content is reparented into
// the page.
QWidget *NewLessonWizard::page(const QString &title, const QString &text, QWidget *content, QPushButton *next)
{
    auto *p = new QWidget(this);
    auto *picture = new QLabel(p);
    picture->setObjectName(QStringLiteral("wizardPicture"));
    // When about.png cannot be loaded, the picture label stays empty but keeps its fixed width, so
    // the pages still line up.
    const QPixmap emblem(paths::find(paths::join(programValues().rootDirectory, QStringLiteral("images/about.png"))));
    if (!emblem.isNull())
        picture->setPixmap(emblem.scaled(120, 120, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    picture->setFixedWidth(132);
    auto *right = new QVBoxLayout;
    right->addWidget(heading(p, title));
    right->addWidget(instructions(p, text));
    content->setParent(p);
    right->addWidget(content, 1);
    QList<QPushButton *> buttons{next};
    // Only the first page gets Cancel, because it is built while the stack is still empty; the
    // later steps close through Escape or the title bar, which also go through reject.
    if (pages_->count() == 0)
        buttons << cancelButton_;
    right->addLayout(buttonRow(buttons));
    auto *row = new QHBoxLayout(p);
    row->addWidget(picture);
    row->addLayout(right, 1);
    return p;
}

QWidget *NewLessonWizard::stepOnePage()
{
    auto *content = new QWidget;
    courseList_ = new ui::DbLookupCombo(content);
    courseList_->setObjectName(QStringLiteral("courseList"));
    courseList_->setLookup(lesson_.courses(), field::Course_Name,
                           {{field::Course_Name, 30, QStringLiteral("Course Name")}});
    auto *form = new QFormLayout(content);
    form->addRow(QStringLiteral("Course Na&me"), courseList_);
    buddyLabels(form);
    auto *next = button(this, "stepOneNextButton", QStringLiteral("&Next"));
    // Must be created before page() runs below, which puts it into this page's button row.
    cancelButton_ = button(this, "cancelButton", QStringLiteral("&Cancel"));
    connect(next, &QPushButton::clicked, this, &NewLessonWizard::stepOneNext);
    connect(cancelButton_, &QPushButton::clicked, this, &NewLessonWizard::reject);
    QWidget *p = page(stepNames[0],
                      QStringLiteral("Choose the course the new lesson belongs to, then click Next. For a new course, "
                                     "click Cancel and make the course with the New Course Wizard first."),
                      content, next);
    tabOrder({courseList_, next, cancelButton_});
    firstFocus_ << courseList_;
    return p;
}

QWidget *NewLessonWizard::stepTwoPage()
{
    auto *content = new QWidget;
    data::DataSource *lessons = lesson_.lessonSource();
    // Bound to the pending lesson record that stepOneNext appended; the 40-character limit applies
    // while typing, before the flow checks the title.
    lessonTitleBox_ = boundEdit(content, "lessonTitleBox", lessons, field::Lesson_Title);
    lessonTitleBox_->setMaxLength(40);
    lessonAuthorBox_ = boundEdit(content, "lessonAuthorBox", lessons, field::Lesson_Dictator);
    lessonAuthorBox_->setMaxLength(40);
    characterList_ = new QComboBox(content);
    characterList_->setObjectName(QStringLiteral("characterList"));
    characterList_->addItems(characterNames());
    characterPicture_ = new QLabel(content);
    characterPicture_->setObjectName(QStringLiteral("characterPicture"));
    characterPicture_->setFixedSize(72, 72);
    auto *character = new QHBoxLayout;
    character->addWidget(characterList_, 1);
    character->addWidget(characterPicture_);
    languageList_ = new LanguageList(content);
    auto *form = new QFormLayout(content);
    form->addRow(QStringLiteral("Lesson &Title"), lessonTitleBox_);
    form->addRow(QStringLiteral("Lesson &Author"), lessonAuthorBox_);
    form->addRow(QStringLiteral("Agent &Character"), character);
    form->addRow(QStringLiteral("&Language"), languageList_);
    buddyLabels(form);
    // The Agent Character row holds a layout, so its label's buddy is set to the combo box here
    // directly; the row index 2 must follow the addRow order above.
    static_cast<QLabel *>(form->itemAt(2, QFormLayout::LabelRole)->widget())->setBuddy(characterList_);
    // Each change of character swaps the picture beside the list.
    connect(characterList_, &QComboBox::currentIndexChanged, this, &NewLessonWizard::showChosenCharacter);
    auto *next = button(this, "stepTwoNextButton", QStringLiteral("&Next"));
    connect(next, &QPushButton::clicked, this, &NewLessonWizard::stepTwoNext);
    QWidget *p = page(stepNames[1],
                      QStringLiteral("Type the lesson's title and its author, and choose the character who will speak "
                                     "the words and the language they are in. Then click Next."),
                      content, next);
    tabOrder({lessonTitleBox_, lessonAuthorBox_, characterList_, languageList_, next});
    firstFocus_ << lessonTitleBox_;
    return p;
}

QWidget *NewLessonWizard::stepThreePage()
{
    auto *content = new QWidget;
    wordListBox_ = new QPlainTextEdit(content);
    wordListBox_->setObjectName(QStringLiteral("wordListBox"));
    // Tab moves on to Import instead of typing a tab into the list.
    wordListBox_->setTabChangesFocus(true);
    wordListBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *import = button(content, "importWordsButton", QStringLiteral("&Import Words..."));
    connect(import, &QPushButton::clicked, this, &NewLessonWizard::importChosenWordFile);
    auto *label = new QLabel(QStringLiteral("&Word List"), content);
    label->setBuddy(wordListBox_);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(label);
    column->addWidget(wordListBox_, 1);
    column->addLayout(buttonRow({import}));
    auto *next = button(this, "stepThreeNextButton", QStringLiteral("&Next"));
    connect(next, &QPushButton::clicked, this, &NewLessonWizard::stepThreeNext);
    QWidget *p = page(stepNames[2],
                      QStringLiteral("Type the words of the lesson, one word on each line, or import them from a "
                                     "text or CSV file. Then click Next."),
                      content, next);
    tabOrder({wordListBox_, import, next});
    firstFocus_ << wordListBox_;
    return p;
}

QWidget *NewLessonWizard::stepFourPage()
{
    using B = ui::DbNavigator::Button;
    auto *content = new QWidget;
    data::DataSource *words = lesson_.wordSource();
    wordNavigator_ = navigator(content, "wordNavigator", words);
    wordNavigator_->setButtons({B::First, B::Prior, B::Next, B::Last, B::Insert, B::Delete});
    wordBox_ = boundEdit(content, "wordBox", words, field::Word);
    sentenceBox_ = new ui::DbMemo(content);
    sentenceBox_->setObjectName(QStringLiteral("sentenceBox"));
    sentenceBox_->bind(words, field::Sentence);
    definitionBox_ = new ui::DbMemo(content);
    definitionBox_->setObjectName(QStringLiteral("definitionBox"));
    definitionBox_->bind(words, field::Definition);
    // Three text lines plus 12 pixels keeps both memos short enough that the page fits.
    for (ui::DbMemo *m : {sentenceBox_, definitionBox_})
        m->setFixedHeight(fontMetrics().lineSpacing() * 3 + 12);
    caseSensitiveBox_ = new ui::DbCheckBox(QStringLiteral("Case &Sensitive"), content);
    caseSensitiveBox_->setObjectName(QStringLiteral("caseSensitiveBox"));
    caseSensitiveBox_->bind(words, field::Case_Sensitive);
    wordPosition_ = new QProgressBar(content);
    wordPosition_->setObjectName(QStringLiteral("wordPosition"));
    // Shows, for example, "3 of 10": the value is the record number and the maximum is the record
    // count, as set by showWordPosition.
    wordPosition_->setFormat(QStringLiteral("%v of %m"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Word"), wordBox_);
    form->addRow(QStringLiteral("S&entence"), sentenceBox_);
    form->addRow(QStringLiteral("&Definition"), definitionBox_);
    form->addRow(QString(), caseSensitiveBox_);
    form->addRow(QStringLiteral("Database Position"), wordPosition_);
    buddyLabels(form);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(wordNavigator_);
    column->addLayout(form);
    // Refreshes the position bar whenever the word box's text changes.
    connect(wordBox_, &QLineEdit::textChanged, this, &NewLessonWizard::showWordPosition);
    auto *next = button(this, "stepFourNextButton", QStringLiteral("&Next"));
    connect(next, &QPushButton::clicked, this, &NewLessonWizard::stepFourNext);
    QWidget *p = page(stepNames[3],
                      QStringLiteral("Move through the words with the buttons and add a sentence and a definition to "
                                     "each if you like. Then click Next."),
                      content, next);
    tabOrder({wordNavigator_, wordBox_, sentenceBox_, definitionBox_, caseSensitiveBox_, next});
    firstFocus_ << wordBox_;
    return p;
}

QWidget *NewLessonWizard::stepFivePage()
{
    auto *content = new QWidget;
    backgroundList_ = new ui::DbLookupCombo(content);
    backgroundList_->setObjectName(QStringLiteral("backgroundList"));
    backgroundList_->setLookup(lesson_.backgrounds(), field::Graphic_Name,
                               {{field::Graphic_Name, 30, QStringLiteral("Graphic Description")}});
    // Only closing the drop-down loads a picture and marks a background as chosen.
    connect(backgroundList_, &ui::DbLookupCombo::closedUp, this, &NewLessonWizard::backgroundChosen);
    backgroundPreview_ = new BackgroundPreview(content);
    backgroundPreview_->setObjectName(QStringLiteral("backgroundPreview"));
    data::DataSource *lessons = lesson_.lessonSource();
    topColorList_ = new ui::DbColorList(content);
    topColorList_->setObjectName(QStringLiteral("topColorList"));
    topColorList_->bind(lessons, field::FontColor);
    middleColorList_ = new ui::DbColorList(content);
    middleColorList_->setObjectName(QStringLiteral("middleColorList"));
    middleColorList_->bind(lessons, field::FontColorMiddle);
    // Each index change of a colour list recolours the matching samples at once.
    connect(topColorList_, &QComboBox::currentIndexChanged, this,
            [this] { backgroundPreview_->setTopColor(topColorList_->color()); });
    connect(middleColorList_, &QComboBox::currentIndexChanged, this,
            [this] { backgroundPreview_->setMiddleColor(middleColorList_->color()); });
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Background &Graphic"), backgroundList_);
    form->addRow(QStringLiteral("&Top Font Color"), topColorList_);
    form->addRow(QStringLiteral("&Middle Font Color"), middleColorList_);
    buddyLabels(form);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(form);
    column->addWidget(backgroundPreview_, 1);
    auto *finishButton = button(this, "finishButton", QStringLiteral("&Finish"));
    finishButton->setDefault(true);
    connect(finishButton, &QPushButton::clicked, this, &NewLessonWizard::finish);
    QWidget *p = page(stepNames[4],
                      QStringLiteral("Choose a background picture and the colours of the words shown over it. Then "
                                     "click Finish."),
                      content, finishButton);
    tabOrder({backgroundList_, topColorList_, middleColorList_, finishButton});
    firstFocus_ << backgroundList_;
    return p;
}

// index counts from 0 for Step One. Focus goes to the step's first input, so the user can type at
// once.
void NewLessonWizard::showStep(int index)
{
    pages_->setCurrentIndex(index);
    firstFocus_.at(index)->setFocus();
}

void NewLessonWizard::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show that the program asks for restarts the lesson; a spontaneous show from the
    // window system keeps the steps as they are.
    if (!event->spontaneous())
        startNewLesson();
}

void NewLessonWizard::startNewLesson()
{
    flow_.start();
    backgroundChosen_ = false;
    courseList_->reload();
    data::Table *courses = lesson_.courses();
    // recNo counts from 1 while rows count from 0, so recNo 3 shows row 2; -1 shows nothing when
    // the course table is closed or empty.
    courseList_->showRow(courses->isOpen() && !courses->isEmpty() ? courses->recNo() - 1 : -1);
    wordListBox_->clear();
    characterList_->setCurrentIndex(0);
    // Passes an empty tag, which the flow treats as English.
    languageList_->showLanguage(QString());
    showChosenCharacter();
    showStep(0);
}

void NewLessonWizard::showChosenCharacter()
{
    showCharacterPicture(*characterPicture_, programValues().rootDirectory, characterList_->currentText());
}

void NewLessonWizard::stepOneNext()
{
    // The flow reports a missing course and appends the new lesson record; the page moves only if
    // it accepted.
    if (flow_.stepOneNext(!courseList_->currentText().isEmpty()))
        showStep(1);
}

void NewLessonWizard::stepTwoNext()
{
    // Writes the typed title and author into the pending record before the flow checks and stores
    // them.
    lessonTitleBox_->commit();
    lessonAuthorBox_->commit();
    if (flow_.stepTwoNext(lessonTitleBox_->text(), lessonAuthorBox_->text(), characterList_->currentText(),
                          languageList_->language()))
        showStep(2);
}

void NewLessonWizard::stepThreeNext()
{
    if (!flow_.stepThreeNext(wordListBox_->toPlainText()))
        return;
    showStep(3);
    // Sets the position bar right away, because the flow has just moved the word table to its
    // first record.
    showWordPosition();
}

void NewLessonWizard::showWordPosition()
{
    data::Table *words = lesson_.words();
    if (!words->isOpen())
        return;
    // qMax keeps the maximum at least 1, since a zero maximum on an empty table would turn the bar
    // into a busy indicator.
    wordPosition_->setMaximum(qMax(1, words->recordCount()));
    wordPosition_->setValue(words->recNo());
}

void NewLessonWizard::stepFourNext()
{
    // Commits all three bound editors so the flow sees the shown word's edits as pending and can
    // check and post them.
    wordBox_->commit();
    sentenceBox_->commit();
    definitionBox_->commit();
    if (!flow_.stepFourNext())
        return;
    // Each arrival at Step Five starts with no background chosen, no row shown and an empty
    // preview, and the samples take the colours the lists show now.
    backgroundChosen_ = false;
    backgroundList_->reload();
    backgroundList_->showRow(-1);
    backgroundPreview_->clearPicture();
    backgroundPreview_->setTopColor(topColorList_->color());
    backgroundPreview_->setMiddleColor(middleColorList_->color());
    showStep(4);
}

void NewLessonWizard::backgroundChosen()
{
    backgroundChosen_ = true;
    // Loads the file named by the backgrounds table's current record; showPicture leaves the
    // preview empty when that file does not exist.
    backgroundPreview_->showPicture(
        backgroundFile(programValues().rootDirectory, lesson_.backgrounds()->asString(field::Graphic_FName)));
}

void NewLessonWizard::finish()
{
    // A background counts as chosen only if a choice was closed up and the list still shows text;
    // otherwise the flow asks whether to finish without one.
    if (flow_.finish(backgroundChosen_ && !backgroundList_->currentText().isEmpty()))
        accept();
}

void NewLessonWizard::importChosenWordFile()
{
    // Nothing is imported when chooseWordFile returns an empty path.
    const QString path = chooseWordFile(this);
    if (!path.isEmpty())
        importWordsFrom(path);
}

void NewLessonWizard::importWordsFrom(const QString &path)
{
    // Imports straight into the word table, in the language of the current lesson record. The list
    // box is then rewritten to show the typed lines plus each stored word it lacks; stepThreeNext
    // later skips words that are already stored.
    importWords(this, *lesson_.words(), path, session::languageOfLesson(*lesson_.lessons()));
    wordListBox_->setPlainText(flow_.wordListWithStoredWords(wordListBox_->toPlainText()));
}

void NewLessonWizard::reject()
{
    // Abandons first, so the pending lesson is cancelled and the created word file removed before
    // the dialog closes; Cancel, Escape and the title bar all come through here.
    flow_.abandon();
    QDialog::reject();
}

} // namespace vordana::authoring
