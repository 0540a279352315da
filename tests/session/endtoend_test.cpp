// From a fresh installation to a stored practice session, through the real
// windows: the first start creates the administrator, the login, the lesson
// tree, and a spoken sample lesson practised with one miss.
#include "assistant/speakingcharacter.h"
#include "data/aliases.h"
#include "data/sharedtables.h"
#include "data/programvalues.h"
#include "data/table.h"
#include "people/newstudentwizard.h"
#include "results/resultstables.h"
#include "results/resultswindow.h"
#include "session/lessontree.h"
#include "session/sessionwindow.h"
#include "session/waveplayer.h"
#include "shell/colourresolution.h"
#include "shell/logindialog.h"
#include "exchange/importexportwindow.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "support/silentplayer.h"
#include "support/recordingagent.h"
#include "support/scriptedmessages.h"
#include "support/testsupport.h"
#include "support/whenshown.h"
#include "ui/dbcontrols.h"
#include "ui/dbgrid.h"
#include "update/internetupdatewindow.h"
#include "update/vendorhost.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace vordana;
using vordana::test::whenShown;
using Answer = Messages::Answer;

namespace {

void type(QWidget *box, const QString &text)
{
    // The box is always treated as a line edit. For a ui::DbEdit, the text is then also committed
    // through the edit.
    auto *edit = qobject_cast<QLineEdit *>(box);
    edit->setText(text);
    if (auto *bound = qobject_cast<ui::DbEdit *>(box))
        bound->commit();
}

TEST(EndToEnd, FirstStartLoginAndAPracticeSessionAreStored)
{
    test::TempDir dir;
    const QString root = dir.file("school");
    test::layOutInstallation(root);
    // The aliases file is deleted and reloaded, so the run starts without aliases left by earlier
    // runs.
    QFile::remove(data::Aliases::fileName());
    data::Aliases::instance().reload();
    test::ScriptedMessages messages;

    // Raw pointers are kept before the agents are moved into SpeakingCharacter and SessionWindow,
    // so the test can still complete their requests.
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
    exchange::ImportExportWindow impExp;
    results::ResultsWindow resultsWindow(*resultsModule);
    update::VendorHost vendorHost;
    update::InternetUpdateWindow internetUpdate(
        vendorHost, [&] { return update::VendorSettings::from(*shared->settings.record()); }, root);
    shell::MainWindow mainWindow(shared->registry, shared->lesson, shared->accounts, shared->student, shared->settings, *speakingCharacter, login, newStudent, colourAdvice, *lessonTree, impExp,
                             resultsWindow, internetUpdate);
    // A plain pointer to the shared tables, which the nested session handler captures by value.
    data::SharedTables *dm = shared.get();

    // First start: Merlin's tour ends, the first administrator is created.
    whenShown<people::NewStudentWizard>([tour](people::NewStudentWizard *w) {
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
        l->findChild<QLineEdit *>("passwordBox")->setText("lindgren");
        l->findChild<QPushButton *>("okButton")->click();
    });
    ASSERT_TRUE(mainWindow.start());
    mainWindow.show();

    // The lesson tree: the spoken lesson "Animals" of the sample course.
    QString course, lesson;
    // Picks the lesson "Animals" under the first course and keeps the two texts for the
    // Description checks. The session handler is registered inside, so it is armed only after the
    // tree has appeared.
    whenShown<session::LessonTreeWindow>([&](session::LessonTreeWindow *t) {
        auto *tree = t->findChild<QTreeWidget *>("lessonTree");
        ASSERT_GT(tree->topLevelItemCount(), 0);
        QTreeWidgetItem *c = tree->topLevelItem(0);
        ASSERT_GT(c->childCount(), 0);
        QTreeWidgetItem *l = nullptr;
        for (int i = 0; i < c->childCount(); ++i)
            if (c->child(i)->text(0) == "Animals")
                l = c->child(i);
        ASSERT_NE(l, nullptr);
        course = c->text(0);
        lesson = l->text(0);
        tree->setCurrentItem(l);
        l->setSelected(true);

        // The session: the first word missed once, every other word right.
        whenShown<session::SessionWindow>([&, dm, narrator](session::SessionWindow *s) {
            auto *answer = s->findChild<QLineEdit *>("answerBox");
            auto *next = s->findChild<QPushButton *>("nextWordButton");
            bool missed = false;
            // The loop runs at most 100 times and stops as soon as the window hides or MayClose()
            // is true. The first answer gets an "x" appended and is wrong. Every later answer is
            // the word as the table holds it.
            for (int guard = 0; guard < 100 && s->isVisible() && !s->MayClose(); ++guard) {
                const QString word = dm->lesson.words()->asString("Word");
                answer->setText(missed ? word : word + "x");
                missed = true;
                next->click();
                // When the narrator's last call starts with "Hide", its request is completed so
                // the session can go on.
                if (narrator->calls.last().startsWith("Hide"))
                    narrator->complete(narrator->lastRequest);
            }
        });
        t->findChild<QPushButton *>("practiceButton")->click(); // Practice
    });
    mainWindow.startLesson();

    // What was stored: a result file for Anna and the session summary.
    const int words = dm->lesson.words()->recordCount();
    // The results file is named after the student number, 1, and is expected to hold one record
    // per lesson word. Exactly one of them was missed once, and each of the others was answered
    // right once.
    ASSERT_GE(words, 8);
    data::Table results;
    results.setTableName(root + "/results/1.db");
    results.open();
    EXPECT_EQ(results.recordCount(), words);
    int missedWords = 0;
    for (results.first(); !results.eof(); results.next()) {
        EXPECT_EQ(results.asFloat("Repeat_Flag"), 0) << results.asString("Word").toStdString();
        if (results.asString("Last_Pract_Correct") == "F") {
            ++missedWords;
            EXPECT_EQ(results.asFloat("Pract_Num_Incorrect"), 1);
        } else {
            EXPECT_EQ(results.asFloat("Pract_Num_Correct"), 1);
        }
    }
    EXPECT_EQ(missedWords, 1);

    data::Table summary;
    summary.setTableName(root + "/Testrslt.DB");
    summary.open();
    // One summary record for the session: practice mode, not test mode, every word counted, one
    // wrong, one round, student 1.
    ASSERT_EQ(summary.recordCount(), 1);
    EXPECT_EQ(summary.asString("Practice_Mode"), "T");
    EXPECT_EQ(summary.asString("Test_Mode"), "F");
    EXPECT_EQ(summary.asFloat("Test_Size"), words);
    EXPECT_EQ(summary.asFloat("Last_Pract_Correct"), words - 1);
    EXPECT_EQ(summary.asFloat("Last_Pract_Wrong"), 1);
    EXPECT_EQ(summary.asFloat("Pract_Rounds"), 1);
    EXPECT_EQ(summary.asFloat("Student_Number"), 1);
    EXPECT_EQ(summary.asString("Description"), course + " " + lesson);
    EXPECT_TRUE(messages.texts().contains("You have completed this round of practice."))
        << messages.texts().join("|").toStdString();
    EXPECT_FALSE(lessonTree->isVisible());

    // Anna administers the installation: Test Results shows her session and
    // her words.
    QStringList shownSession;
    int shownWords = 0;
    // Chooses Anna and reads the first session row of the lesson grid, whose column 5 is expected
    // to hold the description and column 1 "F". It then counts the rows of the word grid.
    whenShown<results::ResultsWindow>([&](results::ResultsWindow *viewer) {
        viewer->studentBox()->chooseMatching("Anna Berg");
        QAbstractItemModel *sessions = viewer->lessonGrid()->model();
        for (int c = 0; c < sessions->columnCount(); ++c)
            shownSession << sessions->index(0, c).data().toString();
        shownWords = viewer->wordGrid()->model()->rowCount();
        viewer->reject();
    });
    mainWindow.testResultsButton()->click();
    EXPECT_EQ(shownSession.value(5), course + " " + lesson);
    EXPECT_EQ(shownSession.value(1), "F");
    EXPECT_EQ(shownWords, words);

    // Resets the global startup flag so later tests do not inherit this run's start.
    programValues().startupComplete = false;
}

} // namespace
