// Lesson packages made from and read into installations whose tables live
// on the database server: the package still carries table files, the
// imported word tables go to the server, and a merge that fails is taken
// back there too.
#include "exchangefixture.h"

#include "exchange/lessonexport.h"
#include "exchange/lessonimport.h"
#include "base/error.h"
#include "data/tablelocation.h"

using namespace vordana;
using exchange::LessonImport;
using Outcome = LessonImport::Outcome;

namespace {

// Opens a table by name and lists its Word column. The table can be a file unpacked from the
// package or an installation's table on the server.
QStringList wordsIn(const QString &table)
{
    data::Table t;
    t.setTableName(table);
    t.open();
    QStringList out;
    for (const QStringList &row : t.readAll({"Word"}))
        out << row.at(0);
    return out;
}

// Answers Yes until the question numbered failAt, which fails as a table
// error in the middle of a merge would; 0 never fails.
class Answering final : public Messages {
public:
    // Installs itself as the message handler for its lifetime, so the blocks below limit it to one
    // import each.
    explicit Answering(int failAt) : failAt_(failAt) { Messages::install(this); }
    ~Answering() override { Messages::install(nullptr); }
    QStringList texts;

protected:
    Answer ask(Icon, const QString &text, Buttons buttons) override
    {
        texts << text;
        // Only Yes/No questions are counted, because the count rises only when the first test
        // holds. With failAt 2, the first question gets Yes and the second one throws.
        if (buttons == Buttons::YesNo && ++questions_ == failAt_)
            throw Error("The table LESSONS.DB cannot be written.");
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
    }

private:
    int failAt_;
    int questions_ = 0;
};

class PostgresExchangeTest : public ::testing::Test {
protected:
    PostgresExchangeTest()
    {
        qputenv("XDG_DATA_HOME", dir.file("data").toUtf8());
        const double bee = sender.addCourse("Spelling Bee");
        sender.addLesson(bee, "Week 1", {"necessary", "rhythm"});
        sender.addLesson(bee, "Week 2", {"queue"});
        sender.enter();
        package = exchange::LessonExport(sender.dirs())
                      .exportLessons({{"Spelling Bee", "Week 1", true}, {"Spelling Bee", "Week 2", true}},
                                     dir.file("stick"), {});
    }

    test::TempDir dir;
    test::ScriptedMessages messages;
    test::Installation sender{dir.file("sender"), test::Store::Postgres};
    QString package;
};

TEST_F(PostgresExchangeTest, ThePackageCarriesTableFilesWithTheWords)
{
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    test::TempDir unpacked;
    QStringList names;
    // Entries are written out as files so that wordsIn can open them as tables.
    for (const test::ZipItem &item : test::readZip(package)) {
        names << item.name;
        test::writeBytes(unpacked.file(item.name), item.bytes);
    }
    names.sort();
    // Besides the course and lesson tables, each lesson brings its word table under a folder named
    // after its course.
    EXPECT_EQ(names, QStringList({"ExpCourses.db", "ExpLessons.db", "Spelling Bee/Week 1.db",
                                  "Spelling Bee/Week 2.db"}));
    EXPECT_EQ(wordsIn(unpacked.file("Spelling Bee/Week 1.db")), QStringList({"necessary", "rhythm"}));
    EXPECT_EQ(wordsIn(unpacked.file("Spelling Bee/Week 2.db")), QStringList({"queue"}));
}

TEST_F(PostgresExchangeTest, ImportedWordTablesGoToTheServerAndAFailedMergeIsTakenBackThere)
{
    test::Installation receiver(dir.file("receiver"), test::Store::Postgres);
    const double bee = receiver.addCourse("Spelling Bee");
    // addLesson gives the path of the new word table, which wordsIn opens later.
    const QString ownWeek2 = receiver.addLesson(bee, "Week 2", {"old"});
    const QString week1 = receiver.root() + "lessons/Spelling Bee/Week 1.db";
    const QStringList courseFields = {"Course_Number", "Course_Name"};
    const QStringList lessonFields = {"Course_Number", "Lesson_Title", "Lesson_Fname"};
    // Taken before the failing import, to show afterwards that both tables are back as they were.
    const auto courses = receiver.records("Courses.DB", courseFields);
    const auto lessons = receiver.records("LESSONS.DB", lessonFields);

    {
        // Yes to the course, then a failure at the lesson's question.
        Answering failing(2);
        // The receiver has no Week 1, so the lesson question can only be the one for Week 2. That
        // question comes after the Week 1 word table was copied.
        EXPECT_EQ(LessonImport(receiver.dirs()).importPackage(package, {}), Outcome::Failed);
    }
    EXPECT_EQ(receiver.records("Courses.DB", courseFields), courses);
    EXPECT_EQ(receiver.records("LESSONS.DB", lessonFields), lessons);
    EXPECT_FALSE(data::tableExists(QString(), week1)) << "the word table copied before the failure is gone";
    // The school's own Week 2 keeps its word.
    EXPECT_EQ(wordsIn(ownWeek2), QStringList{"old"});

    {
        // With failAt 0 the count, which starts at 1, never matches, so every question gets Yes.
        Answering yes(0);
        EXPECT_EQ(LessonImport(receiver.dirs()).importPackage(package, {}), Outcome::Imported);
    }
    EXPECT_EQ(wordsIn(week1), QStringList({"necessary", "rhythm"}));
    EXPECT_EQ(wordsIn(ownWeek2), QStringList{"queue"}) << "Yes replaced the school's own Week 2";
    // locateTable finds the imported word table on the server.
    EXPECT_TRUE(data::locateTable(QString(), week1).onServer());
    EXPECT_FALSE(QFileInfo::exists(week1)) << "no word table file is left in the installation";
}

} // namespace
