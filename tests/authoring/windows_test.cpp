// The authoring windows offscreen over a temporary installation: what each
// window adds to the rules it shows (today's date, the folder named on
// leaving the name box, the lesson wizard's pages, the lesson editor's
// character and background, the word editor's Play and Close, the graphic
// wizard and the editors' Close).
#include "authoring/backgroundeditor.h"
#include "authoring/courseeditor.h"
#include "authoring/coursewizard.h"
#include "authoring/backgroundwizard.h"
#include "authoring/lessoneditor.h"
#include "authoring/lessonwizard.h"
#include "authoring/praiseeditor.h"
#include "authoring/wordeditor.h"
#include "authoring/wordlist.h"
#include "session/worksheetdialog.h"

#include "assistant/speakingcharacter.h"
#include "authoringfixture.h"
#include "support/recordingagent.h"
#include "support/whenshown.h"
#include "ui/dbcontrols.h"
#include "ui/dbnavigator.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QComboBox>
#include <QDate>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace vordana;
using Step = authoring::NewLessonFlow::Step;
using State = data::Table::State;

namespace {

// Sets text the way a user would before leaving the box. A plain-text box just gets its text. A
// line edit gets setText, and a data-bound DbEdit is then committed so the table field takes the
// value. Any other widget fails the test.
void type(QWidget *box, const QString &text)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) {
        plain->setPlainText(text);
        return;
    }
    auto *edit = qobject_cast<QLineEdit *>(box);
    ASSERT_NE(edit, nullptr);
    edit->setText(text);
    if (auto *bound = qobject_cast<ui::DbEdit *>(box))
        bound->commit();
}

// Finds a push button by object name. If none is found, a failure naming the button is recorded
// and nullptr is still returned to the caller.
QPushButton *buttonOf(QWidget *w, const char *name)
{
    auto *b = w->findChild<QPushButton *>(QString::fromLatin1(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
}


// The access keys (the letter after '&') of the labels, buttons and menus
// below scope, each as often as it is used.
QStringList accessKeys(QWidget *scope)
{
    QStringList keys;
    auto add = [&keys](const QString &text) {
        // The loop stops one character short of the end, so text.at(i + 1) is always in range and
        // a trailing '&' adds nothing. "&&" adds no key, and the ++i skips the second '&' so it is
        // not read as a marker: "Save && &Quit" gives just "q".
        for (qsizetype i = 0; i + 1 < text.size(); ++i)
            if (text.at(i) == '&') {
                if (text.at(i + 1) != '&')
                    keys << text.at(i + 1).toLower();
                ++i;
            }
    };
    for (QLabel *l : scope->findChildren<QLabel *>())
        add(l->text());
    for (QAbstractButton *b : scope->findChildren<QAbstractButton *>())
        add(b->text());
    // Only the titles on the menu bar itself are counted; items inside the menus are not.
    for (QMenuBar *bar : scope->findChildren<QMenuBar *>())
        for (QAction *a : bar->actions())
            add(a->text());
    return keys;
}

void expectUnique(const QStringList &keys, const char *where)
{
    // A key used twice shows up twice in the list, so it is reported twice, each time with the
    // window's class name and the count.
    for (const QString &k : keys)
        EXPECT_EQ(keys.count(k), 1) << where << ": Alt+" << k.toStdString() << " is used " << keys.count(k) << " times";
}

// Adds a SpeakingCharacter whose agent is a RecordingAgent. The raw agent pointer is kept before
// ownership moves into the character, so tests can read the agent's calls.
class WindowsTest : public test::AuthoringTest {
protected:
    WindowsTest()
    {
        auto owned = std::make_unique<test::RecordingAgent>();
        agent = owned.get();
        speakingCharacter = std::make_unique<assistant::SpeakingCharacter>(std::move(owned));
    }

    // A lesson made through the rules, current in the data module.
    void addLesson(const QString &title, const QString &character, const QStringList &words)
    {
        // Builds the lesson through the same rules the wizard uses, then clears the messages so
        // each test starts with an empty log.
        authoring::NewLessonFlow flow(dm->lesson);
        flow.start();
        ASSERT_TRUE(flow.stepOneNext(true));
        ASSERT_TRUE(flow.stepTwoNext(title, QStringLiteral("Ms Hill"), character));
        ASSERT_TRUE(flow.stepThreeNext(words.join('\n')));
        ASSERT_TRUE(flow.stepFourNext());
        ASSERT_TRUE(flow.finish(true));
        messages.clear();
    }

    // Does not own the agent; it points into the agent held by speakingCharacter.
    test::RecordingAgent *agent;
    std::unique_ptr<assistant::SpeakingCharacter> speakingCharacter;
};

// Showing the wizard opens a course in Insert, dated today, with focus in the name box. Leaving
// the box with Tab fills Course_Path from the name with disallowed characters removed, so "Unit 1:
// Animals?" gives "Unit 1 Animals".
TEST_F(WindowsTest, CourseWizardProposesTodayAndNamesTheFolderOnLeavingTheName)
{
    authoring::NewCourseWizard wizard(dm->lesson, dm->accounts);
    data::Table *c = dm->lesson.courses();
    const int before = c->recordCount();
    wizard.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&wizard));
    EXPECT_EQ(c->state(), State::Insert);
    EXPECT_EQ(c->asDate(field::Date), QDate::currentDate());
    auto *name = wizard.findChild<QLineEdit *>("courseNameBox");
    EXPECT_TRUE(name->hasFocus());
    QTest::keyClicks(name, QStringLiteral("Unit 1: Animals?"));
    QTest::keyClick(name, Qt::Key_Tab);
    EXPECT_EQ(c->asString(field::Course_Path), "Unit 1 Animals");

    // Finish refuses an emptied name with a message and keeps the wizard open. With a valid name,
    // Finish posts exactly one course whose path follows the new name.
    type(name, QString());
    buttonOf(&wizard, "finishButton")->click();
    EXPECT_EQ(messages.texts().last(), "Course name must be completed!");
    EXPECT_TRUE(wizard.isVisible());
    type(name, QStringLiteral("Unit 2"));
    buttonOf(&wizard, "finishButton")->click();
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(c->recordCount(), before + 1);
    EXPECT_EQ(c->state(), State::Browse);
    EXPECT_EQ(c->asString(field::Course_Path), "Unit 2");

    // Escape (or the title bar) discards the new record.
    wizard.show();
    type(name, QStringLiteral("Unit 3"));
    // Escape hides the wizard and cancels the pending insert, so the count stays at before + 1.
    QTest::keyClick(&wizard, Qt::Key_Escape);
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(c->recordCount(), before + 1);
    EXPECT_EQ(c->state(), State::Browse);
}

// The lesson wizard is left out of the window list and checked page by page instead, so the same
// key may appear on different pages but not twice on one page.
TEST_F(WindowsTest, EachAccessKeyIsUsedOncePerWindowOrPage)
{
    authoring::NewCourseWizard newCourse(dm->lesson, dm->accounts);
    authoring::CourseEditor editCourse(dm->lesson, dm->accounts);
    authoring::NewLessonWizard newLesson(dm->lesson);
    authoring::LessonEditor editLesson(dm->lesson, *speakingCharacter, newLesson);
    authoring::WordEditor editWords(dm->lesson, *speakingCharacter);
    authoring::NewBackgroundWizard newGraphic(dm->lesson);
    authoring::BackgroundEditor editBackground(dm->lesson);
    authoring::PraiseEditor editPraise(dm->phrases);
    for (QWidget *w : std::initializer_list<QWidget *>{&newCourse, &editCourse, &editLesson, &editWords, &newGraphic,
                                                       &editBackground, &editPraise})
        expectUnique(accessKeys(w), w->metaObject()->className());
    auto *pages = newLesson.findChild<QStackedWidget *>();
    ASSERT_NE(pages, nullptr);
    for (int i = 0; i < pages->count(); ++i)
        expectUnique(accessKeys(pages->widget(i)), "a lesson wizard page");
}

TEST_F(WindowsTest, CourseEditorClosePostsAndKeepsTheFolder)
{
    authoring::CourseEditor editor(dm->lesson, dm->accounts);
    editor.show();
    // Typing starts in the name, not on a navigator button.
    QApplication::setActiveWindow(&editor);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    EXPECT_EQ(QApplication::focusWidget(), editor.findChild<QWidget *>("courseNameBox"));
    type(editor.findChild<QWidget *>("courseNameBox"), QStringLiteral("Renamed"));
    EXPECT_EQ(dm->lesson.courses()->state(), State::Edit);
    // Close posts the new name but keeps Course_Path at "Grade 3 Week 1", so renaming a course
    // does not rename its folder.
    buttonOf(&editor, "closeButton")->click();
    EXPECT_EQ(dm->lesson.courses()->state(), State::Browse);
    EXPECT_EQ(dm->lesson.courses()->asString(field::Course_Name), "Renamed");
    EXPECT_EQ(dm->lesson.courses()->asString(field::Course_Path), "Grade 3 Week 1");
}

// Walks all five pages through their buttons. The course list starts on the current course.
TEST_F(WindowsTest, LessonWizardThroughItsFivePages)
{
    authoring::NewLessonWizard wizard(dm->lesson);
    wizard.show();
    EXPECT_EQ(wizard.findChild<QComboBox *>("courseList")->currentText(), "Grade 3: Week 1");
    EXPECT_EQ(wizard.findChild<QComboBox *>("characterList")->currentText(), "Peedy");
    buttonOf(&wizard, "stepOneNextButton")->click();
    ASSERT_EQ(wizard.step(), Step::Two);
    type(wizard.findChild<QWidget *>("lessonTitleBox"), QStringLiteral("Week 1: Animals"));
    type(wizard.findChild<QWidget *>("lessonAuthorBox"), QStringLiteral("Ms Hill"));
    // The third entry of the character list is what gets stored, as "Genie".
    wizard.findChild<QComboBox *>("characterList")->setCurrentIndex(2);
    buttonOf(&wizard, "stepTwoNextButton")->click();
    ASSERT_EQ(wizard.step(), Step::Three);
    type(wizard.findChild<QWidget *>("wordListBox"), QStringLiteral("cat\n\n  dog  "));
    buttonOf(&wizard, "stepThreeNextButton")->click();
    ASSERT_EQ(wizard.step(), Step::Four);
    // Step four shows the first stored word, with the position bar at 1 of 2. The navigator's Next
    // moves it to 2, and the sentence typed there is posted when step four ends.
    EXPECT_EQ(wizard.findChild<QLineEdit *>("wordBox")->text(), "cat");
    auto *position = wizard.findChild<QProgressBar *>("wordPosition");
    EXPECT_EQ(position->maximum(), 2);
    EXPECT_EQ(position->value(), 1);
    wizard.findChild<ui::DbNavigator *>("wordNavigator")->click(ui::DbNavigator::Button::Next);
    EXPECT_EQ(position->value(), 2);
    type(wizard.findChild<QWidget *>("sentenceBox"), QStringLiteral("The dog barks."));
    buttonOf(&wizard, "stepFourNextButton")->click();
    ASSERT_EQ(wizard.step(), Step::Five);
    auto *backgrounds = wizard.findChild<ui::DbLookupCombo *>("backgroundList");
    EXPECT_EQ(backgrounds->currentText(), "");
    // With no background chosen, Finish asks the exit question. Answering with the default closes
    // the wizard and posts the lesson.
    buttonOf(&wizard, "finishButton")->click();
    EXPECT_EQ(messages.texts().last(), "Do you want to exit without selecting a background image?");
    EXPECT_FALSE(wizard.isVisible());

    data::Table *lessons = dm->lesson.lessons();
    EXPECT_EQ(lessons->recordCount(), 1);
    EXPECT_EQ(lessons->asString(field::Lesson_Fname), "Week 1 Animals.db");
    EXPECT_EQ(lessons->asString(field::AgentCharacter), "Genie");
    data::Table check;
    check.setTableName(wordFile("Week 1 Animals.db"));
    check.open();
    EXPECT_EQ(wordsOf(check), (QStringList{"cat", "dog"}));
    check.last();
    EXPECT_EQ(check.asString(field::Sentence), "The dog barks.");
}

// The CSV line holds a quoted sentence that contains a comma. The file also begins with three
// bytes ahead of "thrush", and the expected words show those bytes do not end up in the stored
// word.
TEST_F(WindowsTest, LessonWizardImportsOnTheWordStep)
{
    QFile list(dir.file("birds.csv"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("\xEF\xBB\xBFthrush,\"The thrush sings, loudly.\"\nowl\n");
    list.close();
    authoring::NewLessonWizard wizard(dm->lesson);
    wizard.show();
    buttonOf(&wizard, "stepOneNextButton")->click();
    type(wizard.findChild<QWidget *>("lessonTitleBox"), QStringLiteral("Birds"));
    buttonOf(&wizard, "stepTwoNextButton")->click();
    auto *memo = wizard.findChild<QPlainTextEdit *>("wordListBox");
    type(memo, QStringLiteral("wren\nOwl"));
    // Importing stores both file words at once, which is why the report says "2 added". The memo
    // then lists the typed lines, followed by imported words that no typed line names when
    // compared regardless of case, so "owl" is not repeated after "Owl".
    wizard.importWordsFrom(list.fileName());
    EXPECT_TRUE(messages.texts().last().startsWith("Found 2 words in the file; 2 added"))
        << messages.texts().last().toStdString();
    // The step shows what the lesson now holds: the typed lines, then the
    // imported words that none of them names.
    EXPECT_EQ(memo->toPlainText(), "wren\nOwl\nthrush");
    buttonOf(&wizard, "stepThreeNextButton")->click();
    ASSERT_EQ(wizard.step(), Step::Four);
    // On Next, typed lines that match stored words are not stored again. The table keeps the
    // import order (thrush, owl) with the imported spelling, and wren comes after.
    EXPECT_EQ(wordsOf(*dm->lesson.words()), (QStringList{"thrush", "owl", "wren"}));
    EXPECT_EQ(wizard.findChild<QLineEdit *>("wordBox")->text(), "thrush");
    // reject discards the imported words together with the lesson record and its file.
    wizard.reject();
    EXPECT_EQ(lessonCount(), 0);
    EXPECT_FALSE(QFile::exists(wordFile("Birds.db")));
}

TEST_F(WindowsTest, LessonWizardEscapeOnALaterPageLeavesNothing)
{
    authoring::NewLessonWizard wizard(dm->lesson);
    wizard.show();
    buttonOf(&wizard, "stepOneNextButton")->click();
    type(wizard.findChild<QWidget *>("lessonTitleBox"), QStringLiteral("Week 7"));
    buttonOf(&wizard, "stepTwoNextButton")->click();
    type(wizard.findChild<QWidget *>("wordListBox"), QStringLiteral("cat"));
    buttonOf(&wizard, "stepThreeNextButton")->click();
    ASSERT_EQ(wizard.step(), Step::Four);
    // Escape on step four removes the record, the word file and the course folder this run made.
    QTest::keyClick(&wizard, Qt::Key_Escape);
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(lessonCount(), 0);
    EXPECT_FALSE(QFile::exists(wordFile("Week 7.db")));
    EXPECT_FALSE(QDir(courseDir()).exists());

    // The next opening starts again at Step One.
    wizard.show();
    EXPECT_EQ(wizard.step(), Step::One);
    EXPECT_TRUE(wizard.findChild<QPlainTextEdit *>("wordListBox")->toPlainText().isEmpty());
    wizard.reject();
}

// Choosing another character in the editor writes it to the lesson and posts at once, so the table
// is back in Browse.
TEST_F(WindowsTest, LessonEditorCharacterPostsAtOnceAndInsertOpensTheWizard)
{
    addLesson(QStringLiteral("Week 1"), QStringLiteral("Merlin"), {"cat"});
    authoring::NewLessonWizard wizard(dm->lesson);
    authoring::LessonEditor editor(dm->lesson, *speakingCharacter, wizard);
    editor.show();
    // Typing starts in the title, not on a navigator button.
    QApplication::setActiveWindow(&editor);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    EXPECT_EQ(QApplication::focusWidget(), editor.findChild<QWidget *>("lessonNameBox"));
    auto *characters = editor.findChild<QComboBox *>("characterList");
    EXPECT_EQ(characters->currentText(), "Merlin");
    characters->setCurrentIndex(2);
    data::Table *lessons = dm->lesson.lessons();
    EXPECT_EQ(lessons->state(), State::Browse);
    EXPECT_EQ(lessons->asString(field::AgentCharacter), "Genie");

    bool wizardShown = false;
    // Insert on the lesson navigator shows the wizard instead of inserting a record in the editor.
    // Rejecting the wizard as soon as it shows leaves the count at 1 and the table in Browse.
    test::whenShown<authoring::NewLessonWizard>([&](authoring::NewLessonWizard *w) {
        wizardShown = true;
        w->reject();
    });
    editor.findChild<ui::DbNavigator *>("lessonNavigator")->click(ui::DbNavigator::Button::Insert);
    EXPECT_TRUE(wizardShown);
    EXPECT_EQ(lessons->recordCount(), 1);
    EXPECT_EQ(lessons->state(), State::Browse);

    // Close posts what is typed, and leaves TextToSpeech alone.
    lessons->edit();
    lessons->setString(field::TextToSpeech, QStringLiteral("F"));
    lessons->post();
    type(editor.findChild<QWidget *>("lessonNameBox"), QStringLiteral("Week One"));
    buttonOf(&editor, "closeButton")->click();
    EXPECT_EQ(lessons->state(), State::Browse);
    EXPECT_EQ(lessons->asString(field::Lesson_Title), "Week One");
    EXPECT_EQ(lessons->asString(field::TextToSpeech), "F");
}

// "Print Worksheet..." takes the editor's current lesson with the title
// as typed, and the tab order reaches it before Close.
TEST_F(WindowsTest, LessonEditorPrintsTheWorksheetOfTheCurrentLesson)
{
    // The worksheet is built from the lesson as the editor shows it: the typed but unposted title
    // "Week One" and the stored words in order. The Space key on the button triggers it, and no
    // message may appear.
    addLesson(QStringLiteral("Week 1"), QStringLiteral("Merlin"), {"cat", "dog"});
    authoring::NewLessonWizard wizard(dm->lesson);
    authoring::LessonEditor editor(dm->lesson, *speakingCharacter, wizard);
    editor.show();
    QApplication::setActiveWindow(&editor);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    type(editor.findChild<QWidget *>("lessonNameBox"), QStringLiteral("Week One"));
    auto *print = buttonOf(&editor, "worksheetButton");
    EXPECT_EQ(print->text(), QStringLiteral("Print &Worksheet\u2026"));
    EXPECT_EQ(print->nextInFocusChain(), buttonOf(&editor, "closeButton"));
    QStringList words;
    QString title;
    test::whenShown<session::WorksheetDialog>([&](session::WorksheetDialog *dialog) {
        title = dialog->worksheet().lessonTitle;
        for (const results::WorksheetWord &w : dialog->worksheet().words)
            words << w.word;
        dialog->reject();
    });
    QTest::keyClick(print, Qt::Key_Space);
    EXPECT_EQ(title, QStringLiteral("Week One"));
    EXPECT_EQ(words, QStringList({"cat", "dog"}));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
}

// Two backgrounds are appended and the first is made current, so the lesson's finish stores Sky.
TEST_F(WindowsTest, LessonEditorBackgroundChoice)
{
    data::Table *bg = dm->lesson.backgrounds();
    for (const char *name : {"Sky", "Sea"}) {
        bg->append();
        bg->setString(field::Graphic_Name, QString::fromLatin1(name));
        bg->setString(field::Graphic_FName, QString::fromLatin1(name) + ".bmp");
        bg->post();
    }
    bg->first();
    addLesson(QStringLiteral("Week 1"), QStringLiteral("Peedy"), {"cat"});
    data::Table *lessons = dm->lesson.lessons();
    const double sky = lessons->asFloat(field::BackGround_Number);
    authoring::NewLessonWizard wizard(dm->lesson);
    authoring::LessonEditor editor(dm->lesson, *speakingCharacter, wizard);
    editor.show();
    auto *list = editor.findChild<ui::DbLookupCombo *>("backgroundList");
    EXPECT_EQ(list->currentText(), "Sky");
    // Choosing the row already shown does not start an edit. Choosing another row puts the lesson
    // in Edit with the other number, and reject cancels that edit.
    list->chooseRow(0); // the same again: nothing changes
    EXPECT_EQ(lessons->state(), State::Browse);
    list->chooseRow(1);
    EXPECT_EQ(lessons->state(), State::Edit);
    EXPECT_NE(lessons->asFloat(field::BackGround_Number), sky);
    editor.reject();
    EXPECT_EQ(lessons->state(), State::Browse);
}

// The first word gets a phonetic form. Play loads the lesson's character and shows it, then speaks
// the word and then the phonetic line, each followed by a Blink. Busy is still true when the click
// returns. Only Load, Speak, Play and Show calls are kept for the comparison.
TEST_F(WindowsTest, WordEditorPlaysWithTheLessonsCharacter)
{
    addLesson(QStringLiteral("Week 1"), QStringLiteral("Robby"), {"knight", "cat"});
    data::Table *words = dm->lesson.words();
    words->first();
    words->edit();
    words->setString(field::Phoenetic_Word, QStringLiteral("nite"));
    words->post();
    authoring::WordEditor editor(dm->lesson, *speakingCharacter);
    editor.show();
    QApplication::setActiveWindow(&editor);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    EXPECT_EQ(QApplication::focusWidget(), editor.findChild<QWidget *>("wordBox"));
    buttonOf(&editor, "playButton")->click();
    QStringList said;
    for (const QString &call : agent->calls)
        if (call.startsWith("Load") || call.startsWith("Speak") || call.startsWith("Play") || call.startsWith("Show"))
            said << call;
    EXPECT_EQ(said, (QStringList{"Load Robby robby.acs", "Show 0", "Speak knight|", "Play Blink",
                                 "Speak The phonetic word is:nite|", "Play Blink"}));
    EXPECT_TRUE(speakingCharacter->Busy());

    // A word without sentence or definition: only the word.
    agent->calls.clear();
    // The second word has no phonetic form, sentence or definition. For it, Play speaks only the
    // word and the character is not loaded again.
    editor.findChild<ui::DbNavigator *>("wordNavigator")->click(ui::DbNavigator::Button::Next);
    buttonOf(&editor, "playButton")->click();
    QStringList second;
    for (const QString &call : agent->calls)
        if (call.startsWith("Speak") || call.startsWith("Load"))
            second << call;
    EXPECT_EQ(second, QStringList{"Speak cat|"});
    EXPECT_TRUE(messages.texts().isEmpty());

    // Close sends the character away at once, posts and goes back to the
    // first word.
    type(editor.findChild<QWidget *>("wordBox"), QStringLiteral("cats"));
    buttonOf(&editor, "closeButton")->click();
    EXPECT_EQ(agent->calls.last(), "Unload Robby");
    EXPECT_FALSE(speakingCharacter->Busy());
    EXPECT_EQ(words->state(), State::Browse);
    EXPECT_EQ(words->recNo(), 1);
    EXPECT_EQ(wordsOf(*words), (QStringList{"knight", "cats"}));
}

// The character reading words aloud goes with the editor, however it goes,
// without waiting for what it still had to say.
TEST_F(WindowsTest, WordEditorsCharacterIsUnloadedWhenTheEditorCloses)
{
    addLesson(QStringLiteral("Week 1"), QStringLiteral("Peedy"), {"knight"});
    // Three ways the editor can go: its Close button, Escape, and destroying it. In each case the
    // agent's last three calls are StopAll, Hide 1 and Unload, and afterwards the character is
    // neither busy nor loaded.
    const std::pair<const char *, std::function<void(std::unique_ptr<authoring::WordEditor> &)>> closings[] = {
        {"Close", [this](auto &editor) { buttonOf(editor.get(), "closeButton")->click(); }},
        {"Escape", [](auto &editor) { QTest::keyClick(editor.get(), Qt::Key_Escape); }},
        {"destroyed", [](auto &editor) { editor.reset(); }},
    };
    for (const auto &[how, close] : closings) {
        SCOPED_TRACE(how);
        // A fresh editor is made for each case, because the "destroyed" case leaves the pointer
        // empty.
        auto editor = std::make_unique<authoring::WordEditor>(dm->lesson, *speakingCharacter);
        editor->show();
        QApplication::setActiveWindow(editor.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        agent->calls.clear();
        buttonOf(editor.get(), "playButton")->click();
        ASSERT_TRUE(speakingCharacter->Busy());
        ASSERT_TRUE(agent->calls.contains("Speak knight|"));
        close(editor);
        EXPECT_EQ(agent->calls.mid(agent->calls.size() - 3), (QStringList{"StopAll", "Hide 1", "Unload Peedy"}));
        EXPECT_FALSE(speakingCharacter->Busy());
        EXPECT_EQ(speakingCharacter->CurrentCharacter(), nullptr);
    }
}

// The phonetic action, whose text is spelled as the code gives it, appends "!" to the word in the
// phonetic box: "cat" gives "cat!".
TEST_F(WindowsTest, WordEditorFillsPhoneticFormsAndImports)
{
    addLesson(QStringLiteral("Week 1"), QStringLiteral("Peedy"), {"cat"});
    authoring::WordEditor editor(dm->lesson, *speakingCharacter);
    editor.show();
    QAction *phonetic = editor.findChild<QAction *>("addPhoneticAction");
    ASSERT_NE(phonetic, nullptr);
    EXPECT_EQ(phonetic->text(), "Add Phoenetic - !");
    phonetic->trigger();
    EXPECT_EQ(editor.findChild<QLineEdit *>("phoneticBox")->text(), "cat!");

    QFile list(dir.file("words.csv"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("cat\ndog,\"A dog, barking.\"\n,no word\n");
    list.close();
    editor.importWordsFrom(list.fileName());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown().last().icon, Messages::Icon::Information);
    const QString report = messages.texts().last();
    EXPECT_TRUE(report.contains("Found 2 words in the file; 1 added")) << report.toStdString();
    EXPECT_TRUE(report.contains("line 1: \"cat\" is in the lesson already")) << report.toStdString();
    EXPECT_TRUE(report.contains("line 3: no word")) << report.toStdString();
    EXPECT_EQ(wordsOf(*dm->lesson.words()), (QStringList{"cat", "dog"}));
    editor.reject();
}

// A word the lesson cannot tell apart from another of its words is refused
// on posting; what was typed stays, in edit.
TEST_F(WindowsTest, WordEditorRefusesAWordTheLessonHolds)
{
    // A new word is compared with the lesson's words regardless of letter case, and with the curly
    // apostrophe matching the straight one, so "Can’t" and "APPLE" are refused like "can't". A
    // refused record stays in Insert with the typed text and is cancelled before the next case.
    // Insert places "pear" before the current word, so it ends up first.
    addLesson(QStringLiteral("Week 1"), QStringLiteral("Peedy"), {"apple", "can't"});
    authoring::WordEditor editor(dm->lesson, *speakingCharacter);
    editor.show();
    data::Table *words = dm->lesson.words();
    auto *nav = editor.findChild<ui::DbNavigator *>("wordNavigator");
    auto *word = editor.findChild<QLineEdit *>("wordBox");
    const struct {
        QString typed;
        bool refused;
    } cases[] = {{"can't", true}, {"Can’t", true}, {"APPLE", true}, {"pear", false}};
    for (const auto &c : cases) {
        messages.clear();
        nav->click(ui::DbNavigator::Button::Insert); // before the current word
        type(word, c.typed);
        nav->click(ui::DbNavigator::Button::Post);
        if (c.refused) {
            ASSERT_EQ(messages.texts().size(), 1) << c.typed.toStdString();
            EXPECT_TRUE(messages.texts().last().startsWith("Word: ")) << messages.texts().last().toStdString();
            EXPECT_EQ(words->state(), State::Insert);
            EXPECT_EQ(word->text(), c.typed);
            words->cancel();
        } else {
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
        }
    }
    EXPECT_EQ(wordsOf(*words), (QStringList{"pear", "apple", "can't"}));
    // A word may change its own letter case; it clashes only with others.
    ASSERT_TRUE(words->locate({field::Word}, {QStringLiteral("apple")}));
    type(word, QStringLiteral("Apple"));
    nav->click(ui::DbNavigator::Button::Post);
    EXPECT_EQ(words->state(), State::Browse);
    type(word, QStringLiteral("Pear"));
    nav->click(ui::DbNavigator::Button::Post);
    EXPECT_EQ(words->state(), State::Edit);
    words->cancel();
    EXPECT_EQ(wordsOf(*words), (QStringList{"pear", "Apple", "can't"}));
    editor.reject();
}

// The progress window of a long import has a Cancel button; Cancel (or
// Esc) takes back every word stored so far and says so.
TEST_F(WindowsTest, ALongImportCanBeCancelled)
{
    // 50000 lines keep the import running long enough for its progress window to show. The 10 ms
    // timer only fires if importWordsFrom processes events while it works. The timer finds the
    // window through its workProgress bar and acts once, guarded by seen.
    addLesson(QStringLiteral("Week 1"), QStringLiteral("Peedy"), {"cat"});
    QFile list(dir.file("long.txt"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    for (int i = 0; i < 50000; ++i)
        list.write("word" + QByteArray::number(i) + "\n");
    list.close();
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Esc" : "Cancel");
        messages.clear();
        authoring::WordEditor editor(dm->lesson, *speakingCharacter);
        editor.show();
        bool seen = false;
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto *bar = editor.findChild<QProgressBar *>("workProgress");
            QWidget *progress = bar ? bar->window() : nullptr;
            if (!progress || !progress->isVisible() || seen)
                return;
            seen = true;
            EXPECT_EQ(progress->windowTitle(), "Import Words");
            auto *cancel = progress->findChild<QPushButton *>("cancelButton");
            ASSERT_NE(cancel, nullptr);
            EXPECT_EQ(cancel->text(), "&Cancel");
            if (escape)
                QTest::keyClick(progress, Qt::Key_Escape);
            else
                cancel->click();
        });
        watch.start();
        editor.importWordsFrom(list.fileName());
        watch.stop();
        EXPECT_TRUE(seen) << "the progress window showed";
        // Exactly one message, which shows that no import report follows the cancel notice, and
        // "cat" is again the lesson's only word.
        EXPECT_EQ(messages.texts(), QStringList{"The import was cancelled: no words were added to the lesson."});
        EXPECT_EQ(wordsOf(*dm->lesson.words()), QStringList{"cat"});
        editor.reject();
    }
}

// An 8x6 picture saved as PNG is the source file. Finish is refused until a description is typed.
// The file is then copied to background/ under the installation root and the record takes the
// description. The next show starts with both boxes empty.
TEST_F(WindowsTest, GraphicWizardCopiesThePictureAndStartsEmpty)
{
    QImage sky(8, 6, QImage::Format_RGB32);
    sky.fill(Qt::blue);
    QFile pic(dir.file("sky.png"));
    ASSERT_TRUE(sky.save(pic.fileName()));
    authoring::NewBackgroundWizard wizard(dm->lesson);
    wizard.show();
    type(wizard.findChild<QWidget *>("fileNameBox"), pic.fileName());
    buttonOf(&wizard, "finishButton")->click();
    EXPECT_EQ(messages.texts().last(), "You must enter a description first.");
    type(wizard.findChild<QWidget *>("descriptionBox"), QStringLiteral("Blue sky"));
    buttonOf(&wizard, "finishButton")->click();
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_TRUE(QFile::exists(paths::join(root(), "background/sky.png")));
    EXPECT_EQ(dm->lesson.backgrounds()->asString(field::Graphic_Name), "Blue sky");
    wizard.show();
    EXPECT_TRUE(wizard.findChild<QLineEdit *>("fileNameBox")->text().isEmpty());
    EXPECT_TRUE(wizard.findChild<QLineEdit *>("descriptionBox")->text().isEmpty());
    wizard.reject();
}

// In the praise editor, Escape with a valid new phrase posts it rather than discarding it. In the
// background editor, Close posts the typed description.
TEST_F(WindowsTest, EditorsClosePostTheirPendingChange)
{
    data::Table *praise = dm->phrases.praise();
    authoring::PraiseEditor praiseEditor(dm->phrases);
    praiseEditor.show();
    praiseEditor.findChild<ui::DbNavigator *>("correctNavigator")->click(ui::DbNavigator::Button::Insert);
    praise->setString(field::Correct, QStringLiteral("Well done, {FirstName}!"));
    QTest::keyClick(&praiseEditor, Qt::Key_Escape);
    EXPECT_EQ(praise->state(), State::Browse);
    EXPECT_EQ(praise->asString(field::Correct), "Well done, {FirstName}!");

    data::Table *bg = dm->lesson.backgrounds();
    bg->append();
    bg->setString(field::Graphic_FName, QStringLiteral("sky.bmp"));
    bg->post();
    authoring::BackgroundEditor backgroundEditor(dm->lesson);
    backgroundEditor.show();
    type(backgroundEditor.findChild<QWidget *>("descriptionBox"), QStringLiteral("Sky"));
    buttonOf(&backgroundEditor, "closeButton")->click();
    EXPECT_EQ(bg->state(), State::Browse);
    EXPECT_EQ(bg->asString(field::Graphic_Name), "Sky");
}

// The editors refuse what the wizards refuse: a refused post (Post, a move
// or Close) names the field, the record stays in edit, and the box keeps
// what was typed.
class EditorRefusalTest : public WindowsTest {
protected:
    // Types into the box, presses the navigator's Post, then Close: both
    // refused with the message, the record still in edit with the text.
    void expectRefused(QDialog &editor, const char *box, const char *navigator, data::Table &table,
                       const QString &typed, const QString &message)
    {
        // Expects exactly two messages, one from Post and one from Close. The caller's table must
        // start on an existing record, because the state checked afterwards is Edit.
        SCOPED_TRACE(box + (" '" + typed.toStdString() + "'"));
        editor.show();
        auto *edit = editor.findChild<QLineEdit *>(QString::fromLatin1(box));
        ASSERT_NE(edit, nullptr);
        type(edit, typed);
        messages.clear();
        editor.findChild<ui::DbNavigator *>(QString::fromLatin1(navigator))->click(ui::DbNavigator::Button::Post);
        buttonOf(&editor, "closeButton")->click();
        EXPECT_EQ(messages.texts().size(), 2);
        for (const QString &text : messages.texts())
            EXPECT_TRUE(text.startsWith(message)) << text.toStdString();
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(table.state(), State::Edit);
        EXPECT_EQ(edit->text(), typed);
    }
};

// A second course named "Spelling Bee" is added and Grade 3 is made current. Course names clash
// regardless of case, so "spelling BEE" is refused.
TEST_F(EditorRefusalTest, CourseEditor)
{
    addCourse(QStringLiteral("Spelling Bee"), QStringLiteral("Spelling Bee"));
    data::Table *courses = dm->lesson.courses();
    ASSERT_TRUE(courses->locate({field::Course_Name}, {QStringLiteral("Grade 3: Week 1")}));
    authoring::CourseEditor editor(dm->lesson, dm->accounts);
    expectRefused(editor, "courseNameBox", "courseNavigator", *courses, "", "Course name must be completed!");
    expectRefused(editor, "courseNameBox", "courseNavigator", *courses, "spelling BEE",
                  "There is already a course named \"Spelling Bee\".");
    // Moving to another course is refused the same way.
    messages.clear();
    // The move is refused with one message and the record keeps the refused name in place. A
    // unique name then lets Close post and close.
    editor.findChild<ui::DbNavigator *>("courseNavigator")->click(ui::DbNavigator::Button::Last);
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(courses->asString(field::Course_Name), "spelling BEE");
    type(editor.findChild<QWidget *>("courseNameBox"), QStringLiteral("Grade 3 again"));
    buttonOf(&editor, "closeButton")->click();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(courses->state(), State::Browse);
    EXPECT_EQ(courses->asString(field::Course_Name), "Grade 3 again");
}

// A course inserted in the editor gets its name as Course_Path on Post. Each course then holds its
// own "Week 1", under lessons/ followed by that path.
TEST_F(EditorRefusalTest, CourseEditorGivesANewCourseAFolderOfItsOwn)
{
    authoring::CourseEditor editor(dm->lesson, dm->accounts);
    editor.show();
    auto *navigator = editor.findChild<ui::DbNavigator *>("courseNavigator");
    for (const QString &name : {QStringLiteral("Spring"), QStringLiteral("Autumn")}) {
        navigator->click(ui::DbNavigator::Button::Insert);
        type(editor.findChild<QWidget *>("courseNameBox"), name);
        navigator->click(ui::DbNavigator::Button::Post);
        EXPECT_EQ(dm->lesson.courses()->asString(field::Course_Path), name);
    }
    editor.accept();
    // A lesson title need only be unique within its course.
    for (const QString &name : {QStringLiteral("Spring"), QStringLiteral("Autumn")}) {
        ASSERT_TRUE(dm->lesson.courses()->locate({field::Course_Name}, {name}));
        addLesson(QStringLiteral("Week 1"), QStringLiteral("Peedy"), {name.toLower()});
    }
    EXPECT_TRUE(QFile::exists(paths::join(root(), "lessons/Spring/Week 1.db")));
    EXPECT_TRUE(QFile::exists(paths::join(root(), "lessons/Autumn/Week 1.db")));
}

// The Delete question counts the course's lessons, and a No keeps everything. After a Yes, the
// course, its lesson records and the word file are gone. A fresh Table over the lessons file
// confirms that the removal reached the disk.
TEST_F(EditorRefusalTest, CourseEditorDeleteAsksAndRemovesTheLessonsToo)
{
    addLesson(QStringLiteral("Week 1"), QStringLiteral("Peedy"), {"cat"});
    authoring::CourseEditor editor(dm->lesson, dm->accounts);
    editor.show();
    auto *navigator = editor.findChild<ui::DbNavigator *>("courseNavigator");
    messages.answerNext(Messages::Answer::No);
    navigator->click(ui::DbNavigator::Button::Delete);
    EXPECT_EQ(messages.texts(), QStringList{"Delete the course 'Grade 3: Week 1' with its 1 lesson and their words?"});
    EXPECT_EQ(dm->lesson.courses()->recordCount(), 1);
    messages.answerNext(Messages::Answer::Yes);
    navigator->click(ui::DbNavigator::Button::Delete);
    EXPECT_EQ(dm->lesson.courses()->recordCount(), 0);
    EXPECT_FALSE(QFile::exists(wordFile("Week 1.db")));
    data::Table lessons;
    lessons.setTableName(dm->lesson.lessons()->filePath());
    lessons.open();
    EXPECT_EQ(lessons.recordCount(), 0);
}

// An empty title gets the same message as in the wizard. A title made only of disallowed
// characters is refused with a message that starts by naming the field.
TEST_F(EditorRefusalTest, LessonEditor)
{
    addLesson(QStringLiteral("Week 1"), QStringLiteral("Merlin"), {"cat"});
    authoring::NewLessonWizard wizard(dm->lesson);
    authoring::LessonEditor editor(dm->lesson, *speakingCharacter, wizard);
    expectRefused(editor, "lessonNameBox", "lessonNavigator", *dm->lesson.lessons(), "",
                  "You must specify a lesson name.");
    expectRefused(editor, "lessonNameBox", "lessonNavigator", *dm->lesson.lessons(), "/\\:*?",
                  "Lesson Name: ");
}

// Empty and spaces-only words are both refused. A fresh Table over the word file shows only "cat"
// was ever stored.
TEST_F(EditorRefusalTest, WordEditor)
{
    addLesson(QStringLiteral("Week 1"), QStringLiteral("Peedy"), {"cat"});
    authoring::WordEditor editor(dm->lesson, *speakingCharacter);
    expectRefused(editor, "wordBox", "wordNavigator", *dm->lesson.words(), "", "The Word box is empty.");
    expectRefused(editor, "wordBox", "wordNavigator", *dm->lesson.words(), "  ", "The Word box is empty.");
    data::Table check;
    check.setTableName(dm->lesson.words()->filePath());
    check.open();
    EXPECT_EQ(wordsOf(check), QStringList{"cat"});
}

// An empty description is refused. After it is put back, a file name that climbs out of the folder
// with "../" is refused. The fresh Table shows the stored record unchanged.
TEST_F(EditorRefusalTest, BackgroundEditor)
{
    data::Table *bg = dm->lesson.backgrounds();
    bg->append();
    bg->setString(field::Graphic_FName, QStringLiteral("sky.bmp"));
    bg->setString(field::Graphic_Name, QStringLiteral("Sky"));
    bg->post();
    authoring::BackgroundEditor editor(dm->lesson);
    expectRefused(editor, "descriptionBox", "backgroundNavigator", *bg, "", "You must enter a description first.");
    type(editor.findChild<QWidget *>("descriptionBox"), QStringLiteral("Sky"));
    expectRefused(editor, "fileNameBox", "backgroundNavigator", *bg, "../../../etc/passwd",
                  "File Name: \"../../../etc/passwd\" is not");
    data::Table check;
    check.setTableName(bg->filePath());
    check.open();
    check.last();
    EXPECT_EQ(check.asString(field::Graphic_FName), "sky.bmp");
    EXPECT_EQ(check.asString(field::Graphic_Name), "Sky");
}

// A refused post is a way in, not a trap: its message ends with the way out,
// and Escape takes the change back, so the box shows the stored value again
// and Close then closes.
TEST_F(EditorRefusalTest, EscapeTakesBackARefusedChange)
{
    // Each editor is built fresh and its box emptied. Close then gives one message ending with the
    // Esc hint and leaves the table in Edit. Escape in the box cancels the edit, restoring the
    // stored value in both table and box, adds no message and keeps the dialog open, so the next
    // Close closes it.
    addLesson(QStringLiteral("Week 1"), QStringLiteral("Peedy"), {"cat"});
    data::Table *bg = dm->lesson.backgrounds();
    bg->append();
    bg->setString(field::Graphic_FName, QStringLiteral("sky.bmp"));
    bg->setString(field::Graphic_Name, QStringLiteral("Sky"));
    bg->post();
    authoring::NewLessonWizard wizard(dm->lesson);
    struct Case {
        const char *editor;
        std::function<std::unique_ptr<QDialog>()> make;
        const char *box;
        data::Table *table;
        QString field;
        QString stored;
    };
    const Case cases[] = {
        {"Edit Course", [this] { return std::make_unique<authoring::CourseEditor>(dm->lesson, dm->accounts); }, "courseNameBox",
         dm->lesson.courses(), field::Course_Name, QStringLiteral("Grade 3: Week 1")},
        {"Edit Lesson",
         [this, &wizard] { return std::make_unique<authoring::LessonEditor>(dm->lesson, *speakingCharacter, wizard); },
         "lessonNameBox", dm->lesson.lessons(), field::Lesson_Title, QStringLiteral("Week 1")},
        {"word editor", [this] { return std::make_unique<authoring::WordEditor>(dm->lesson, *speakingCharacter); },
         "wordBox", dm->lesson.words(), field::Word, QStringLiteral("cat")},
        {"Edit Background", [this] { return std::make_unique<authoring::BackgroundEditor>(dm->lesson); },
         "descriptionBox", bg, field::Graphic_Name, QStringLiteral("Sky")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.editor);
        std::unique_ptr<QDialog> editor = c.make();
        editor->show();
        auto *edit = editor->findChild<QLineEdit *>(QString::fromLatin1(c.box));
        ASSERT_NE(edit, nullptr);
        ASSERT_EQ(edit->text(), c.stored);
        type(edit, QString());
        messages.clear();
        buttonOf(editor.get(), "closeButton")->click();
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts().first().endsWith("\n\nCorrect it, or press Esc to take back the change."))
            << messages.texts().first().toStdString();
        ASSERT_EQ(c.table->state(), State::Edit);

        QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(c.table->state(), State::Browse);
        EXPECT_EQ(c.table->asString(c.field), c.stored);
        EXPECT_EQ(edit->text(), c.stored);
        EXPECT_EQ(messages.texts().size(), 1);
        buttonOf(editor.get(), "closeButton")->click();
        EXPECT_FALSE(editor->isVisible());
    }

    // A new phrase refused in the praise editor: Escape takes the record back.
    data::Table *praise = dm->phrases.praise();
    // A new phrase of one space is refused by Close, which leaves Insert. Escape on the dialog
    // cancels the insert, so the count is back to before and Close then closes.
    const int before = praise->recordCount();
    authoring::PraiseEditor praiseEditor(dm->phrases);
    praiseEditor.show();
    praiseEditor.findChild<ui::DbNavigator *>("correctNavigator")->click(ui::DbNavigator::Button::Insert);
    praise->setString(field::Correct, QStringLiteral(" "));
    buttonOf(&praiseEditor, "closeButton")->click();
    EXPECT_EQ(praise->state(), State::Insert);
    QTest::keyClick(&praiseEditor, Qt::Key_Escape);
    EXPECT_TRUE(praiseEditor.isVisible());
    EXPECT_EQ(praise->state(), State::Browse);
    EXPECT_EQ(praise->recordCount(), before);
    buttonOf(&praiseEditor, "closeButton")->click();
    EXPECT_FALSE(praiseEditor.isVisible());
}

TEST_F(EditorRefusalTest, PraiseEditor)
{
    data::Table *praise = dm->phrases.praise();
    const int before = praise->recordCount();
    authoring::PraiseEditor editor(dm->phrases);
    editor.show();
    auto *navigator = editor.findChild<ui::DbNavigator *>("correctNavigator");
    navigator->click(ui::DbNavigator::Button::Insert);
    // Three spaces count as empty. Close is refused just like Post, and the navigator's Cancel
    // removes the inserted record.
    praise->setString(field::Correct, QStringLiteral("   "));
    navigator->click(ui::DbNavigator::Button::Post);
    EXPECT_EQ(messages.texts().last(), "The phrase is empty. Type the phrase to be said, or delete this record.\n\n"
                                       "Correct it, or press Esc to take back the change.");
    EXPECT_EQ(praise->state(), State::Insert);
    EXPECT_EQ(praise->asString(field::Correct), "   ");
    buttonOf(&editor, "closeButton")->click();
    EXPECT_TRUE(editor.isVisible());
    navigator->click(ui::DbNavigator::Button::Cancel);
    EXPECT_EQ(praise->recordCount(), before);

    // A phrase emptied in the grid is refused and stays as it was.
    auto *notCorrect = dm->phrases.reproof();
    notCorrect->append();
    notCorrect->setString(field::Correct, QStringLiteral("Try again."));
    notCorrect->post();
    auto *grid = editor.findChild<QAbstractItemView *>("notCorrectPhraseList");
    messages.clear();
    // Editing through the grid model: setting the last row, where the appended phrase is expected,
    // to empty returns false, shows the same message once, and keeps "Try again." stored.
    EXPECT_FALSE(grid->model()->setData(grid->model()->index(notCorrect->recordCount() - 1, 0), QString()));
    EXPECT_EQ(messages.texts(), QStringList{"The phrase is empty. Type the phrase to be said, or delete this record.\n\n"
                                            "Correct it, or press Esc to take back the change."});
    EXPECT_EQ(notCorrect->asString(field::Correct), "Try again.");
    buttonOf(&editor, "closeButton")->click();
    EXPECT_FALSE(editor.isVisible());
}

} // namespace
