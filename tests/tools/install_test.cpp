// Runs the installation maker on temporary directories and reads back what
// it laid out: tables, sample course, recordings, pictures, sounds, pages.
#include "data/naming.h"
#include "data/paths.h"
#include "data/table.h"
#include "data/tables.h"
#include "support/testsupport.h"
#include "wavefile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace vordana;

namespace {

// Outcome of one installer process; exitCode stays -1 when the process could not be waited on to
// the end or did not exit normally, so a test expecting 0 or 1 fails in either case.
struct InstallerRun {
    int exitCode = -1;
    QString out, err;
};

// Starts the installer (by default the build's VORDANA_INSTALL binary) with args, waits up to 120
// seconds, then reads both output streams as UTF-8; tests pass another program only to run a
// copied installer from a different directory.
InstallerRun runInstaller(const QStringList &args, const QString &program = QStringLiteral(VORDANA_INSTALL))
{
    QProcess process;
    process.start(program, args);
    InstallerRun run;
    // On a timeout or start failure the default run is returned with empty out and err, so nothing
    // read from a half-finished process reaches the test.
    if (!process.waitForFinished(120000))
        return run;
    // A crash is reported as -1 rather than whatever exitCode() would hold, keeping it apart from
    // the installer's own 0, 1 and 2.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

using Record = QHash<QString, QString>;

// Every record of a table file, each field read as text.
QList<Record> records(const QString &path)
{
    // Opens the file by path and reads the fields named by the table's own definition, so a record
    // shows whichever fields the file really has, not the ones a test expects.
    data::Table table;
    table.setTableName(path);
    table.open();
    QList<Record> out;
    // An empty table yields an empty list, which the tests use to prove a table holds no records.
    for (table.first(); !table.eof(); table.next()) {
        Record r;
        for (const data::FieldDef &f : table.definition().fields)
            r.insert(f.name, table.asString(f.name));
        out << r;
    }
    table.close();
    return out;
}

// Collects one field from each record in record order; a field the record lacks comes back as an
// empty string, because QHash::value returns a default value.
QStringList column(const QList<Record> &rows, const QString &field)
{
    QStringList values;
    for (const Record &r : rows)
        values << r.value(field);
    return values;
}

// Every entry below dir with a digest of each file's content.
QMap<QString, QByteArray> snapshot(const QString &dir)
{
    // The QMap keeps its keys sorted, so two snapshots of the same tree compare equal entry for
    // entry; hidden and system entries are included so that no leftover file escapes the
    // comparison.
    QMap<QString, QByteArray> entries;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // A directory gets this fixed marker instead of a digest, so an added or removed empty
        // directory still changes the snapshot.
        QByteArray digest("directory");
        if (it.fileInfo().isFile()) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            digest = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
        }
        // Keys are relative to dir, so only the layout and contents below it matter, not where the
        // directory lies.
        entries.insert(QDir(dir).relativeFilePath(path), digest);
    }
    return entries;
}

// Creates or overwrites path with content; the file is flushed and closed when it goes out of
// scope. A failed open ends only this helper, but the failure is still recorded against the test.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A spoken recording must be PCM, mono, 16-bit at 22050 Hz, longer than 0.2 seconds, and peak
// above 1000 of the 32767 full scale, so a silent or near-empty file fails.
void expectSpokenWave(const QString &path)
{
    const WaveFile wave = readWaveFile(path);
    ASSERT_TRUE(wave.valid) << path.toStdString();
    EXPECT_EQ(wave.format, 1) << path.toStdString();
    EXPECT_EQ(wave.channels, 1);
    EXPECT_EQ(wave.bitsPerSample, 16);
    EXPECT_EQ(wave.sampleRate, 22050);
    EXPECT_GT(wave.seconds(), 0.2) << path.toStdString();
    EXPECT_GT(wave.peak(), 1000) << path.toStdString();
}

// One installation, laid out once and read by every test of the suite.
class LaidOutInstallation : public ::testing::Test {
protected:
    // The installer runs once into a "school" directory that does not yet exist under a fresh
    // temporary directory, and every test of the suite reads that one result; a test that altered
    // the tree would change what the later tests see.
    static void SetUpTestSuite()
    {
        dir = new test::TempDir;
        root = dir->file(QStringLiteral("school"));
        run = new InstallerRun(runInstaller({root}));
    }
    // The run is freed before the directory it was laid out in.
    static void TearDownTestSuite()
    {
        delete run;
        delete dir;
    }
    // Each test stops at once, showing the installer's error output, if the shared run did not end
    // with exit code 0.
    void SetUp() override { ASSERT_EQ(run->exitCode, 0) << run->err.toStdString(); }

    static QString file(const QString &relative) { return paths::join(root, relative); }
    static QString table(const data::TableDef &def) { return file(def.fileName); }

    // Static inline members are shared by all tests of the suite and set only by SetUpTestSuite.
    static inline test::TempDir *dir = nullptr;
    static inline QString root;
    static inline InstallerRun *run = nullptr;
};

// For each table the installation needs, the file must be in the root under its exact name, its
// fields must match the definition's names in the same order, and it must have the same number of
// indexes.
TEST_F(LaidOutInstallation, EveryTableLiesInTheRootUnderItsOwnNameWithItsFieldsAndIndexes)
{
    for (const data::TableDef *def : data::tables::installationTables()) {
        SCOPED_TRACE(def->fileName.toStdString());
        // QStringList::contains compares case-sensitively by default, so a file that differs only
        // in letter case fails here.
        ASSERT_TRUE(QDir(root).entryList(QDir::Files).contains(def->fileName));
        data::Table t;
        t.setTableName(table(*def));
        t.open();
        QStringList fields, expected;
        for (const data::FieldDef &f : t.definition().fields)
            fields << f.name;
        for (const data::FieldDef &f : def->fields)
            expected << f.name;
        EXPECT_EQ(fields, expected);
        EXPECT_EQ(t.definition().indexes.size(), def->indexes.size());
    }
}

// The one Config record carries the fixed program, vendor and update settings the installer
// writes, while the path fields and the last update check stay empty.
TEST_F(LaidOutInstallation, ConfigHoldsOneRecordWithTheInstallationSettings)
{
    const QList<Record> rows = records(table(data::tables::config()));
    ASSERT_EQ(rows.size(), 1);
    const Record &c = rows.first();
    EXPECT_EQ(c["Program_Version"], "2001.1");
    EXPECT_EQ(c["Sound_Directory"], "sounds");
    EXPECT_EQ(c["Vendor_Domain"], "vordana.example");
    EXPECT_EQ(c["Web_Server"], "www.vordana.example");
    EXPECT_EQ(c["Vendor_EMail"], "info@vordana.example");
    EXPECT_EQ(c["Vendor_Web_Address"], "http://www.vordana.example/");
    EXPECT_EQ(c["FTP_User"], "vordana");
    EXPECT_EQ(c["FTP_Password"], "lantern");
    EXPECT_EQ(c["Update_Public_Key"], "085a7bd63482bfd63a392102c9ce72052b293c485beba9e615a27e33afc9ea4f");
    // The first start fills these.
    EXPECT_EQ(c["Root_Directory"], "");
    EXPECT_EQ(c["Results_Path"], "");
    EXPECT_EQ(c["Last_Update_Check"], "");
}

// Nine grades in this exact order; the three difficulty levels must each fit the width of a word's
// Difficulty field, because a word stores its level as that same text.
TEST_F(LaidOutInstallation, GradesRunFromKindergartenToGradeEightWithThreeDifficultyLevels)
{
    EXPECT_EQ(column(records(table(data::tables::grades())), "Grade_Name"),
              QStringList({"Kindergarten", "Grade 1", "Grade 2", "Grade 3", "Grade 4", "Grade 5", "Grade 6",
                           "Grade 7", "Grade 8"}));
    const QStringList levels = column(records(table(data::tables::difficulty())), "Difficulty");
    EXPECT_EQ(levels.size(), 3);
    const int wordDifficultyWidth = data::tables::words().field("Difficulty")->size;
    for (const QString &level : levels)
        EXPECT_LE(level.size(), wordDifficultyWidth) << level.toStdString() << " does not fit a word's Difficulty";
}

// The praise table needs at least 8 phrases and the reproof table at least 6; at least one phrase
// in each contains the {FirstName} placeholder, and none is blank or ends in "!".
TEST_F(LaidOutInstallation, PraiseAndReproofPhrasesAddressTheStudent)
{
    struct Case {
        const data::TableDef &def;
        int atLeast;
    };
    for (const Case &c : {Case{data::tables::praise(), 8}, Case{data::tables::reproof(), 6}}) {
        SCOPED_TRACE(c.def.fileName.toStdString());
        const QStringList phrases = column(records(table(c.def)), "Correct");
        EXPECT_GE(phrases.size(), c.atLeast);
        EXPECT_FALSE(phrases.filter("{FirstName}").isEmpty());
        for (const QString &phrase : phrases) {
            EXPECT_FALSE(phrase.trimmed().isEmpty());
            // The session adds the "!" itself.
            EXPECT_FALSE(phrase.endsWith('!')) << phrase.toStdString();
        }
    }
}

// These four tables are laid out but hold no records.
TEST_F(LaidOutInstallation, HasNoAccountsSessionsOrQuestions)
{
    EXPECT_TRUE(records(table(data::tables::students())).isEmpty());
    EXPECT_TRUE(records(table(data::tables::teachers())).isEmpty());
    EXPECT_TRUE(records(table(data::tables::testResults())).isEmpty());
    EXPECT_TRUE(records(table(data::tables::words())).isEmpty());
}

// One sample course whose path is derived from its name by the same naming rule the program uses,
// and whose grade level is one of the installed grade names; each of its lessons is then checked
// field by field and its word table read.
TEST_F(LaidOutInstallation, SampleCourseHoldsSpokenAndRecordedLessonsWithTheirWordTables)
{
    const QList<Record> courses = records(table(data::tables::courses()));
    ASSERT_EQ(courses.size(), 1);
    const Record &course = courses.first();
    EXPECT_EQ(course["Course_Path"], data::naming::coursePathFor(course["Course_Name"]));
    EXPECT_TRUE(column(records(table(data::tables::grades())), "Grade_Name").contains(course["Course_Grade_Level"]));

    const QStringList backgrounds = column(records(table(data::tables::backgrounds())), "BackGround_Number");
    const QStringList levels = column(records(table(data::tables::difficulty())), "Difficulty");
    const QList<Record> lessons = records(table(data::tables::lessons()));
    int spoken = 0, recorded = 0;
    for (const Record &lesson : lessons) {
        SCOPED_TRACE(lesson["Lesson_Title"].toStdString());
        // Compared as numbers, so that different text forms of the same number still match.
        EXPECT_EQ(lesson["Course_Number"].toDouble(), course["Course_Number"].toDouble());
        EXPECT_EQ(lesson["Lesson_Fname"], data::naming::lessonFnameFor(lesson["Lesson_Title"]));
        // The lesson's value is rewritten in QString::number's shortest form, so a text of "3.0"
        // becomes "3" before being looked up among the background numbers as read.
        EXPECT_TRUE(backgrounds.contains(QString::number(lesson["BackGround_Number"].toDouble())));
        EXPECT_TRUE(QStringList({"Peedy", "Merlin", "Genie", "Robby"}).contains(lesson["AgentCharacter"]));
        for (const char *color : {"FontColor", "FontColorMiddle"}) {
            const int value = lesson[color].toInt();
            EXPECT_TRUE(value >= 0 && value <= 0xFFFFFF) << color;
        }
        // TextToSpeech holds "T" or "F"; any other text fails, and each lesson is counted as
        // spoken or recorded.
        const bool isSpoken = lesson["TextToSpeech"] == "T";
        EXPECT_TRUE(isSpoken || lesson["TextToSpeech"] == "F");
        (isSpoken ? spoken : recorded)++;

        // The word table is found from the root, the course path and the lesson's file name, as
        // the program itself finds it.
        const QString wordFile = data::naming::wordTableFile(root, course["Course_Path"], lesson["Lesson_Fname"]);
        ASSERT_TRUE(QFile::exists(wordFile)) << wordFile.toStdString();
        const QList<Record> words = records(wordFile);
        // Between 8 and 12 words, each non-empty and not repeated within its lesson; the QSet
        // tracks the words already seen.
        EXPECT_GE(words.size(), 8);
        EXPECT_LE(words.size(), 12);
        QSet<QString> seen;
        for (const Record &w : words) {
            SCOPED_TRACE(w["Word"].toStdString());
            EXPECT_FALSE(w["Word"].isEmpty());
            EXPECT_FALSE(seen.contains(w["Word"]));
            seen.insert(w["Word"]);
            EXPECT_FALSE(w["Sentence"].isEmpty());
            EXPECT_FALSE(w["Definition"].isEmpty());
            EXPECT_TRUE(levels.contains(w["Difficulty"]));
            EXPECT_EQ(w["Case_Sensitive"], "F");
            EXPECT_EQ(w["Show_Sentence"], "T");
            EXPECT_EQ(w["Show_Definition"], "T");
            // A spoken lesson leaves both recording fields empty.
            if (isSpoken) {
                EXPECT_EQ(w["Word_Path"], "");
                EXPECT_EQ(w["Word_Wave_Fname"], "");
            }
        }
    }
    // Four spoken and two recorded lessons make six in all, matching the six titles in the
    // language map below.
    EXPECT_EQ(spoken, 4);
    EXPECT_EQ(recorded, 2);
    // English lessons, a spoken Spanish one and a recorded French one.
    QMap<QString, QString> languages;
    for (const Record &lesson : lessons)
        languages.insert(lesson["Lesson_Title"], lesson["Language"]);
    // The map is keyed by title, so a repeated title would collapse into one entry and the
    // comparison would fail.
    EXPECT_EQ(languages, (QMap<QString, QString>{{"Animals", "en"}, {"At Home", "en"}, {"Weather", "en"},
                                                 {"Colors", "en"}, {"Palabras", "es"}, {"Mots", "fr"}}));
}

// For every recorded lesson, each word names its word, sentence and definition recordings as bare
// .wav file names under a directory relative to the root, and every one must be readable spoken
// audio.
TEST_F(LaidOutInstallation, RecordedLessonPlaysSpokenWaveFilesFoundFromTheRoot)
{
    const Record course = records(table(data::tables::courses())).first();
    int checked = 0;
    for (const Record &lesson : records(table(data::tables::lessons()))) {
        if (lesson["TextToSpeech"] == "T")
            continue;
        const auto words =
            records(data::naming::wordTableFile(root, course["Course_Path"], lesson["Lesson_Fname"]));
        for (const Record &w : words) {
            SCOPED_TRACE(w["Word"].toStdString());
            // Relative to the root, which is the program's working directory.
            EXPECT_FALSE(QDir::isAbsolutePath(w["Word_Path"]));
            // In a recorded lesson the definition is a recording too.
            for (const char *field : {"Word_Wave_Fname", "Sentence_wav_Fname", "Definition"}) {
                const QString name = w[field];
                EXPECT_TRUE(name.endsWith(".wav") && !name.contains('/')) << field << ": " << name.toStdString();
                // file() joins the root first, resolving Word_Path the same way the program does
                // from its working directory.
                expectSpokenWave(paths::join(file(w["Word_Path"]), name));
            }
            ++checked;
        }
    }
    // At least eight words must have been checked, so the test cannot pass with no recorded lesson
    // at all.
    EXPECT_GE(checked, 8);
}

// The right and wrong feedback sounds must be 16-bit mono PCM lasting 0.2 to 1.5 seconds, loud
// (peak above 5000) but below full scale, which counts as clipped, and different from each other.
TEST_F(LaidOutInstallation, FeedbackSoundsAreShortDistinctWaveFiles)
{
    const WaveFile right = readWaveFile(file("sounds/right.wav"));
    const WaveFile wrong = readWaveFile(file("sounds/wrong.wav"));
    for (const WaveFile *w : {&right, &wrong}) {
        ASSERT_TRUE(w->valid);
        EXPECT_EQ(w->format, 1);
        EXPECT_EQ(w->channels, 1);
        EXPECT_EQ(w->bitsPerSample, 16);
        EXPECT_GT(w->seconds(), 0.2);
        EXPECT_LT(w->seconds(), 1.5);
        EXPECT_GT(w->peak(), 5000);
        EXPECT_LT(w->peak(), 32767) << "clipped";
        // Starts and ends quietly, so it does not click.
        EXPECT_LT(std::abs(w->samples.first()), 200);
        EXPECT_LT(std::abs(w->samples.last()), 200);
    }
    EXPECT_NE(right.samples, wrong.samples);
}

// At least four backgrounds, each with a display name and a bare file name under background/ that
// loads as an 800 by 600 image; the four character pictures and the splash and about images must
// also load.
TEST_F(LaidOutInstallation, PicturesLoad)
{
    const QList<Record> backgrounds = records(table(data::tables::backgrounds()));
    EXPECT_GE(backgrounds.size(), 4);
    for (const Record &b : backgrounds) {
        SCOPED_TRACE(b["Graphic_FName"].toStdString());
        EXPECT_FALSE(b["Graphic_Name"].isEmpty());
        EXPECT_FALSE(b["Graphic_FName"].contains('/'));
        const QImage image(file("background/" + b["Graphic_FName"]));
        EXPECT_EQ(image.size(), QSize(800, 600));
    }
    for (const char *name : {"merlin2.bmp", "genie2.bmp", "peedy2.bmp", "robby2.bmp", "splash.png", "about.png"})
        EXPECT_FALSE(QImage(file(QStringLiteral("images/") + name)).isNull()) << name;
}

// Both index pages must exist; every .htm page below documentation must name the program, and
// every double-quoted href or src value is resolved from the page's own directory and must exist.
// There must be at least two pages.
TEST_F(LaidOutInstallation, HelpPagesExistAndEveryLocalLinkLeadsToAFile)
{
    ASSERT_TRUE(QFile::exists(file("documentation/index.htm")));
    ASSERT_TRUE(QFile::exists(file("documentation/fundraiser/index.htm")));
    // Values containing '#' or ':' do not match at all, so anchors and links with a scheme such as
    // http: or mailto: are not checked as files.
    const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"#:]+)\""));
    QDirIterator it(file("documentation"), {"*.htm"}, QDir::Files, QDirIterator::Subdirectories);
    int pages = 0;
    while (it.hasNext()) {
        const QString page = it.next();
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(html.contains("Vordana")) << page.toStdString();
        for (auto m = link.globalMatch(html); m.hasNext();) {
            // After next(), fileInfo() describes the page just returned, so path() is that page's
            // directory.
            const QString target = QDir(it.fileInfo().path()).filePath(m.next().captured(1));
            EXPECT_TRUE(QFile::exists(target)) << page.toStdString() << " links to " << target.toStdString();
        }
        ++pages;
    }
    EXPECT_GE(pages, 2);
}

// Each help page carries the exact footer with the same version Config holds and contains no '@',
// so no e-mail address appears in the pages; at least nine pages must be found.
TEST_F(LaidOutInstallation, EveryHelpPageNamesTheProgramsVersionInItsFooter)
{
    QDirIterator it(file("documentation"), {"*.htm"}, QDir::Files, QDirIterator::Subdirectories);
    int pages = 0;
    while (it.hasNext()) {
        const QString page = it.next();
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(html.contains("<footer>Vordana Spelling Tutor, version 2001.1</footer>")) << page.toStdString();
        EXPECT_FALSE(html.contains('@')) << page.toStdString();
        ++pages;
    }
    EXPECT_GE(pages, 9);
}

// A results directory exists and is empty, and the first-start marker file exists.
TEST_F(LaidOutInstallation, HasAnEmptyResultsDirectoryAndTheFirstStartMarker)
{
    EXPECT_TRUE(QDir(file("results")).exists());
    EXPECT_TRUE(QDir(file("results")).isEmpty());
    EXPECT_TRUE(QFile::exists(file("firststart.txt")));
}

// Each program file is in the root exactly when the same name exists beside the installer binary,
// so the test holds whether or not the program was built alongside it.
TEST_F(LaidOutInstallation, CopiesTheProgramOnlyWhenItIsBuiltBesideTheInstaller)
{
    for (const QString name :
         {"vordana", "libvordana_audio.so", "libvordana_speech.so", "libvordana_zip.so", "libvordana_curl.so"}) {
        const QString beside = paths::join(QFileInfo(VORDANA_INSTALL).path(), name);
        EXPECT_EQ(QFile::exists(file(name)), QFile::exists(beside)) << name.toStdString();
    }
}

// Installing again over the laid-out root must exit with 1, say why on standard error, and leave
// every entry and every file's content unchanged.
TEST_F(LaidOutInstallation, ASecondRunRefusesAndChangesNothing)
{
    const auto before = snapshot(root);
    const InstallerRun again = runInstaller({root});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains("already holds a Vordana installation")) << again.err.toStdString();
    EXPECT_EQ(snapshot(root), before);
}

// A single installation table file whose name differs from the expected one only in letter case is
// enough for the installer to refuse; each name gets its own fresh directory, and that directory,
// including an unrelated file, must be left exactly as it was.
TEST(Installer, RefusesADirectoryHoldingAnInstallationTableInAnyLetterCase)
{
    for (const char *name : {"CONFIG.db", "grades.DB"}) {
        test::TempDir dir;
        writeFile(dir.file(name), "");
        writeFile(dir.file("notes.txt"), "keep");
        const auto before = snapshot(dir.path());
        const InstallerRun run = runInstaller({dir.path()});
        EXPECT_EQ(run.exitCode, 1) << name;
        EXPECT_EQ(snapshot(dir.path()), before) << name;
    }
}

// An unrelated file does not stop the installation, and its content is left as written.
TEST(Installer, InstallsIntoADirectoryWithOtherFilesAndLeavesThemAlone)
{
    test::TempDir dir;
    writeFile(dir.file("notes.txt"), "keep");
    const InstallerRun run = runInstaller({dir.path()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(QFile::exists(dir.file("config.DB")));
    QFile notes(dir.file("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    EXPECT_EQ(notes.readAll(), "keep");
}

// All three missing levels are created, and the installer reports something on standard output.
TEST(Installer, CreatesAMissingDirectoryWithItsParents)
{
    test::TempDir dir;
    const QString root = dir.file("district/school/lab");
    const InstallerRun run = runInstaller({root});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(QFile::exists(paths::join(root, "config.DB")));
    EXPECT_FALSE(run.out.isEmpty());
}

// A path that names a regular file is refused with exit code 1, and the temporary directory still
// holds only that file.
TEST(Installer, RefusesAPathThatIsAFile)
{
    test::TempDir dir;
    writeFile(dir.file("school"), "a file");
    const InstallerRun run = runInstaller({dir.file("school")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(snapshot(dir.path()).keys(), QStringList({"school"}));
}

// With no arguments the usage line goes to standard error and the exit code is non-zero.
TEST(Installer, WithoutADirectoryShowsHowToUseIt)
{
    const InstallerRun run = runInstaller({});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains("Usage: vordana-install [--server URL] DIR"));
}

// Every case runs in an empty working directory, so an option mistaken for a relative directory
// name would show up as a new entry. Help exits with 0 and prints usage on standard output;
// unknown options and two directories exit with 2.
TEST(Installer, OptionsGiveHelpOrAreRefusedAndNeverBecomeADirectory)
{
    struct Case {
        QStringList args;
        int exitCode;
        bool usageOnStdout;
        const char *error;
    };
    const Case cases[] = {
        {{"--help"}, 0, true, ""},
        {{"-h"}, 0, true, ""},
        {{"--verbose", "school"}, 2, false, "unknown option --verbose"},
        {{"-x"}, 2, false, "unknown option -x"},
        {{"one", "two"}, 2, false, "Usage: vordana-install [--server URL] DIR"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        test::TempDir dir;
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(VORDANA_INSTALL, c.args);
        ASSERT_TRUE(process.waitForFinished(120000));
        EXPECT_EQ(process.exitCode(), c.exitCode);
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_EQ(out.contains("Usage: vordana-install [--server URL] DIR"), c.usageOnStdout) << out.toStdString();
        // An empty expected error is contained in any text, so the help cases check only standard
        // output.
        EXPECT_TRUE(err.contains(c.error)) << err.toStdString();
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
            << "nothing is laid out";
    }
    // After "--", "-school" is taken as a directory name, not an option, and is installed into
    // relative to the working directory.
    test::TempDir dir;
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(VORDANA_INSTALL, {"--", "-school"});
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(dir.file("-school/config.DB")));
}

// A plain file named images stops the installation partway; the run must exit with 1, name the
// path in its error, and leave the directory exactly as the snapshot taken before it.
TEST(Installer, FailingHalfwayRemovesWhatItMadeAndKeepsWhatWasThere)
{
    // A file where the images directory belongs makes the installation fail.
    test::TempDir dir;
    writeFile(dir.file("images"), "in the way");
    const auto before = snapshot(dir.path());
    const InstallerRun run = runInstaller({dir.path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("images")) << run.err.toStdString();
    EXPECT_EQ(snapshot(dir.path()), before);
}

// The installer is copied into a new bin directory next to a small executable script named vordana
// and three short module files; run from there, it must copy each of them into the root byte for
// byte, the script keeping its owner-execute permission.
TEST(Installer, CopiesTheProgramFromItsOwnDirectory)
{
    test::TempDir dir;
    const QString bin = dir.file("bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString installer = paths::join(bin, "vordana-install");
    ASSERT_TRUE(QFile::copy(VORDANA_INSTALL, installer));
    writeFile(paths::join(bin, "vordana"), "#!/bin/sh\necho vordana\n");
    QFile::setPermissions(paths::join(bin, "vordana"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    const struct {
        const char *fileName, *content;
    } modules[] = {{"libvordana_audio.so", "sound module"},
                   {"libvordana_zip.so", "zip module"},
                   {"libvordana_curl.so", "curl module"}};
    for (const auto &m : modules)
        writeFile(paths::join(bin, m.fileName), m.content);
    // The installer speaks the sample words itself, so its speech module is the real one.
    const QString speech = paths::join(QFileInfo(VORDANA_INSTALL).path(), "libvordana_speech.so");
    // Stops the test if the built speech module is not there to copy.
    ASSERT_TRUE(QFile::copy(speech, paths::join(bin, "libvordana_speech.so")));

    const QString root = dir.file("school");
    const InstallerRun run = runInstaller({root}, installer);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile program(paths::join(root, "vordana"));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    EXPECT_EQ(program.readAll(), "#!/bin/sh\necho vordana\n");
    EXPECT_TRUE(program.permissions() & QFile::ExeOwner);
    for (const auto &m : modules) {
        QFile module(paths::join(root, m.fileName));
        ASSERT_TRUE(module.open(QIODevice::ReadOnly)) << "the " << m.content << " goes beside the program";
        EXPECT_EQ(module.readAll(), m.content);
    }
    QFile installedSpeech(paths::join(root, "libvordana_speech.so")), builtSpeech(speech);
    ASSERT_TRUE(installedSpeech.open(QIODevice::ReadOnly)) << "the speech module goes beside the program";
    ASSERT_TRUE(builtSpeech.open(QIODevice::ReadOnly));
    // The installed speech module must be identical to the built one.
    EXPECT_EQ(installedSpeech.readAll(), builtSpeech.readAll());
}

} // namespace
