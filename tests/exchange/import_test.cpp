// Lesson packages read into a second installation: fresh numbers, byte
// copies of the word tables, the overwrite questions, packages that are
// refused without a trace, and a merge that fails at any step taken back
// across every table and file it touched.
#include "exchangefixture.h"

#include "exchange/lessonexport.h"
#include "exchange/lessonimport.h"
#include "exchange/packagefiles.h"
#include "base/error.h"
#include "support/failingwrites.h"

using namespace vordana;
using exchange::LessonImport;
using Answer = Messages::Answer;
using Outcome = LessonImport::Outcome;

namespace {

// The course fields compared after an import; Course_Comment is not among them.
const QStringList courseFields = {"Course_Number", "Course_Name", "Course_Author_Name", "Course_Path"};
const QStringList lessonFields = {"Course_Number", "Lesson_Number", "Lesson_Title", "Lesson_Fname"};

class ImportTest : public ::testing::Test {
protected:
    // The sender exports both lessons of "Spelling Bee", and Week 1 has a memo. The package goes
    // to "stick" inside the temporary folder.
    ImportTest()
    {
        qputenv("XDG_DATA_HOME", dir.file("data").toUtf8());
        const double bee = sender.addCourse("Spelling Bee", {{"Course_Author_Name", "Ms Lind"}});
        week1 = sender.addLesson(bee, "Week 1", {"necessary", "rhythm"});
        week2 = sender.addLesson(bee, "Week 2", {"queue"});
        test::writeBytes(exchange::withExtension(week1, ".MB"), "memo of week 1");
        package = exchange::LessonExport(sender.dirs())
                      .exportLessons({{"Spelling Bee", "Week 1", true}, {"Spelling Bee", "Week 2", true}},
                                     dir.file("stick"), {});
        // The receiving school has a course and a lesson of its own, so
        // its numbers differ from the sender's.
        receiver.addLesson(receiver.addCourse("Local"), "Mine", {"own"});
        // Drops what the export reported, so each test sees only the messages of its own import.
        messages.clear();
    }

    // The optional callback reports the free disk space for a path. The refusal tests use it to
    // report a fixed number of bytes.
    Outcome import(const QString &file, LessonImport::FreeSpace freeSpace = {})
    {
        return LessonImport(receiver.dirs(), std::move(freeSpace)).importPackage(file, {});
    }

    test::TempDir dir;
    test::Installation sender{dir.file("sender")};
    test::Installation receiver{dir.file("receiver")};
    test::ScriptedMessages messages;
    QString week1, week2, package;
};

TEST_F(ImportTest, ARoundTripGivesNewNumbersAndByteCopies)
{
    ASSERT_EQ(import(package), Outcome::Imported);

    // The only message is the creation of the new course folder, which is reported with a trailing
    // slash.
    EXPECT_EQ(messages.texts(), QStringList({"Created Directory:" + receiver.root() + "lessons/Spelling Bee/"}));
    using Row = QMap<QString, QString>;
    // The imported course gets number 2, after the receiver's own "Local", and brings its author
    // along.
    EXPECT_EQ(receiver.records("Courses.DB", courseFields),
              (QList<Row>{{{"Course_Number", "1"}, {"Course_Name", "Local"}, {"Course_Author_Name", ""},
                           {"Course_Path", "Local"}},
                          {{"Course_Number", "2"}, {"Course_Name", "Spelling Bee"}, {"Course_Author_Name", "Ms Lind"},
                           {"Course_Path", "Spelling Bee"}}}));
    // The lessons continue the receiver's numbering: Mine is 1, so Week 1 and Week 2 get 2 and 3.
    EXPECT_EQ(receiver.records("LESSONS.DB", lessonFields),
              (QList<Row>{{{"Course_Number", "1"}, {"Lesson_Number", "1"}, {"Lesson_Title", "Mine"},
                           {"Lesson_Fname", "Mine.db"}},
                          {{"Course_Number", "2"}, {"Lesson_Number", "2"}, {"Lesson_Title", "Week 1"},
                           {"Lesson_Fname", "Week 1.db"}},
                          {{"Course_Number", "2"}, {"Lesson_Number", "3"}, {"Lesson_Title", "Week 2"},
                           {"Lesson_Fname", "Week 2.db"}}}));
    EXPECT_EQ(test::readBytes(receiver.file("lessons/Spelling Bee/Week 1.db")), test::readBytes(week1));
    EXPECT_EQ(test::readBytes(receiver.file("lessons/Spelling Bee/Week 2.db")), test::readBytes(week2));
    // The memo arrives with a lower-case ".mb" extension next to its word table.
    EXPECT_EQ(test::readBytes(receiver.root() + "lessons/Spelling Bee/Week 1.mb"), "memo of week 1");
    EXPECT_FALSE(QFileInfo::exists(receiver.root() + "lessons/Spelling Bee/Week 2.mb")) << "no memo, no copy";
    EXPECT_TRUE(QFileInfo::exists(receiver.dirs().importFiles + "ExpCourses.db"))
        << "the import folder keeps the unpacked package";
    // A listing of hidden entries at the installation root must be empty, so no dot-named folder
    // is left behind.
    EXPECT_EQ(QDir(receiver.root()).entryList({".*"}, QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList()) << "no staging folder stays behind";
}

TEST_F(ImportTest, TheOverwriteQuestionsAnsweredBothWays)
{
    // Runs once for each answer, each time with a fresh school so that the runs do not share any
    // state.
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
        test::TempDir other;
        test::Installation school(other.file("school"));
        const double bee = school.addCourse("Spelling Bee", {{"Course_Author_Name", "Mr Old"}});
        {
            // The school keeps this course's lessons in a folder of another name.
            data::Table t;
            school.open(t, "Courses.DB");
            ASSERT_TRUE(t.locate({"Course_Number"}, {bee}));
            t.edit();
            // The course folder differs from the package's "Spelling Bee". A Yes answer must
            // switch it, and a No answer must keep it.
            t.setString("Course_Path", "Bee Words");
            t.post();
        }
        // The school's own Week 1 carries Lesson_Dictator "own", so an overwrite shows as that
        // field turning empty.
        const QString ownWeek1 = school.addLesson(bee, "Week 1", {"old"}, {{"Lesson_Dictator", "own"}});
        const QByteArray ownWords = test::readBytes(ownWeek1);
        messages.clear();
        // Two answers are queued: the first is for the course question, the second for the Week 1
        // question.
        messages.answerNext(answer);
        messages.answerNext(answer);

        ASSERT_EQ(LessonImport(school.dirs()).importPackage(package, {}), Outcome::Imported);

        ASSERT_GE(messages.shown().size(), 2);
        EXPECT_EQ(messages.shown()[0].text, "Course already Exists:Spelling Bee Overwrite?");
        EXPECT_EQ(messages.shown()[1].text, "Lesson already Exists:Week 1 Overwrite?");
        for (int i : {0, 1}) {
            EXPECT_EQ(messages.shown()[i].icon, Messages::Icon::Error);
            EXPECT_EQ(messages.shown()[i].buttons, Messages::Buttons::YesNo);
        }
        const bool yes = answer == Answer::Yes;
        // On Yes, Course_Path and the author come from the package; on No, the school's values
        // stay.
        const QString folder = yes ? "Spelling Bee" : "Bee Words";
        using Row = QMap<QString, QString>;
        EXPECT_EQ(school.records("Courses.DB", courseFields),
                  (QList<Row>{{{"Course_Number", "1"}, {"Course_Name", "Spelling Bee"},
                               {"Course_Author_Name", yes ? "Ms Lind" : "Mr Old"}, {"Course_Path", folder}}}));
        EXPECT_EQ(school.records("LESSONS.DB", {"Course_Number", "Lesson_Number", "Lesson_Title", "Lesson_Dictator"}),
                  (QList<Row>{{{"Course_Number", "1"}, {"Lesson_Number", "1"}, {"Lesson_Title", "Week 1"},
                               {"Lesson_Dictator", yes ? "" : "own"}},
                              {{"Course_Number", "1"}, {"Lesson_Number", "2"}, {"Lesson_Title", "Week 2"},
                               {"Lesson_Dictator", ""}}}))
            << "the new lesson goes into the existing course either way";
        // Even on Yes, the school's file under "Bee Words" is untouched, because the package's
        // copy goes to the "Spelling Bee" folder.
        EXPECT_EQ(test::readBytes(ownWeek1), ownWords) << "the school's own file stays as it was";
        // Week 2 is new, so its word table lands in whichever folder the course ends up with.
        EXPECT_EQ(test::readBytes(school.file("lessons/" + folder + "/Week 2.db")), test::readBytes(week2));
        if (yes) {
            EXPECT_EQ(test::readBytes(school.file("lessons/Spelling Bee/Week 1.db")), test::readBytes(week1));
        }
    }
}

TEST_F(ImportTest, ANewLessonNeverReplacesTheWordTableOfAnotherLesson)
{
    // The receiving school's "Week 1" and a package lesson of another title
    // whose word table has the same name.
    const double bee = receiver.addCourse("Spelling Bee");
    const QString own = receiver.addLesson(bee, "Week 1", {"mine"});
    const QByteArray ownWords = test::readBytes(own);
    // Rewrites ExpLessons.db so that the lesson first titled "Week 1" becomes "Week 1?" while it
    // still names "Week 1.db". It then no longer matches the school's lesson by title, but its
    // file would land on that lesson's file.
    QList<test::ZipItem> items = test::readZip(package);
    for (test::ZipItem &item : items)
        if (item.name == "ExpLessons.db") {
            test::TempDir scratch;
            test::writeBytes(scratch.file("t.db"), item.bytes);
            data::Table t;
            t.setTableName(scratch.file("t.db"));
            t.open();
            ASSERT_TRUE(t.locate({"Lesson_Title"}, {"Week 1"}));
            t.edit();
            t.setString("Lesson_Title", "Week 1?");
            t.post();
            t.close();
            item.bytes = test::readBytes(scratch.file("t.db"));
        }
    const QString file = dir.file("same file name.VDZ");
    test::writeZip(file, items);
    // Only the course question is expected, since neither lesson title matches one the receiver
    // already has.
    messages.answerNext(Answer::No); // keep the course

    ASSERT_EQ(import(file), Outcome::Imported);

    EXPECT_EQ(test::readBytes(own), ownWords) << "the school's lesson keeps its words";
    using Row = QMap<QString, QString>;
    // mid(1) skips the receiver's "Mine". The colliding file name gets " 2" before its extension,
    // while the school's Week 1 keeps "Week 1.db".
    EXPECT_EQ(receiver.records("LESSONS.DB", {"Lesson_Title", "Lesson_Fname"}).mid(1),
              (QList<Row>{{{"Lesson_Title", "Week 1"}, {"Lesson_Fname", "Week 1.db"}},
                          {{"Lesson_Title", "Week 1?"}, {"Lesson_Fname", "Week 1 2.db"}},
                          {{"Lesson_Title", "Week 2"}, {"Lesson_Fname", "Week 2.db"}}}));
    // The file under the new name holds the sender's Week 1 words.
    EXPECT_EQ(test::readBytes(receiver.file("lessons/Spelling Bee/Week 1 2.db")), test::readBytes(week1));
}

TEST_F(ImportTest, TheSamePackageTwiceAsksAboutEverything)
{
    ASSERT_EQ(import(package), Outcome::Imported);
    messages.clear();
    // Three No answers: one for the course, then one each for Week 1 and Week 2, which the first
    // import already stored.
    for (int i = 0; i < 3; ++i)
        messages.answerNext(Answer::No);
    ASSERT_EQ(import(package), Outcome::Imported);
    EXPECT_EQ(messages.texts(), QStringList({"Course already Exists:Spelling Bee Overwrite?",
                                             "Lesson already Exists:Week 1 Overwrite?",
                                             "Lesson already Exists:Week 2 Overwrite?"}));
    // Answering No to both lessons adds no records: Mine and the two lessons from the first import
    // make three.
    EXPECT_EQ(receiver.records("LESSONS.DB", lessonFields).size(), 3);
}

TEST_F(ImportTest, AWordTableMissingFromThePackageIsReportedAndTheLessonStillStored)
{
    QList<test::ZipItem> items = test::readZip(package);
    // Drops Week 2's word table from the package, while ExpLessons.db still lists the lesson.
    items.removeIf([](const test::ZipItem &i) { return i.name == "Spelling Bee/Week 2.db"; });
    const QString file = dir.file("without week 2.VDZ");
    test::writeZip(file, items);

    ASSERT_EQ(import(file), Outcome::Imported);
    EXPECT_EQ(messages.texts().last(), "Error Copying File:" + receiver.root() + "lessons/Spelling Bee/Week 2.db");
    // The record is still stored, so Mine and both package lessons make three.
    EXPECT_EQ(receiver.records("LESSONS.DB", lessonFields).size(), 3);
}

TEST_F(ImportTest, AMissingFileIsReportedAndNothingHappens)
{
    const auto before = test::fingerprint(receiver.root());
    EXPECT_EQ(import(dir.file("stick/none.VDZ")), Outcome::FileMissing);
    EXPECT_EQ(messages.texts(), QStringList({"Unable to access import file."}));
    // A missing package is reported with the Information icon, unlike the refused packages, which
    // use Error.
    EXPECT_EQ(messages.shown()[0].icon, Messages::Icon::Information);
    EXPECT_EQ(test::fingerprint(receiver.root()), before);
}

// A table file of the package changed by hand.
QByteArray editedTable(const QList<test::ZipItem> &items, const QString &name,
                       const std::function<void(data::Table &)> &edit)
{
    test::TempDir scratch;
    for (const test::ZipItem &item : items)
        if (item.name == name)
            test::writeBytes(scratch.file("t.db"), item.bytes);
    data::Table t;
    t.setTableName(scratch.file("t.db"));
    t.open();
    // Only the first record is edited. In the sender's tables that is "Spelling Bee" and "Week 1",
    // which the expected messages name.
    t.first();
    t.edit();
    edit(t);
    t.post();
    t.close();
    return test::readBytes(scratch.file("t.db"));
}

QList<test::ZipItem> replaced(QList<test::ZipItem> items, const test::ZipItem &with)
{
    // Works on a copy and replaces every entry whose name matches; if none matches, the list comes
    // back unchanged.
    for (test::ZipItem &item : items)
        if (item.name == with.name)
            item = with;
    return items;
}

TEST_F(ImportTest, AHostilePackageLeavesTheInstallationUntouched)
{
    const QList<test::ZipItem> good = test::readZip(package);
    QByteArray packageBytes = test::readBytes(package);
    struct Case {
        const char *what;
        std::function<void(const QString &file)> make;
        const char *says;
        // 2^40 bytes of free space, so only the last case, which sets 100, can fail on space.
        qint64 freeBytes = 1LL << 40;
    };
    // Turns a list of entries into a maker that writes them as a ZIP to the given file.
    const auto zipOf = [](const QList<test::ZipItem> &items) {
        return [items](const QString &file) { test::writeZip(file, items); };
    };
    // Each case builds one bad package and gives a phrase that the single refusal message must
    // contain. The link case replaces Week 1's word table with a link entry pointing at
    // "/etc/passwd".
    const QList<Case> cases = {
        {"a zip-slip entry", zipOf(good + QList<test::ZipItem>{{"Spelling Bee/../../../escaped.db", "x"}}), "\"Spelling Bee/../../../escaped.db\", which cannot be unpacked safely: it climbs out"},
        {"an absolute path", zipOf(good + QList<test::ZipItem>{{"/tmp/vordana-absolute.db", "x"}}), "it is an absolute path"},
        {"a back-slashed climb", zipOf(good + QList<test::ZipItem>{{"..\\escaped.db", "x"}}), "it climbs out of its folder"},
        {"a device name", zipOf(good + QList<test::ZipItem>{{"Spelling Bee/aux.db", "x"}}), "it names a device"},
        {"'..' in Course_Path",
         zipOf(replaced(good, {"ExpCourses.db", editedTable(good, "ExpCourses.db", [](data::Table &t) {
                                   t.setString("Course_Path", "..");
                               })})), "names the folder \"..\" for \"Spelling Bee\""},
        {"a climbing Lesson_Fname",
         zipOf(replaced(good, {"ExpLessons.db", editedTable(good, "ExpLessons.db", [](data::Table &t) {
                                   t.setString("Lesson_Fname", "../../config.DB");
                               })})), "names the file \"../../config.DB\" for \"Week 1\""},
        {"a symbolic link entry",
         zipOf(replaced(good, {"Spelling Bee/Week 1.db", "/etc/passwd", ZIP_CM_DEFLATE, true})), "it is a link or a special file"},
        {"a .db that is not a table", zipOf(replaced(good, {"ExpLessons.db", "this is not a table at all"})), "holds ExpLessons.db, which is not a table of this program"},
        {"a word table that is not a table", zipOf(replaced(good, {"Spelling Bee/Week 2.db", "garbage"})), "holds Spelling Bee/Week 2.db, which is not a table of this program"},
        {"no course table",
         zipOf([&good] {
             // The package without ExpCourses.db, everything else unchanged.
             QList<test::ZipItem> items = good;
             items.removeIf([](const test::ZipItem &i) { return i.name == "ExpCourses.db"; });
             return items;
         }()), "holds no course table (ExpCourses.db)"},
        {"a truncated ZIP",
         [packageBytes](const QString &file) { test::writeBytes(file, packageBytes.left(packageBytes.size() / 2)); }, "is not a lesson package, or it is damaged"},
        {"a file that is no ZIP", [](const QString &file) { test::writeBytes(file, "Dear teacher, ..."); }, "is not a lesson package, or it is damaged"},
        {"too large for the free space", [this](const QString &file) { QFile::copy(package, file); }, "of free disk space to be imported, but only 100 bytes are free", 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The package lies outside the receiver's root, so writing it does not show up in the
        // fingerprint.
        test::TempDir outside;
        const QString file = outside.file("vdnExport.VDZ");
        c.make(file);
        // A previously unpacked package sits in the import folder before the fingerprint is taken,
        // so a refusal must leave it in place too.
        test::writeBytes(receiver.dirs().importFiles + "earlier/ExpCourses.db", "the last package");
        const auto before = test::fingerprint(receiver.root());
        messages.clear();

        // Reports the case's free bytes for any path.
        EXPECT_EQ(import(file, [&c](const QString &) { return c.freeBytes; }), Outcome::Refused);

        EXPECT_EQ(test::fingerprint(receiver.root()), before);
        // Exactly one message, with the Error icon: the refusal is the only thing shown.
        ASSERT_EQ(messages.shown().size(), 1) << messages.texts().join('|').toStdString();
        EXPECT_EQ(messages.shown()[0].icon, Messages::Icon::Error);
        EXPECT_TRUE(messages.texts()[0].contains(c.says)) << messages.texts()[0].toStdString();
        EXPECT_TRUE(messages.texts()[0].contains("Nothing was imported.")) << messages.texts()[0].toStdString();
        // Neither the zip-slip target nor the absolute path may have been created anywhere.
        EXPECT_FALSE(QFileInfo::exists(dir.file("escaped.db")));
        EXPECT_FALSE(QFileInfo::exists("/tmp/vordana-absolute.db"));
    }
}

// Declared sizes are checked before anything is written, in arithmetic that
// cannot wrap: entries declaring 2^61 bytes each, whose doubled sum passes
// the largest number, are refused like an entry past a sane size.
TEST_F(ImportTest, DeclaredSizesThatWouldWrapOrPassTheLimitAreRefused)
{
    // The package's real entries, each declaring its actual size.
    QList<test::DeclaredItem> good;
    for (const test::ZipItem &item : test::readZip(package))
        good << test::DeclaredItem{item.name, item.bytes};
    // Three entries declare 2^61 bytes each, about 6.9e18 in total and still below 2^63. Doubled,
    // that is 6·2^61, about 1.38e19, which passes the largest signed 64-bit value. The second set
    // is a single entry declaring 2^40.
    const QList<test::DeclaredItem> wrapping = {{"Spelling Bee/a.db", "a", 1LL << 61},
                                                {"Spelling Bee/b.db", "b", 1LL << 61},
                                                {"Spelling Bee/c.db", "c", 1LL << 61},
                                                {"Spelling Bee/d.db", "d", 1LL << 30}};
    for (const QList<test::DeclaredItem> &extra :
         {wrapping, QList<test::DeclaredItem>{{"Spelling Bee/huge.db", "h", 1LL << 40}}}) {
        test::TempDir outside;
        const QString file = outside.file("vdnExport.VDZ");
        test::writeDeclaredZip(file, good + extra);
        const auto before = test::fingerprint(receiver.root());
        messages.clear();
        // Free space is reported as 100 MiB (104,857,600 bytes), far below either set.
        EXPECT_EQ(import(file, [](const QString &) { return qint64(100) << 20; }), Outcome::Refused);
        EXPECT_EQ(test::fingerprint(receiver.root()), before);
        ASSERT_EQ(messages.texts().size(), 1);
        // The message names the declared size of the first extra entry: 2^61 in the first run,
        // 2^40 in the second.
        EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("which cannot be unpacked safely: it declares ") +
                                                 QString::number(extra.first().declared) + " bytes, more than the "))
            << messages.texts()[0].toStdString();
    }
}

// Only what an imported lesson uses is unpacked and kept: other entries
// never reach the import folder, nor the trash when the next import clears it.
TEST_F(ImportTest, EntriesNoLessonUsesAreNotKept)
{
    QList<test::ZipItem> items = test::readZip(package);
    // One word table that no lesson names (300,000 bytes) and a 2,000,000-byte file of zeros
    // outside any course folder.
    items << test::ZipItem{"Spelling Bee/Week 9.db", QByteArray(300000, 'u')}
          << test::ZipItem{"padding/zeros.bin", QByteArray(2000000, '\0')};
    const QString file = dir.file("padded.VDZ");
    test::writeZip(file, items);
    ASSERT_EQ(import(file), Outcome::Imported);
    // The second import clears the import folder left by the first, so the unused entries would
    // show up there or in the trash if they had been kept.
    ASSERT_EQ(import(file), Outcome::Imported);
    // The data folder is searched too, because it holds any trash that XDG_DATA_HOME leads to.
    for (const QString &where : {receiver.root(), dir.file("data")}) {
        QDirIterator it(where, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString found = it.next();
            EXPECT_FALSE(found.endsWith("Week 9.db") || found.endsWith("zeros.bin")) << found.toStdString();
        }
    }
    EXPECT_TRUE(QFile::exists(receiver.dirs().importFiles + "Spelling Bee/Week 2.db"));
}

// Answers the first question Yes and fails at the second, as a table error
// in the middle of a merge would.
class FailingAtSecondQuestion final : public Messages {
public:
    // Installs itself as the message handler for its lifetime; the destructor removes it.
    FailingAtSecondQuestion() { Messages::install(this); }
    ~FailingAtSecondQuestion() override { Messages::install(nullptr); }
    QStringList texts;

protected:
    // Records every text, the final Ok message included. Only Yes/No questions are counted, and
    // the second one throws. Ok buttons get Ok, and the other questions get Yes.
    Answer ask(Icon, const QString &text, Buttons buttons) override
    {
        texts << text;
        if (buttons == Buttons::YesNo && ++questions_ == 2)
            throw Error("The table LESSONS.DB cannot be written.");
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
    }

private:
    int questions_ = 0;
};

TEST_F(ImportTest, AMergeThatFailsHalfWayIsTakenBack)
{
    // With its own "Spelling Bee" and "Week 2", the receiver is asked about the course first and
    // Week 2 second. Week 1 is new and raises no question, so its word table may already be copied
    // when the throw comes.
    const double bee = receiver.addCourse("Spelling Bee", {{"Course_Author_Name", "Mr Old"}});
    const QString ownWeek1 = receiver.addLesson(bee, "Week 2", {"old"});
    // Snapshots taken before the failing handler is installed, to compare against after the
    // failure.
    const auto courses = receiver.records("Courses.DB", courseFields);
    const auto lessons = receiver.records("LESSONS.DB", lessonFields);
    const auto lessonFiles = test::fingerprint(receiver.root() + "lessons");
    FailingAtSecondQuestion failing;

    EXPECT_EQ(import(package), Outcome::Failed);

    EXPECT_EQ(failing.texts.value(0), "Course already Exists:Spelling Bee Overwrite?");
    EXPECT_EQ(failing.texts.value(1), "Lesson already Exists:Week 2 Overwrite?");
    EXPECT_TRUE(failing.texts.last().startsWith("The import stopped: The table LESSONS.DB cannot be written."))
        << failing.texts.last().toStdString();
    EXPECT_EQ(receiver.records("Courses.DB", courseFields), courses) << "the overwritten course is restored";
    EXPECT_EQ(receiver.records("LESSONS.DB", lessonFields), lessons) << "the added lesson is gone";
    EXPECT_EQ(test::fingerprint(receiver.root() + "lessons"), lessonFiles) << "Week 1's word table is gone";
}

// Every field of every record of an installation table.
QList<QMap<QString, QString>> everything(const test::Installation &school, const data::TableDef &def)
{
    // Every field name of the definition, so the comparison misses no column.
    QStringList fields;
    for (const data::FieldDef &f : def.fields)
        fields << f.name;
    return school.records(def.fileName, fields);
}

// The files of an installation with a hash of each, its own tables and
// the import folder left out (the tables are compared record by record, and
// the import folder keeps the last package).
QStringList filesOf(const test::Installation &school)
{
    QStringList out;
    const auto all = test::fingerprint(school.root());
    // Leaves out files at the root ending in ".DB" in any case, such as "Courses.DB", and anything
    // under "ImportFiles". A file such as "lessons/Local/Mine.db" stays, with the first 12 hex
    // characters of its hash.
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        if (!(!it.key().contains('/') && it.key().endsWith(".DB", Qt::CaseInsensitive)) &&
            !it.key().startsWith("ImportFiles"))
            out << it.key() + ' ' + QString::fromLatin1(it.value().toHex().left(12));
    return out;
}

TEST_F(ImportTest, AFailureAtAnyStepLeavesEveryTableAndFileAsBefore)
{
    struct Case {
        const char *step;
        bool courseExists; // the school has "Spelling Bee" with a "Week 2" of its own
        std::function<void(test::Installation &, test::FailingWrites &)> inject;
        const char *says;
    };
    // Each case puts an obstacle at one step of the merge, then checks that the text of the stop
    // message contains `says`.
    const QList<Case> cases = {
        {"the copy of Courses.DB kept aside", true,
         [](test::Installation &, test::FailingWrites &f) { f.fail("/before-Courses.DB"); }, "cannot be written"},
        {"Courses.DB at its commit", true,
         [](test::Installation &s, test::FailingWrites &f) { f.fail(s.root() + "Courses.DB"); }, "disk I/O error"},
        {"LESSONS.DB at its commit", true,
         [](test::Installation &s, test::FailingWrites &f) { f.fail(s.root() + "LESSONS.DB"); }, "disk I/O error"},
        {"the course folder", false,
         [](test::Installation &s, test::FailingWrites &) {
             // A plain file where the new course folder must be created. The school has no
             // "Spelling Bee" here, so the import has to create that folder.
             test::writeBytes(s.root() + "lessons/Spelling Bee", "a file where the folder goes");
         },
         "Spelling Bee"},
        {"a new word table", true,
         [](test::Installation &s, test::FailingWrites &) { QDir().mkpath(s.root() + "lessons/Spelling Bee/Week 1.db/x"); },
         "Week 1.db"},
        {"the memo file after its word table", true,
         [](test::Installation &s, test::FailingWrites &) { QDir().mkpath(s.root() + "lessons/Spelling Bee/Week 1.mb/x"); },
         "Week 1.mb"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        test::TempDir other;
        test::Installation school(other.file("school"));
        school.addLesson(school.addCourse("Local"), "Mine", {"own"});
        if (c.courseExists) {
            const double bee = school.addCourse("Spelling Bee", {{"Course_Author_Name", "Mr Old"}});
            school.addLesson(bee, "Week 2", {"old"});
        }
        test::FailingWrites failing;
        // The obstacles are put in place before the snapshots, so they count as part of the state
        // to be restored.
        c.inject(school, failing);
        const auto courses = everything(school, data::tables::courses());
        const auto lessons = everything(school, data::tables::lessons());
        const auto files = filesOf(school);
        messages.clear(); // every question is answered Yes

        EXPECT_EQ(LessonImport(school.dirs()).importPackage(package, {}), Outcome::Failed);

        // Writes work again before the tables and files are read back, so the comparison itself
        // does not fail.
        failing.heal();
        EXPECT_EQ(everything(school, data::tables::courses()), courses);
        EXPECT_EQ(everything(school, data::tables::lessons()), lessons);
        EXPECT_EQ(filesOf(school), files);
        ASSERT_FALSE(messages.texts().isEmpty());
        const QString last = messages.texts().last();
        // The final message names the cause and ends by saying the tables and files are as before
        // and the package can be imported again.
        EXPECT_TRUE(last.startsWith("The import stopped: ") && last.contains(c.says) &&
                    last.endsWith("are as they were before. Mend the cause and import the package again."))
            << last.toStdString();
    }
}

} // namespace
