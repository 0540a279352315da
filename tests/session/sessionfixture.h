/*
 * Builds a temporary installation for each test, with shared tables open and one current student.
 * It writes a lesson's word file together with its course and lesson records, then opens a
 * SessionWindow the way the lesson tree does. A lesson must be made before start(). start()
 * appends an unposted session record, creates the window on its first call, reuses it on later
 * calls, and sets the mode before opening. Helpers find controls by object name to type and press
 * keys, and read results and stored session records back as field-to-text maps.
 */
#pragma once

// A session window over a temporary installation: one student, one course,
// one lesson with the words a test gives, and the new session record the
// lesson tree leaves behind. The narrator and the tours speak into
// recording characters; recordings are played by a recording player unless
// a test asks for the real one.
#include "assistant/speakingcharacter.h"
#include "data/sharedtables.h"
#include "data/naming.h"
#include "data/programvalues.h"
#include "data/table.h"
#include "data/tablefile.h"
#include "data/tables.h"
#include "session/sessionengine.h"
#include "session/sessiondates.h"
#include "session/sessionwindow.h"
#include "session/waveplayer.h"
#include "support/recordingagent.h"
#include "support/scriptedmessages.h"
#include "support/testsupport.h"
#include "support/qstringprinter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace vordana::test {

// Word record fields by name; Word, and Show_Alphabet "T" unless given.
using Fields = QMap<QString, QString>;

// Entries in more override the defaults, so word("cat", {{"Show_Alphabet", "F"}}) gives Word cat
// and Show_Alphabet F.
inline Fields word(const QString &text, const Fields &more = {})
{
    Fields f{{QStringLiteral("Word"), text}, {QStringLiteral("Show_Alphabet"), QStringLiteral("T")}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        f.insert(it.key(), it.value());
    return f;
}

// Appends every played path to a list owned by the test. That list must outlive the player,
// because only a reference to it is kept.
class RecordingPlayer final : public session::WavePlayer {
public:
    explicit RecordingPlayer(QStringList &played) : played_(played) {}
    void play(const QString &file) override { played_ << file; }

private:
    QStringList &played_;
};

// A 16-bit mono PCM wave file of the given length.
inline void writeWave(const QString &path, int milliseconds, int sampleRate = 8000)
{
    // Multiplying before dividing keeps whole samples; 500 ms at 8000 Hz gives 4000 samples, or
    // 8000 bytes.
    const int count = sampleRate * milliseconds / 1000;
    QByteArray data(count * 2, '\0');
    for (int i = 0; i < count; ++i) {
        // A square wave that switches between +3000 and -3000 every 20 samples: a 40-sample
        // period, 200 Hz at 8000 Hz.
        const qint16 v = qint16((i % 40 < 20) ? 3000 : -3000);
        // Samples are written little-endian, low byte first, as WAVE requires.
        data[2 * i] = char(v & 0xff);
        data[2 * i + 1] = char((v >> 8) & 0xff);
    }
    auto le32 = [](quint32 v) {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i)
            b[i] = char((v >> (8 * i)) & 0xff);
        return b;
    };
    auto le16 = [](quint16 v) { return QByteArray(1, char(v & 0xff)) + QByteArray(1, char(v >> 8)); };
    // RIFF size is 36 plus the data: 4 for WAVE, 24 for the fmt chunk with its header and 8 for
    // the data header. The fmt chunk declares PCM (1), one channel, the sample rate, a byte rate
    // of rate × 2, a block of 2 bytes and 16 bits.
    QByteArray out = "RIFF" + le32(36 + data.size()) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(1) +
                     le32(sampleRate) + le32(sampleRate * 2) + le16(2) + le16(16) + "data" + le32(data.size()) + data;
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(out);
}

// Creates the parent directories and an empty file, truncating one that already exists.
inline void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
}

// spoken sets TextToSpeech to T and character fills AgentCharacter. Entries in lesson are set last
// and so override both.
struct LessonSetup {
    QList<Fields> words;
    bool spoken = false;
    QString character = QStringLiteral("Peedy");
    Fields lesson = {}; // further lesson fields
};

class SessionFixture : public ::testing::Test {
protected:
    static constexpr double lessonNumber = 1;
    const QString coursePath = QStringLiteral("Grade 3");
    const QString lessonFname = QStringLiteral("Animals.db");
    const QString wordPath = QStringLiteral("lessons/Grade 3/recordings");

    // The installation tables are written into the temporary directory before the shared tables
    // are made and opened on them. The tour agent pointer is kept, while the speaking character
    // owns the agent.
    SessionFixture()
    {
        makeInstallationTables(dir.path());
        programValues().startupComplete = true;
        dm = test::makeSharedTables();
        test::openSharedTables(*dm);
        auto tour = std::make_unique<RecordingAgent>();
        tourAgent = tour.get();
        speakingCharacter = std::make_unique<assistant::SpeakingCharacter>(std::move(tour));
        addStudent(QStringLiteral("Anna"));
    }
    ~SessionFixture() override
    {
        // The window goes first, while startupComplete is still set and every table it refers to
        // still exists.
        window.reset();
        programValues().startupComplete = false;
    }

    QString root() const { return programValues().rootDirectory; }
    QString inRoot(const QString &name) const { return QDir(dir.path()).filePath(name); }

    // The student is posted first so that Student_Number is assigned, and Result_Fname is then
    // derived from it. Locating by login name makes this student current in the student table.
    void addStudent(const QString &firstName)
    {
        data::Table &s = *dm->accounts.students();
        s.append();
        s.setString(QStringLiteral("Login_Name"), firstName.toLower());
        s.setString(QStringLiteral("First_Name"), firstName);
        s.post();
        s.edit();
        s.setString(QStringLiteral("Result_Fname"),
                    data::naming::resultFnameFor(qint64(s.asFloat(QStringLiteral("Student_Number")))));
        s.post();
        dm->student.student()->locate({QStringLiteral("Login_Name")}, {firstName.toLower()});
    }

    // Appends one record per text into Correct and rewinds, so the first phrase is current.
    void phrases(data::Table *table, const QStringList &texts)
    {
        for (const QString &t : texts) {
            table->append();
            table->setString(QStringLiteral("Correct"), t);
            table->post();
        }
        table->first();
    }

    // Writes the lesson's word file, the course and the lesson, which makes
    // the data module point the word table at that file.
    void makeLesson(const LessonSetup &setup)
    {
        // The word file path comes from the root, the course path and the lesson file name. It is
        // filled through a separate table that is closed before the lesson record points at the
        // file.
        const QString file = data::naming::wordTableFile(root(), coursePath, lessonFname);
        QDir().mkpath(QFileInfo(file).path());
        data::createTableFile(file, data::tables::words());
        data::Table words;
        words.setTableName(file);
        words.open();
        for (const Fields &w : setup.words) {
            words.append();
            for (auto it = w.cbegin(); it != w.cend(); ++it)
                words.setString(it.key(), it.value());
            words.post();
        }
        words.close();
        addCourseAndLesson(setup);
    }

    // Also used alone, with no word file, so the lesson refers to a file that does not exist. The
    // posted course's Course_Number links the lesson to it.
    void addCourseAndLesson(const LessonSetup &setup)
    {
        data::Table &c = *dm->lesson.courses();
        c.append();
        c.setString(QStringLiteral("Course_Name"), QStringLiteral("Grade 3"));
        c.setString(QStringLiteral("Course_Path"), coursePath);
        c.post();
        data::Table &l = *dm->lesson.lessons();
        l.append();
        l.setFloat(QStringLiteral("Course_Number"), c.asFloat(QStringLiteral("Course_Number")));
        l.setString(QStringLiteral("Lesson_Title"), QStringLiteral("Animals"));
        l.setString(QStringLiteral("Lesson_Fname"), lessonFname);
        l.setString(QStringLiteral("Lesson_Path"), QStringLiteral("pictures"));
        l.setString(QStringLiteral("TextToSpeech"), setup.spoken ? QStringLiteral("T") : QStringLiteral("F"));
        l.setString(QStringLiteral("AgentCharacter"), setup.character);
        for (auto it = setup.lesson.cbegin(); it != setup.lesson.cend(); ++it)
            l.setString(it.key(), it.value());
        l.post();
    }

    // The new session record, as the lesson tree leaves it.
    void newSessionRecord(bool test)
    {
        // Left in append state without a post, as the window expects to find it.
        data::Table &r = *dm->student.sessions();
        r.append();
        r.setFloat(QStringLiteral("Lesson_Number"), dm->lesson.lessons()->asFloat(QStringLiteral("Lesson_Number")));
        r.setFloat(QStringLiteral("Student_Number"), dm->student.student()->asFloat(QStringLiteral("Student_Number")));
        r.setString(QStringLiteral("Test_Mode"), test ? QStringLiteral("T") : QStringLiteral("F"));
    }

    // Shows the window as the lesson tree does and lets the session start.
    session::SessionWindow &start(bool test, std::unique_ptr<session::WavePlayer> player = nullptr)
    {
        // A new session record is appended on every call, so two starts give two records.
        newSessionRecord(test);
        // The player argument only counts when the window is created. Later starts keep the first
        // player and narrator.
        if (!window) {
            auto agent = std::make_unique<RecordingAgent>();
            narrator = agent.get();
            narrator->balloonStyle = 3;
            window = std::make_unique<session::SessionWindow>(dm->lesson, dm->student, dm->phrases, *speakingCharacter, std::move(agent), player ? std::move(player) : std::make_unique<RecordingPlayer>(played));
        }
        window->setSessionIsTest(test);
        window->open();
        // Lets queued start-up work run, so the first word is already played when start() returns.
        QCoreApplication::processEvents();
        return *window;
    }

    template <typename T = QWidget> T *control(const char *name) const
    {
        T *found = window->findChild<T *>(QString::fromLatin1(name));
        // The failure is recorded but the test goes on, and callers then get a null pointer.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit *answerBox() const { return control<QLineEdit>("answerBox"); }
    QLabel *letterMaskLabel() const { return control<QLabel>("letterMask"); }
    QLabel *scoreLabel() const { return control<QLabel>("scoreLabel"); }
    QString letterMask() const { return letterMaskLabel()->text(); }
    QString score() const { return scoreLabel()->text(); }
    QString mode() const { return control<QLabel>("modeLabel")->text(); }
    QString courseText() const { return control<QLabel>("courseLabel")->text(); }
    QString lessonText() const { return control<QLabel>("lessonLabel")->text(); }

    void typeAnswer(const QString &text)
    {
        answerBox()->clear();
        QTest::keyClicks(answerBox(), text);
    }
    void pressEnter() { QTest::keyClick(answerBox(), Qt::Key_Return); }
    void answer(const QString &text)
    {
        typeAnswer(text);
        pressEnter();
    }
    void click(const char *name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }

    // The narrator's speech, in order.
    QStringList spoken() const
    {
        // Keeps only calls that begin with "Speak ", dropping those six characters and the last
        // character of each.
        QStringList out;
        for (const QString &call : narrator->calls)
            if (call.startsWith(QStringLiteral("Speak ")))
                out << call.mid(6).chopped(1);
        return out;
    }

    // The student's results record of a word, or an empty map.
    QMap<QString, QString> resultOf(const QString &text) const
    {
        // locate moves the results table's cursor. Every field is returned as text, and a missing
        // word gives an empty map.
        data::Table &r = *dm->student.answers();
        QMap<QString, QString> out;
        if (!r.locate({QStringLiteral("Word")}, {text}))
            return out;
        for (const data::FieldDef &f : r.definition().fields)
            out.insert(f.name, r.asString(f.name));
        return out;
    }
    int resultCount() const { return dm->student.answers()->recordCount(); }
    // The stored session records, each as field texts.
    QList<QMap<QString, QString>> sessionRecords() const
    {
        // Reads Testrslt.DB through a table of its own, apart from the student's sessions table,
        // so a record appears once it is posted to the file.
        data::Table t;
        t.setTableName(inRoot(QStringLiteral("Testrslt.DB")));
        t.open();
        QList<QMap<QString, QString>> out;
        for (t.first(); !t.eof(); t.next()) {
            QMap<QString, QString> rec;
            for (const data::FieldDef &f : t.definition().fields)
                rec.insert(f.name, t.asString(f.name));
            out << rec;
        }
        return out;
    }

    QString today() const
    {
        // Uses the same short date format the session writes into Last_Date.
        return session::shortDate(QDate::currentDate());
    }

    // Declared first, so it is destroyed last, after every table opened inside it.
    TempDir dir;
    ScriptedMessages messages;
    std::unique_ptr<data::SharedTables> dm;
    RecordingAgent *tourAgent = nullptr;
    std::unique_ptr<assistant::SpeakingCharacter> speakingCharacter;
    // Not owning: the window owns this agent, and start() repoints the pointer only when it
    // creates a window.
    RecordingAgent *narrator = nullptr;
    // Declared before window, so it is destroyed after the RecordingPlayer that holds a reference
    // to it.
    QStringList played;
    std::unique_ptr<session::SessionWindow> window;
};

} // namespace vordana::test
