#include "lessonwizard.h"

#include "backgroundfiles.h"
#include "fieldrules.h"
#include "lessonlooks.h"
#include "windowparts.h"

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
const QString stepNames[] = {QStringLiteral("Step One"), QStringLiteral("Step Two"), QStringLiteral("Step Three"),
                             QStringLiteral("Step Four"), QStringLiteral("Step Five")};
}

NewLessonWizard::NewLessonWizard(data::CurrentLesson &lesson, QWidget *parent)
    : QDialog(parent, Qt::Tool), lesson_(lesson), flow_(lesson)
{
    setObjectName(QStringLiteral("newLessonWizard"));
    setWindowTitle(QStringLiteral("Lesson Wizard - Text to Speech"));
    pages_ = new QStackedWidget(this);
    pages_->addWidget(stepOnePage());
    pages_->addWidget(stepTwoPage());
    pages_->addWidget(stepThreePage());
    pages_->addWidget(stepFourPage());
    pages_->addWidget(stepFivePage());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    resize(sizeHint().expandedTo(QSize(fontMetrics().averageCharWidth() * 90, fontMetrics().lineSpacing() * 26)));
    data::Table *words = lesson_.words();
    fieldrules::refuseFaultyPosts(*words, this, [words] { return fieldrules::wordFault(*words); });
}

QWidget *NewLessonWizard::page(const QString &title, const QString &text, QWidget *content, QPushButton *next)
{
    auto *p = new QWidget(this);
    auto *picture = new QLabel(p);
    picture->setObjectName(QStringLiteral("WizardPicture"));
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
    if (pages_->count() == 0)
        buttons << cancel_;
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
    courseList_->setObjectName(QStringLiteral("CourseList"));
    courseList_->setLookup(lesson_.courses(), field::Course_Name,
                           {{field::Course_Name, 30, QStringLiteral("Course Name")}});
    auto *form = new QFormLayout(content);
    form->addRow(QStringLiteral("Course Na&me"), courseList_);
    buddyLabels(form);
    auto *next = button(this, "Pg1NextBtn", QStringLiteral("&Next"));
    cancel_ = button(this, "CancelBtn", QStringLiteral("&Cancel"));
    connect(next, &QPushButton::clicked, this, &NewLessonWizard::BitBtnPg1NextClick);
    connect(cancel_, &QPushButton::clicked, this, &NewLessonWizard::reject);
    QWidget *p = page(stepNames[0],
                      QStringLiteral("Choose the course the new lesson belongs to, then click Next. For a new course, "
                                     "click Cancel and make the course with the New Course Wizard first."),
                      content, next);
    tabOrder({courseList_, next, cancel_});
    firstFocus_ << courseList_;
    return p;
}

QWidget *NewLessonWizard::stepTwoPage()
{
    auto *content = new QWidget;
    data::DataSource *lessons = lesson_.lessonSource();
    title_ = boundEdit(content, "LessonTitleEdit", lessons, field::Lesson_Title);
    title_->setMaxLength(40);
    author_ = boundEdit(content, "LessonAuthorEdit", lessons, field::Lesson_Dictator);
    author_->setMaxLength(40);
    characterList_ = new QComboBox(content);
    characterList_->setObjectName(QStringLiteral("CharacterList"));
    characterList_->addItems(characterNames());
    characterPicture_ = new QLabel(content);
    characterPicture_->setObjectName(QStringLiteral("CharacterPicture"));
    characterPicture_->setFixedSize(72, 72);
    auto *character = new QHBoxLayout;
    character->addWidget(characterList_, 1);
    character->addWidget(characterPicture_);
    auto *form = new QFormLayout(content);
    form->addRow(QStringLiteral("Lesson &Title"), title_);
    form->addRow(QStringLiteral("Lesson &Author"), author_);
    form->addRow(QStringLiteral("Agent &Character"), character);
    buddyLabels(form);
    static_cast<QLabel *>(form->itemAt(2, QFormLayout::LabelRole)->widget())->setBuddy(characterList_);
    connect(characterList_, &QComboBox::currentIndexChanged, this, &NewLessonWizard::ComboBox1Change);
    auto *next = button(this, "Pg2NextBtn", QStringLiteral("&Next"));
    connect(next, &QPushButton::clicked, this, &NewLessonWizard::BitBtnPg2NextClick);
    QWidget *p = page(stepNames[1],
                      QStringLiteral("Type the lesson's title and its author, and choose the character who will speak "
                                     "the words. Then click Next."),
                      content, next);
    tabOrder({title_, author_, characterList_, next});
    firstFocus_ << title_;
    return p;
}

QWidget *NewLessonWizard::stepThreePage()
{
    auto *content = new QWidget;
    wordList_ = new QPlainTextEdit(content);
    wordList_->setObjectName(QStringLiteral("WordListMemo"));
    wordList_->setTabChangesFocus(true);
    wordList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *import = button(content, "ImportWordsBtn", QStringLiteral("&Import Words..."));
    connect(import, &QPushButton::clicked, this, &NewLessonWizard::importWordsClicked);
    auto *label = new QLabel(QStringLiteral("&Word List"), content);
    label->setBuddy(wordList_);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(label);
    column->addWidget(wordList_, 1);
    column->addLayout(buttonRow({import}));
    auto *next = button(this, "Pg3NextBtn", QStringLiteral("&Next"));
    connect(next, &QPushButton::clicked, this, &NewLessonWizard::BitBtnPg5NextClick);
    QWidget *p = page(stepNames[2],
                      QStringLiteral("Type the words of the lesson, one word on each line, or import them from a "
                                     "text or CSV file. Then click Next."),
                      content, next);
    tabOrder({wordList_, import, next});
    firstFocus_ << wordList_;
    return p;
}

QWidget *NewLessonWizard::stepFourPage()
{
    using B = ui::DbNavigator::Button;
    auto *content = new QWidget;
    data::DataSource *words = lesson_.wordSource();
    wordNavigator_ = navigator(content, "WordNavigator", words);
    wordNavigator_->setButtons({B::First, B::Prior, B::Next, B::Last, B::Insert, B::Delete});
    word_ = boundEdit(content, "WordEdit", words, field::Word);
    sentence_ = new ui::DbMemo(content);
    sentence_->setObjectName(QStringLiteral("SentenceMemo"));
    sentence_->bind(words, field::Sentence);
    definition_ = new ui::DbMemo(content);
    definition_->setObjectName(QStringLiteral("DefinitionMemo"));
    definition_->bind(words, field::Definition);
    for (ui::DbMemo *m : {sentence_, definition_})
        m->setFixedHeight(fontMetrics().lineSpacing() * 3 + 12);
    caseSensitive_ = new ui::DbCheckBox(QStringLiteral("Case &Sensitive"), content);
    caseSensitive_->setObjectName(QStringLiteral("CaseSensitiveCheck"));
    caseSensitive_->bind(words, field::Case_Sensitive);
    position_ = new QProgressBar(content);
    position_->setObjectName(QStringLiteral("DatabasePosition"));
    position_->setFormat(QStringLiteral("%v of %m"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Word"), word_);
    form->addRow(QStringLiteral("S&entence"), sentence_);
    form->addRow(QStringLiteral("&Definition"), definition_);
    form->addRow(QString(), caseSensitive_);
    form->addRow(QStringLiteral("Database Position"), position_);
    buddyLabels(form);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(wordNavigator_);
    column->addLayout(form);
    connect(word_, &QLineEdit::textChanged, this, &NewLessonWizard::wwDBEdit5Change);
    auto *next = button(this, "Pg4NextBtn", QStringLiteral("&Next"));
    connect(next, &QPushButton::clicked, this, &NewLessonWizard::BitBtnPg3FinishClick);
    QWidget *p = page(stepNames[3],
                      QStringLiteral("Move through the words with the buttons and add a sentence and a definition to "
                                     "each if you like. Then click Next."),
                      content, next);
    tabOrder({wordNavigator_, word_, sentence_, definition_, caseSensitive_, next});
    firstFocus_ << word_;
    return p;
}

QWidget *NewLessonWizard::stepFivePage()
{
    auto *content = new QWidget;
    backgroundList_ = new ui::DbLookupCombo(content);
    backgroundList_->setObjectName(QStringLiteral("BackgroundList"));
    backgroundList_->setLookup(lesson_.backgrounds(), field::Graphic_Name,
                               {{field::Graphic_Name, 30, QStringLiteral("Graphic Description")}});
    connect(backgroundList_, &ui::DbLookupCombo::closedUp, this, &NewLessonWizard::wwDBLookupCombo2CloseUp);
    preview_ = new BackgroundPreview(content);
    preview_->setObjectName(QStringLiteral("BackgroundPreview"));
    data::DataSource *lessons = lesson_.lessonSource();
    topColor_ = new ui::DbColorList(content);
    topColor_->setObjectName(QStringLiteral("TopColorList"));
    topColor_->bind(lessons, field::FontColor);
    middleColor_ = new ui::DbColorList(content);
    middleColor_->setObjectName(QStringLiteral("MiddleColorList"));
    middleColor_->bind(lessons, field::FontColorMiddle);
    connect(topColor_, &QComboBox::currentIndexChanged, this, [this] { preview_->setTopColor(topColor_->color()); });
    connect(middleColor_, &QComboBox::currentIndexChanged, this,
            [this] { preview_->setMiddleColor(middleColor_->color()); });
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Background &Graphic"), backgroundList_);
    form->addRow(QStringLiteral("&Top Font Color"), topColor_);
    form->addRow(QStringLiteral("&Middle Font Color"), middleColor_);
    buddyLabels(form);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(form);
    column->addWidget(preview_, 1);
    auto *finish = button(this, "FinishBtn", QStringLiteral("&Finish"));
    finish->setDefault(true);
    connect(finish, &QPushButton::clicked, this, &NewLessonWizard::BitBtnPg4NextClick);
    QWidget *p = page(stepNames[4],
                      QStringLiteral("Choose a background picture and the colours of the words shown over it. Then "
                                     "click Finish."),
                      content, finish);
    tabOrder({backgroundList_, topColor_, middleColor_, finish});
    firstFocus_ << backgroundList_;
    return p;
}

void NewLessonWizard::showStep(int index)
{
    pages_->setCurrentIndex(index);
    firstFocus_.at(index)->setFocus();
}

void NewLessonWizard::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void NewLessonWizard::FormShow()
{
    flow_.start();
    backgroundChosen_ = false;
    courseList_->reload();
    data::Table *courses = lesson_.courses();
    courseList_->showRow(courses->isOpen() && !courses->isEmpty() ? courses->recNo() - 1 : -1);
    wordList_->clear();
    characterList_->setCurrentIndex(0);
    ComboBox1Change();
    showStep(0);
}

void NewLessonWizard::ComboBox1Change()
{
    showCharacterPicture(*characterPicture_, programValues().rootDirectory, characterList_->currentText());
}

void NewLessonWizard::BitBtnPg1NextClick()
{
    if (flow_.stepOneNext(!courseList_->currentText().isEmpty()))
        showStep(1);
}

void NewLessonWizard::BitBtnPg2NextClick()
{
    title_->commit();
    author_->commit();
    if (flow_.stepTwoNext(title_->text(), author_->text(), characterList_->currentText()))
        showStep(2);
}

void NewLessonWizard::BitBtnPg5NextClick()
{
    if (!flow_.stepThreeNext(wordList_->toPlainText()))
        return;
    showStep(3);
    wwDBEdit5Change();
}

void NewLessonWizard::wwDBEdit5Change()
{
    data::Table *words = lesson_.words();
    if (!words->isOpen())
        return;
    position_->setMaximum(qMax(1, words->recordCount()));
    position_->setValue(words->recNo());
}

void NewLessonWizard::BitBtnPg3FinishClick()
{
    word_->commit();
    sentence_->commit();
    definition_->commit();
    if (!flow_.stepFourNext())
        return;
    backgroundChosen_ = false;
    backgroundList_->reload();
    backgroundList_->showRow(-1);
    preview_->clearPicture();
    preview_->setTopColor(topColor_->color());
    preview_->setMiddleColor(middleColor_->color());
    showStep(4);
}

void NewLessonWizard::wwDBLookupCombo2CloseUp()
{
    backgroundChosen_ = true;
    preview_->showPicture(backgroundFile(programValues().rootDirectory,
                                         lesson_.backgrounds()->asString(field::Graphic_FName)));
}

void NewLessonWizard::BitBtnPg4NextClick()
{
    if (flow_.finish(backgroundChosen_ && !backgroundList_->currentText().isEmpty()))
        accept();
}

void NewLessonWizard::importWordsClicked()
{
    const QString path = chooseWordFile(this);
    if (!path.isEmpty())
        importWordsFrom(path);
}

void NewLessonWizard::importWordsFrom(const QString &path)
{
    importWords(this, *lesson_.words(), path);
    wordList_->setPlainText(flow_.wordListWithStoredWords(wordList_->toPlainText()));
}

void NewLessonWizard::reject()
{
    flow_.abandon();
    QDialog::reject();
}

} // namespace vordana::authoring
