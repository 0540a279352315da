// A lesson exported by one school and imported by another is practised
// there through the lesson tree and the session window.
#include "exchangefixture.h"

#include "assistant/speakingcharacter.h"
#include "data/sharedtables.h"
#include "ui/messageconfirmations.h"
#include "exchange/lessonexport.h"
#include "exchange/lessonimport.h"
#include "results/resultstables.h"
#include "session/lessontree.h"
#include "session/sessionwindow.h"
#include "support/recordingagent.h"
#include "support/silentplayer.h"
#include "support/whenshown.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace vordana;
using vordana::test::whenShown;

namespace {

// Exports a three-word lesson from one installation and imports it into another that already has a
// course and a student. The lesson is then practised there with every answer typed correctly.
TEST(ImportedLesson, IsPractisedInTheReceivingSchool)
{
    test::TempDir dir;
    qputenv("XDG_DATA_HOME", dir.file("data").toUtf8());
    test::ScriptedMessages messages;
    test::Installation sender(dir.file("sender"));
    sender.addLesson(sender.addCourse("Spelling Bee"), "Week 1", {"necessary", "rhythm", "queue"});
    const QString package = exchange::LessonExport(sender.dirs())
                                .exportLessons({{"Spelling Bee", "Week 1", true}}, dir.file("stick"), {});

    test::Installation receiver(dir.file("receiver"));
    // The receiver has a course of its own, so the import adds to tables that already hold
    // records.
    receiver.addLesson(receiver.addCourse("Local"), "Mine", {"own"});
    {
        data::Table students;
        receiver.open(students, "Students.DB");
        students.append();
        students.setString("Login_Name", "Anna");
        // The results are later read from results/1.db, which is the file this field names for
        // Anna.
        students.setString("Result_Fname", "1.db");
        students.post();
    }
    receiver.enter();
    ASSERT_EQ(exchange::LessonImport(receiver.dirs()).importPackage(package, {}),
              exchange::LessonImport::Outcome::Imported);

    // The receiving school's program, with Anna logged in.
    programValues().startupComplete = true;
    data::SharedTables dm(ui::messageConfirmations());
    test::openSharedTables(dm);
    // Locating Anna moves the student table the windows below are given onto her record.
    ASSERT_TRUE(dm.student.student()->locate({"Login_Name"}, {"Anna"}));
    assistant::SpeakingCharacter speakingCharacter(std::make_unique<test::RecordingAgent>());
    results::ResultsTables results;
    auto narratorAgent = std::make_unique<test::RecordingAgent>();
    // A raw pointer is kept before ownership moves into the session window. It stays valid while
    // sessionWindow lives, which is the whole test.
    test::RecordingAgent *narrator = narratorAgent.get();
    session::SessionWindow sessionWindow(dm.lesson, dm.student, dm.phrases, speakingCharacter, std::move(narratorAgent), std::make_unique<test::SilentPlayer>());
    session::LessonTreeWindow lessonTree(dm.lesson, dm.accounts, dm.student, results, sessionWindow, speakingCharacter);

    whenShown<session::LessonTreeWindow>([&](session::LessonTreeWindow *t) {
        auto *tree = t->findChild<QTreeWidget *>("lessonTree");
        QTreeWidgetItem *lesson = nullptr;
        // The imported course is the only Spelling Bee in the receiver, and it must hold exactly
        // the one imported lesson.
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->text(0) == "Spelling Bee" && tree->topLevelItem(i)->childCount() == 1)
                lesson = tree->topLevelItem(i)->child(0);
        ASSERT_NE(lesson, nullptr) << "the imported course and lesson are listed";
        EXPECT_EQ(lesson->text(0), "Week 1");
        tree->setCurrentItem(lesson);
        whenShown<session::SessionWindow>([&](session::SessionWindow *s) {
            auto *answer = s->findChild<QLineEdit *>("answerBox");
            auto *next = s->findChild<QPushButton *>("nextWordButton");
            // Each pass types the word the lesson's word table is on and moves to the next word.
            // The guard of 20 ends the loop even if the window never becomes closable.
            for (int guard = 0; guard < 20 && s->isVisible() && !s->MayClose(); ++guard) {
                answer->setText(dm.lesson.words()->asString("Word"));
                next->click();
                // A request whose last call starts with Hide is completed here, so the recording
                // narrator does not leave it open.
                if (!narrator->calls.isEmpty() && narrator->calls.last().startsWith("Hide"))
                    narrator->complete(narrator->lastRequest);
            }
        });
        // Practice opens the session window, whose callback was registered just above.
        t->findChild<QPushButton *>("practiceButton")->click(); // Practice
    });
    lessonTree.exec();

    data::Table answers;
    receiver.open(answers, "results/1.db");
    QStringList words;
    for (answers.first(); !answers.eof(); answers.next()) {
        words << answers.asString("Word");
        // Every answer was typed from the word itself, so each one must be marked correct.
        EXPECT_EQ(answers.asString("Last_Pract_Correct"), "T");
    }
    // The words are sorted so the check does not depend on the order in which they were practised.
    words.sort();
    EXPECT_EQ(words, QStringList({"necessary", "queue", "rhythm"}));
    programValues().startupComplete = false;
}

} // namespace
