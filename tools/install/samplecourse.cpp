/*
 * Writes the sample course: one course record, one lesson record per lesson, a word table file per
 * lesson and, for lessons that are not spoken by a character, wave files for each word, sentence
 * and definition made by speech synthesis. writeSampleCourse drives the steps: it creates the
 * course directory, appends the course to get its number, then for each lesson in order appends
 * the lesson record with that number and a background number looked up by name, writes the word
 * table and records the sounds. Spoken lessons store their texts in the word table; recorded ones
 * store the file names of their wave files and a relative path to them.
 */
#include "samplecourse.h"

#include "assistant/languages.h"
#include "assistant/speechsynth.h"
#include "data/naming.h"
#include "data/paths.h"
#include "data/table.h"
#include "data/tablefile.h"
#include "data/tables.h"
#include "samplewords.h"
#include "base/error.h"
#include "wavewriter.h"

#include <QDate>
#include <QDir>

namespace vordana::install {
namespace {

// A calm female voice; single words slower than sentences, so they come out clearly.
const assistant::Voice wordVoice{QStringLiteral("en-us+f2"), 130};
// The same voice as for words, but faster, for sentences and definitions.
const assistant::Voice sentenceVoice{QStringLiteral("en-us+f2"), 150};

// Colours are kept as 0x00BBGGRR.
int colorValue(const QColor &c)
{
    // Red goes in the lowest byte: pure red (255, 0, 0) gives 0x0000FF and pure blue gives
    // 0xFF0000.
    return c.blue() << 16 | c.green() << 8 | c.red();
}

QString flag(bool on)
{
    // Flags are stored as the strings "T" and "F".
    return on ? QStringLiteral("T") : QStringLiteral("F");
}

void record(const QString &text, const assistant::Voice &voice, const QString &path)
{
    // An empty result is treated as an error, so no silent wave file is ever written.
    const assistant::Pcm pcm = assistant::synthesize(text, voice);
    if (pcm.samples.isEmpty())
        throw Error(QStringLiteral("The speech synthesis gave no sound for \"%1\".").arg(text));
    writeWave(path, pcm);
}

// The wave files of one word of a recorded lesson: word, sentence and
// definition, named after the word.
struct Recordings {
    QString word, sentence, definition;
};

// The word "apple" gives apple.wav, apple-sentence.wav and apple-definition.wav; equal words share
// names, and the later recording replaces the earlier.
Recordings recordingsFor(const SampleWord &w)
{
    return {w.word + QStringLiteral(".wav"), w.word + QStringLiteral("-sentence.wav"),
            w.word + QStringLiteral("-definition.wav")};
}

// Appends one course record and returns the Course_Number read from it after posting; every lesson
// record uses that number.
int appendCourse(const QString &root, const SampleCourse &course)
{
    data::Table table;
    table.setTableName(paths::join(root, data::tables::courses().fileName));
    table.open();
    table.append();
    table.setString(field::Course_Name, course.name);
    table.setString(field::Course_Author_Name, course.author);
    // The author date is text with month, day and year, without leading zeros.
    table.setString(field::Course_Author_Date, QDate::currentDate().toString(QStringLiteral("M/d/yyyy")));
    table.setString(field::Course_Grade_Level, course.gradeLevel);
    table.setString(field::Course_Path, data::naming::coursePathFor(course.name));
    table.setString(field::Course_Comment, course.comment);
    table.setDate(field::Date, QDate::currentDate());
    table.post();
    const int number = table.asInteger(field::Course_Number);
    table.close();
    return number;
}

void appendLesson(data::Table &lessons, int courseNumber, const SampleLesson &lesson, int backgroundNumber)
{
    // The caller keeps the lessons table open across all lessons; this only appends and posts one
    // record.
    lessons.append();
    lessons.setFloat(field::Course_Number, courseNumber);
    lessons.setString(field::Lesson_Title, lesson.title);
    lessons.setString(field::Lesson_Fname, data::naming::lessonFnameFor(lesson.title));
    // A spoken lesson names its character as the dictator; a recorded one names "Vordana".
    lessons.setString(field::Lesson_Dictator, lesson.spoken ? lesson.character : QStringLiteral("Vordana"));
    lessons.setFloat(field::BackGround_Number, backgroundNumber);
    lessons.setString(field::TextToSpeech, flag(lesson.spoken));
    lessons.setInteger(field::FontColor, colorValue(lesson.topColor));
    lessons.setInteger(field::FontColorMiddle, colorValue(lesson.middleColor));
    lessons.setString(field::AgentCharacter, lesson.character);
    lessons.setString(field::Language, assistant::lessonLanguage(lesson.language));
    lessons.setDate(field::Creation_Date, QDate::currentDate());
    lessons.post();
}

// A spoken lesson keeps its texts; a recorded one names its wave files in
// wordPath, and its Definition holds the definition's file name.
void writeWords(const QString &file, const SampleLesson &lesson, const QString &wordPath)
{
    // The word table file is created fresh from the words definition before it is opened.
    data::createTableFile(file, data::tables::words());
    data::Table words;
    words.setTableName(file);
    words.open();
    for (const SampleWord &w : lesson.words) {
        words.append();
        words.setString(field::Word, w.word);
        words.setString(field::Case_Sensitive, flag(false));
        words.setString(field::Difficulty, w.difficulty);
        words.setString(field::Sentence, w.sentence);
        words.setString(field::Show_Definition, flag(true));
        words.setString(field::Show_Graphic, flag(false));
        words.setString(field::Show_Sentence, flag(true));
        words.setString(field::Show_Alphabet, flag(true));
        if (lesson.spoken) {
            words.setString(field::Definition, w.definition);
        } else {
            const Recordings r = recordingsFor(w);
            words.setString(field::Word_Path, wordPath);
            words.setString(field::Word_Wave_Fname, r.word);
            words.setString(field::Sentence_wav_Fname, r.sentence);
            // In a recorded lesson the Definition field holds the definition's wave file name, not
            // its text.
            words.setString(field::Definition, r.definition);
        }
        words.post();
    }
    words.close();
}

void recordLesson(const QString &dir, const SampleLesson &lesson)
{
    // The recordings directory is made before the first wave file is written into it.
    if (!QDir().mkpath(dir))
        throw Error(QStringLiteral("Cannot create the directory %1.").arg(dir));
    for (const SampleWord &w : lesson.words) {
        const Recordings r = recordingsFor(w);
        // Words use the slower voice; sentences and definitions use the sentence voice, each in
        // the lesson's language.
        record(w.word, assistant::voiceIn(wordVoice, lesson.language), paths::join(dir, r.word));
        record(w.sentence, assistant::voiceIn(sentenceVoice, lesson.language), paths::join(dir, r.sentence));
        record(w.definition, assistant::voiceIn(sentenceVoice, lesson.language), paths::join(dir, r.definition));
    }
}

} // namespace

// Relative to root: lessons/<coursePath>/recordings. Every recorded lesson of the course shares
// this directory.
QString recordingsPath(const QString &coursePath)
{
    return paths::join(paths::join(QStringLiteral("lessons"), coursePath), QStringLiteral("recordings"));
}

void writeSampleCourse(const QString &root, const QHash<QString, int> &backgroundNumbers, const Progress &progress)
{
    const SampleCourse &course = sampleCourse();
    const QString coursePath = data::naming::coursePathFor(course.name);
    const QString courseDir = data::naming::courseDirectory(root, coursePath);
    // The course directory must exist before the word tables are written into it.
    if (!QDir().mkpath(courseDir))
        throw Error(QStringLiteral("Cannot create the directory %1.").arg(courseDir));

    // The course comes first, because each lesson record needs its number.
    const int courseNumber = appendCourse(root, course);
    data::Table lessons;
    lessons.setTableName(paths::join(root, data::tables::lessons().fileName));
    lessons.open();
    for (const SampleLesson &lesson : course.lessons) {
        const QString kind = lesson.spoken ? QStringLiteral("spoken by %1").arg(lesson.character)
                                           : QStringLiteral("recorded");
        progress(QStringLiteral("Sample lesson \"%1\" (%2 words, %3)").arg(lesson.title).arg(lesson.words.size()).arg(kind));
        // A background name that is missing from the map gives 0, the default of QHash::value.
        appendLesson(lessons, courseNumber, lesson, backgroundNumbers.value(lesson.background));
        // Spoken lessons have no wave files, so their word path stays empty.
        const QString wordPath = lesson.spoken ? QString() : recordingsPath(coursePath);
        writeWords(data::naming::wordTableFile(root, coursePath, data::naming::lessonFnameFor(lesson.title)), lesson,
                   wordPath);
        if (!lesson.spoken)
            recordLesson(paths::join(root, wordPath), lesson);
    }
    lessons.close();
}

} // namespace vordana::install
