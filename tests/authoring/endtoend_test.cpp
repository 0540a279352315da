// From a fresh installation to a practised lesson of the school's own: the
// administrator makes a course and a lesson with words through the wizards
// of the main window's Administration menu, then practises that lesson
// through the real lesson tree and session window.
#include "assistant/speakingcharacter.h"
#include "authoring/authoringwindows.h"
#include "authoring/backgroundeditor.h"
#include "authoring/courseeditor.h"
#include "authoring/coursewizard.h"
#include "authoring/backgroundwizard.h"
#include "authoring/lessonwizard.h"
#include "authoring/praiseeditor.h"
#include "data/aliases.h"
#include "data/sharedtables.h"
#include "data/fieldnames.h"
#include "data/programvalues.h"
#include "data/table.h"
#include "exchange/importexportwindow.h"
#include "people/newstudentwizard.h"
#include "results/resultstables.h"
#include "results/resultswindow.h"
#include "session/lessontree.h"
#include "session/sessionwindow.h"
#include "shell/colourresolution.h"
#include "shell/logindialog.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "support/recordingagent.h"
#include "support/scriptedmessages.h"
#include "support/silentplayer.h"
#include "support/testsupport.h"
#include "support/whenshown.h"
#include "ui/dbcontrols.h"
#include "update/internetupdatewindow.h"
#include "update/vendorhost.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace vordana;
using vordana::test::whenShown;

namespace {

void type(QWidget *box, const QString &text)
{
    // A plain-text box takes the text as it is; any other box is taken to be a line edit, and a
    // database-bound one also gets commit().
    if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) {
        plain->setPlainText(text);
        return;
    }
    auto *edit = qobject_cast<QLineEdit *>(box);
    edit->setText(text);
    if (auto *bound = qobject_cast<ui::DbEdit *>(box))
        bound->commit();
}

QPushButton *buttonOf(QWidget *w, const char *name)
{
    // Finds a button by its object name; returns null when no button has it.
    return w->findChild<QPushButton *>(QString::fromLatin1(name));
}

TEST(AuthoringEndToEnd, ACourseAndLessonMadeInTheWizardsArePractised)
{
    test::TempDir dir;
    const QString root = dir.file("school");
    test::layOutInstallation(root);
    // Removing the aliases file before the reload leaves the aliases with no file to read.
    QFile::remove(data::Aliases::fileName());
    data::Aliases::instance().reload();
    test::ScriptedMessages messages;
    {
        // Checked for an update today: no monthly reminder in this walk.
        data::Table config;
        config.setTableName(root + "/config.DB");
        config.open();
        config.edit();
        config.setDate("Last_Update_Check", QDate::currentDate());
        config.post();
    }

    // Raw pointers to both recording agents are kept before ownership moves into the speaking
    // character and the session window, so the test can still complete their requests.
    auto tourAgent = std::make_unique<test::RecordingAgent>();
    test::RecordingAgent *tour = tourAgent.get();
    auto narratorAgent = std::make_unique<test::RecordingAgent>();
    test::RecordingAgent *narrator = narratorAgent.get();
    shell::enterRoot(root);
    auto shared = test::makeSharedTables();
    test::openSharedTables(*shared);
    auto speakingCharacter = std::make_unique<assistant::SpeakingCharacter>(std::move(tourAgent));
    auto resultsModule = std::make_unique<results::ResultsTables>();
    auto sessionWindow = std::make_unique<session::SessionWindow>(shared->lesson, shared->student, shared->phrases, *speakingCharacter, std::move(narratorAgent),
                                                                std::make_unique<test::SilentPlayer>());
    auto lessonTree =
        std::make_unique<session::LessonTreeWindow>(shared->lesson, shared->accounts, shared->student, *resultsModule, *sessionWindow, *speakingCharacter);
    shell::LoginDialog login(shared->accounts, shared->student, *speakingCharacter);
    people::NewStudentWizard newStudent(shared->accounts, *speakingCharacter);
    shell::ColourResolutionDialog colourAdvice;
    authoring::NewCourseWizard newCourse(shared->lesson, shared->accounts);
    authoring::CourseEditor editCourse(shared->lesson, shared->accounts);
    authoring::NewLessonWizard newLesson(shared->lesson);
    authoring::NewBackgroundWizard newGraphic(shared->lesson);
    authoring::BackgroundEditor editBackground(shared->lesson);
    authoring::PraiseEditor editPraise(shared->phrases);
    // The six authoring windows are grouped for the main window, which opens them from its
    // Administration menu.
    const authoring::AuthoringWindows authoringWindows{newCourse,  editCourse,     newLesson,
                                                       newGraphic, editBackground, editPraise};
    exchange::ImportExportWindow impExp;
    results::ResultsWindow resultsWindow(*resultsModule);
    update::VendorHost vendorHost;
    update::InternetUpdateWindow internetUpdate(
        vendorHost, [&] { return update::VendorSettings::from(*shared->settings.record()); }, root);
    shell::MainWindow mainWindow(shared->registry, shared->lesson, shared->accounts, shared->student, shared->settings, *speakingCharacter, login, newStudent, colourAdvice, *lessonTree, impExp,
                             resultsWindow, internetUpdate, authoringWindows);
    data::SharedTables *dm = shared.get();

    // First start: the administrator Anna, then her login.
    whenShown<people::NewStudentWizard>([tour](people::NewStudentWizard *w) {
        // Runs when the new-student wizard is shown, as whenShown arranges; the tour's last
        // request is completed before the form is filled and finished.
        tour->complete(tour->lastRequest);
        type(w->findChild<QWidget *>("firstNameBox"), "Anna");
        type(w->findChild<QWidget *>("lastNameBox"), "Berg");
        type(w->findChild<QWidget *>("loginNameBox"), "Anna Berg");
        type(w->findChild<QWidget *>("passwordBox"), "Lindgren");
        type(w->findChild<QWidget *>("passwordAgainBox"), "Lindgren");
        w->findChild<QPushButton *>("finishButton")->click();
    });
    whenShown<shell::LoginDialog>([](shell::LoginDialog *l) {
        ASSERT_TRUE(l->findChild<ui::DbLookupCombo *>("studentList")->chooseMatching("Anna"));
        // The password is typed in lower case, though it was set as "Lindgren", and start() below
        // must still succeed.
        l->findChild<QLineEdit *>("passwordBox")->setText("lindgren");
        l->findChild<QPushButton *>("okButton")->click();
    });
    ASSERT_TRUE(mainWindow.start());
    mainWindow.show();
    // The window's first activation (it moves the course table) comes
    // before any command, as it does for a person at the keyboard.
    QCoreApplication::processEvents();
    QAction *newCourseCommand = mainWindow.findChild<QAction *>("newCourse");
    // Both checks depend on the logged-in administrator: the new-course command must be enabled
    // and the Administration menu visible.
    ASSERT_TRUE(newCourseCommand->isEnabled());
    ASSERT_TRUE(mainWindow.administrationMenu()->menuAction()->isVisible());

    // The course.
    whenShown<authoring::NewCourseWizard>([](authoring::NewCourseWizard *w) {
        // The colon in "Class 4B: Spring" is dropped to give the folder "Class 4B Spring", which
        // is checked after the command.
        type(w->findChild<QWidget *>("courseNameBox"), "Class 4B: Spring");
        type(w->findChild<QWidget *>("courseAuthorBox"), "Anna Berg");
        buttonOf(w, "finishButton")->click();
    });
    newCourseCommand->trigger();
    ASSERT_TRUE(dm->lesson.courses()->locate({field::Course_Name}, {QStringLiteral("Class 4B: Spring")}));
    EXPECT_EQ(dm->lesson.courses()->asString(field::Course_Path), "Class 4B Spring");

    // The lesson, with three words and a sentence.
    whenShown<authoring::NewLessonWizard>([](authoring::NewLessonWizard *w) {
        // Steps are clicked in order; the title "Week 1: Birds" gives the word file "Week 1
        // Birds.db" in the course's folder.
        buttonOf(w, "stepOneNextButton")->click();
        type(w->findChild<QWidget *>("lessonTitleBox"), "Week 1: Birds");
        type(w->findChild<QWidget *>("lessonAuthorBox"), "Anna Berg");
        buttonOf(w, "stepTwoNextButton")->click();
        type(w->findChild<QWidget *>("wordListBox"), "owl\nrobin\nwren\n");
        buttonOf(w, "stepThreeNextButton")->click();
        type(w->findChild<QWidget *>("sentenceBox"), "The owl hoots.");
        buttonOf(w, "stepFourNextButton")->click();
        buttonOf(w, "finishButton")->click();
    });
    mainWindow.findChild<QAction *>("newLesson")->trigger();
    const QString wordFile = root + "/lessons/Class 4B Spring/Week 1 Birds.db";
    ASSERT_TRUE(QFile::exists(wordFile));
    EXPECT_EQ(dm->lesson.lessons()->asString(field::Lesson_Title), "Week 1: Birds");
    // The new lesson stays current, with TextToSpeech stored as "T".
    EXPECT_EQ(dm->lesson.lessons()->asString(field::TextToSpeech), "T");

    // Practise it: one miss on the first word, every other answer right.
    QStringList asked;
    whenShown<session::LessonTreeWindow>([&](session::LessonTreeWindow *t) {
        auto *tree = t->findChild<QTreeWidget *>("lessonTree");
        QTreeWidgetItem *lesson = nullptr;
        // Looks through the top-level course items for a child item with the lesson title; if
        // several match, the last one wins.
        for (int c = 0; c < tree->topLevelItemCount(); ++c)
            if (tree->topLevelItem(c)->text(0) == "Class 4B: Spring")
                for (int l = 0; l < tree->topLevelItem(c)->childCount(); ++l)
                    if (tree->topLevelItem(c)->child(l)->text(0) == "Week 1: Birds")
                        lesson = tree->topLevelItem(c)->child(l);
        ASSERT_NE(lesson, nullptr);
        tree->setCurrentItem(lesson);
        lesson->setSelected(true);
        // The session handler is registered inside the tree's handler, before the practice button
        // is clicked, so it is in place when the session window shows.
        whenShown<session::SessionWindow>([&, dm, narrator](session::SessionWindow *s) {
            auto *answer = s->findChild<QLineEdit *>("answerBox");
            auto *next = s->findChild<QPushButton *>("nextWordButton");
            bool missed = false;
            // The loop stops when the window hides or says it may close; the cap of 50 answers
            // guards against a session that never ends.
            for (int guard = 0; guard < 50 && s->isVisible() && !s->MayClose(); ++guard) {
                const QString word = dm->lesson.words()->asString(field::Word);
                // asked keeps each word once, in first-seen order, so a word asked again after a
                // miss is not listed twice.
                if (!asked.contains(word))
                    asked << word;
                // Only the first answer is wrong, the word plus "x"; every later answer is the
                // word itself.
                answer->setText(missed ? word : word + "x");
                missed = true;
                next->click();
                // A narrator call starting with "Hide" is completed at once, so the session can go
                // on.
                if (narrator->calls.last().startsWith("Hide"))
                    narrator->complete(narrator->lastRequest);
            }
        });
        buttonOf(t, "practiceButton")->click(); // Practice
    });
    // startLesson shows the lesson tree, whose handler above starts the practice.
    mainWindow.startLesson();

    // The lesson's three words were asked in the order they were entered.
    EXPECT_EQ(asked, (QStringList{"owl", "robin", "wren"}));
    data::Table results;
    results.setTableName(root + "/results/1.db");
    results.open();
    // The student's results table holds three records, as many as the lesson has words.
    EXPECT_EQ(results.recordCount(), 3);
    data::Table summary;
    summary.setTableName(root + "/Testrslt.DB");
    summary.open();
    ASSERT_EQ(summary.recordCount(), 1);
    // The summary records a test of three words, one wrong answer at the last practice, and the
    // course and lesson titles joined by a space.
    EXPECT_EQ(summary.asFloat(field::Test_Size), 3);
    EXPECT_EQ(summary.asFloat(field::Last_Pract_Wrong), 1);
    EXPECT_EQ(summary.asString(field::Description), "Class 4B: Spring Week 1: Birds");
    EXPECT_TRUE(messages.texts().contains("You have completed this round of practice."))
        << messages.texts().join("|").toStdString();

    // With no fixture here, the test clears the global startupComplete flag itself before ending.
    programValues().startupComplete = false;
}

} // namespace
