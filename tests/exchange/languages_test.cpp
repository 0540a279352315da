// A lesson's language in packages, both ways: a package made here keeps the
// layout an installation without languages reads, and such an
// installation's package imports here as English.
#include "exchange/lessonexport.h"
#include "exchange/lessonimport.h"
#include "exchangefixture.h"

using namespace vordana;
using exchange::LessonExport;
using exchange::LessonImport;
using Row = QMap<QString, QString>;

namespace {

// The lesson layout of packages made before lessons had a language.
data::TableDef olderLessonLayout()
{
    data::TableDef older = data::tables::expLessons();
    older.fields.removeIf([](const data::FieldDef &f) { return f.name == QLatin1String("Language"); });
    return older;
}

class PackageLanguageTest : public ::testing::Test {
protected:
    PackageLanguageTest()
    {
        qputenv("XDG_DATA_HOME", dir.file("data").toUtf8());
        const double words = sender.addCourse("Palabras");
        sender.addLesson(words, "Semana 1", {"niño", "año"}, {{"Language", "es"}});
        sender.addLesson(words, "Week 1", {"cat"});
        package = LessonExport(sender.dirs())
                      .exportLessons({{"Palabras", "Semana 1", true}, {"Palabras", "Week 1", true}},
                                     dir.file("stick"), {});
        messages.clear();
    }

    // The package's entries with its lesson table rewritten by fill.
    QString repacked(const QString &name, const data::TableDef &layout,
                     const std::function<void(data::Table &from, data::Table &to)> &fill)
    {
        test::TempDir work;
        QList<test::ZipItem> items = test::readZip(package);
        for (test::ZipItem &item : items) {
            if (item.name != "ExpLessons.db")
                continue;
            test::writeBytes(work.file("new.db"), item.bytes);
            data::Table from, to;
            from.setTableName(work.file("new.db"));
            from.open();
            to.setTableName(work.file("old.db"));
            to.createTable(layout);
            to.open();
            for (from.first(); !from.eof(); from.next()) {
                to.append();
                fill(from, to);
                to.post();
            }
            to.close();
            from.close();
            item.bytes = test::readBytes(work.file("old.db"));
        }
        const QString out = dir.file(name);
        test::writeZip(out, items);
        return out;
    }

    test::TempDir dir;
    test::Installation sender{dir.file("sender")};
    test::Installation receiver{dir.file("receiver")};
    test::ScriptedMessages messages;
    QString package;
};

TEST_F(PackageLanguageTest, ALanguageTravelsWithItsLesson)
{
    ASSERT_EQ(LessonImport(receiver.dirs()).importPackage(package, {}), LessonImport::Outcome::Imported);
    EXPECT_EQ(receiver.records("LESSONS.DB", {"Lesson_Title", "Language"}),
              (QList<Row>{{{"Lesson_Title", "Semana 1"}, {"Language", "es"}},
                          {{"Lesson_Title", "Week 1"}, {"Language", ""}}}));
}

// An older installation checks that the package's lesson table has its
// fields and reads them by name: the package keeps them all, in their
// places, with the language after them.
TEST_F(PackageLanguageTest, APackageMadeHereKeepsTheLayoutOlderInstallationsRead)
{
    test::TempDir unpacked;
    for (const test::ZipItem &e : test::readZip(package))
        test::writeBytes(unpacked.file(e.name), e.bytes);
    data::Table lessons;
    lessons.setTrust(data::Trust::Outside);
    lessons.setTableName(unpacked.file("ExpLessons.db"));
    lessons.open();
    const QList<data::FieldDef> older = olderLessonLayout().fields;
    ASSERT_EQ(lessons.definition().fields.size(), older.size() + 1);
    for (qsizetype i = 0; i < older.size(); ++i) {
        EXPECT_EQ(lessons.definition().fields[i].name, older[i].name);
        EXPECT_EQ(lessons.definition().fields[i].type, older[i].type);
        EXPECT_EQ(lessons.definition().fields[i].size, older[i].size);
    }
    EXPECT_EQ(lessons.definition().fields.last().name, "Language");
    EXPECT_EQ(lessons.readAll({"Lesson_Title", "AgentCharacter", "Language"}),
              (QList<QStringList>{{"Semana 1", "Merlin", "es"}, {"Week 1", "Merlin", ""}}));
}

TEST_F(PackageLanguageTest, APackageWithoutLanguagesImportsAsEnglish)
{
    const data::TableDef older = olderLessonLayout();
    const QString old = repacked("old.VDZ", older, [&](data::Table &from, data::Table &to) {
        for (const data::FieldDef &f : older.fields)
            to.setValue(f.name, from.value(f.name));
    });
    ASSERT_EQ(LessonImport(receiver.dirs()).importPackage(old, {}), LessonImport::Outcome::Imported)
        << messages.texts().join('|').toStdString();
    EXPECT_EQ(receiver.records("LESSONS.DB", {"Lesson_Title", "Language"}),
              (QList<Row>{{{"Lesson_Title", "Semana 1"}, {"Language", ""}},
                          {{"Lesson_Title", "Week 1"}, {"Language", ""}}}));
}

// A language from outside names an espeak-ng voice file: only a plain tag
// is taken, anything else is English.
TEST_F(PackageLanguageTest, ALanguageThatIsNoPlainTagImportsAsEnglish)
{
    const QString odd = repacked("odd.VDZ", data::tables::expLessons(), [](data::Table &from, data::Table &to) {
        for (const data::FieldDef &f : data::tables::expLessons().fields)
            to.setValue(f.name, from.value(f.name));
        to.setString("Language", from.asString("Lesson_Title") == "Week 1" ? "../../voices/x" : "fr-be");
    });
    ASSERT_EQ(LessonImport(receiver.dirs()).importPackage(odd, {}), LessonImport::Outcome::Imported);
    EXPECT_EQ(receiver.records("LESSONS.DB", {"Lesson_Title", "Language"}),
              (QList<Row>{{{"Lesson_Title", "Semana 1"}, {"Language", "fr-be"}},
                          {{"Lesson_Title", "Week 1"}, {"Language", ""}}}));
}

// The lesson table of an installation from before languages gets the
// field when it is opened as the program's own: its lessons are English,
// their numbers stay, and a deleted lesson's number is not handed out again;
// in a file and on the server (where a moved older installation has it).
class OlderLessonTable : public ::testing::TestWithParam<test::Store> {};

INSTANTIATE_TEST_SUITE_P(Stores, OlderLessonTable, test::bothStores(), test::storeName);

TEST_P(OlderLessonTable, GetsTheLanguageFieldAndKeepsItsRecords)
{
    test::TempDir dir;
    test::useStore(GetParam(), dir.path());
    const QString file = dir.file("LESSONS.DB");
    data::TableDef older = data::tables::lessons();
    older.fields.removeLast();
    {
        data::Table t;
        t.setTableName(file);
        t.createTable(older);
        t.open();
        for (const char *title : {"One", "Two", "Three"}) {
            t.append();
            t.setString("Lesson_Title", title);
            t.post();
        }
        t.last();
        t.remove();
    }
    data::Table t;
    t.setTableName(file);
    t.setLayout(data::tables::lessons());
    t.open();
    EXPECT_EQ(t.definition().fields.last().name, "Language");
    EXPECT_EQ(t.readAll({"Lesson_Number", "Lesson_Title", "Language"}),
              (QList<QStringList>{{"1", "One", ""}, {"2", "Two", ""}}));
    t.append();
    t.setString("Lesson_Title", "Cuatro");
    t.setString("Language", "es");
    t.post();
    EXPECT_EQ(t.asString("Lesson_Number"), "4");
    t.close();

    data::Table plain; // as any installation opens it, with its own field list
    plain.setTableName(file);
    plain.open();
    EXPECT_EQ(plain.readAll({"Lesson_Title", "Language"}),
              (QList<QStringList>{{"One", ""}, {"Two", ""}, {"Cuatro", "es"}}));
}

} // namespace
