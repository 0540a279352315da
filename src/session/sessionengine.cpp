/*
 * Grades a session's answers and writes them into the student's results table and the session
 * record. It counts right and wrong first tries, and it keeps the record numbers of missed words
 * so that a practice repeat round asks only those. Every record write goes through writeRecord,
 * which runs a change and posts it, and cancels and tries once more if the post is refused. Writes
 * to the session record also go through writeSession. Until one of its posts succeeds,
 * writeSession appends the record again from the fields captured in start; after that it edits the
 * stored record. SessionFlow calls start once, then CheckAnswer and moveOn for each word until
 * roundOver. Between practice rounds it calls startRepeatRound, and at the end it calls a finish
 * method or storeScoreSoFar.
 */
#include "sessionengine.h"
#include "data/fieldnames.h"

#include "answerrules.h"
#include "base/error.h"
#include "data/currentlesson.h"
#include "data/currentstudent.h"
#include "data/naming.h"
#include "data/tablelocation.h"
#include "data/phrases.h"
#include "data/programvalues.h"
#include "data/table.h"
#include "sessiondates.h"

#include <QDate>
#include <QDebug>
#include <QLocale>

namespace vordana::session {
namespace {

const QString wordField = field::Word;

// Reads the stored value and writes it back plus one. When writeRecord retries, the change runs
// again over the record read anew, so the count grows by one over what is stored at that moment.
void addOne(data::Table &table, const QString &field)
{
    table.setFloat(field, table.asFloat(field) + 1);
}

// Makes the change (which puts the table into edit or insert mode) and
// posts it. A refused post is dropped, which reads the record again, and the
// change is made once more over what is stored now. False when that post
// fails too; the table is left browsing either way. The store's reason goes
// to the terminal for whoever looks after the installation.
bool writeRecord(data::Table &table, const std::function<void()> &change)
{
    // At most two attempts. The change runs again from a browsing table on the second attempt, so
    // every change passed in must itself put the table into edit or insert mode when it finds the
    // table browsing.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            change();
            table.post();
            return true;
        } catch (const Error &e) {
            qWarning().noquote() << e.text();
            // Discards the half-made edit or insert. The next attempt, or the caller after a false
            // return, then starts from a browsing table.
            table.cancel();
        }
    }
    return false;
}

// The fields of the current record that hold a value, numbered ones left out.
std::vector<std::pair<QString, QVariant>> filledFields(const data::Table &table)
{
    std::vector<std::pair<QString, QVariant>> out;
    // Auto-increment fields are left out so that replaying these pairs onto a fresh append never
    // writes a value into a numbered field. Null fields are left out so that only what was filled
    // is replayed.
    for (const data::FieldDef &f : table.definition().fields)
        if (f.type != data::FieldType::AutoInc && !table.isNull(f.name))
            out.emplace_back(f.name, table.value(f.name));
    return out;
}

} // namespace

// The checks run in order: results file, word list, word count. Only the first failure's text is
// returned, so a student missing both files hears only about the results file.
QString startProblem(const data::CurrentLesson &currentLesson, const data::CurrentStudent &currentStudent)
{
    const QString root = programValues().rootDirectory;
    const data::Table &student = *currentStudent.student();
    const QString resultFname = student.isOpen() ? student.asString(field::Result_Fname) : QString();
    const data::Table &results = *currentStudent.answers();
    // The open answers table must be the very file that the student's Result_Fname names under the
    // root directory. Being open is not enough, because another student's results file could be
    // the one open.
    if (resultFname.isEmpty() || !results.isOpen() ||
        !data::namesSameTable(results.filePath(), data::naming::resultTableFile(root, resultFname)))
        return QStringLiteral("Your answers cannot be saved, because your results file is not open. Please log in "
                              "again and start the lesson once more.");
    const data::Table &lesson = *currentLesson.lessons();
    const data::Table &course = *currentLesson.courses();
    const data::Table &words = *currentLesson.words();
    const QString lessonFname = lesson.isOpen() ? lesson.asString(field::Lesson_Fname) : QString();
    // Likewise, the open word table must be the word file of the current course path and lesson
    // file name.
    if (lessonFname.isEmpty() || !course.isOpen() || !words.isOpen() ||
        !data::namesSameTable(words.filePath(), data::naming::wordTableFile(root, course.asString(field::Course_Path),
                                                                lessonFname)))
        return QStringLiteral("The word list of this lesson cannot be opened, so the lesson cannot start. Please "
                              "ask your teacher for help.");
    // Both files are right but the word table has no records.
    if (words.recordCount() == 0)
        return QStringLiteral("This lesson has no words yet, so there is nothing to spell. Please choose another "
                              "lesson.");
    return {};
}

QString takePhrase(data::Table &phrases, const QString &firstName)
{
    // The text is taken before the table moves, so the phrase returned is the one current on
    // entry. With three phrases and the third current, the third is returned, next reaches eof,
    // and first makes the first phrase current for the next call.
    const QString text = phraseText(phrases.asString(field::Correct), firstName);
    phrases.next();
    if (phrases.eof())
        phrases.first();
    return text;
}

SessionEngine::SessionEngine(data::Table &words, data::Table &results, data::Table &sessionRecord, bool test)
    : words_(words), results_(results), session_(sessionRecord), test_(test)
{
}

void SessionEngine::start()
{
    // Set before sessionFields_ is captured, so a record appended again later still carries the
    // word count.
    session_.setFloat(field::Test_Size, words_.recordCount());
    sessionFields_ = filledFields(session_);
    // The empty change posts the pending insert that appendSessionRecord left. If both attempts
    // fail, sessionStored_ stays false and the next writeSession appends the record from
    // sessionFields_.
    writeSession([] {});
    words_.first();
    tryCount_ = 0;
}

Graded SessionEngine::CheckAnswer(const QString &answer)
{
    // Counts answers to the current word since the last reset in start, moveOn or
    // startRepeatRound.
    ++tryCount_;
    const bool right = WordsMatch(answer, words_.asString(wordField), words_.asString(field::Case_Sensitive));
    const bool firstTry = tryCount_ == 1;
    // Only a first try outside a repeat round moves the score. Take a practice word missed twice
    // and then spelled right: tryCount_ runs 1, 2, 3, and wrongCount_ grows once and rightCount_
    // not at all.
    if (firstTry && !repeatRound_)
        ++(right ? rightCount_ : wrongCount_);
    // Tests never fill missed_, so a test never gets a repeat round.
    if (!test_ && firstTry && !right) {
        ++missedCount_;
        missed_.insert(words_.recNo());
    }
    // The results record is written on every answer, even one that does not move the score. Saved
    // is false only when both attempts of writeRecord failed. The change runs recordAnswer again
    // on a retry, so it finds the record anew and rereads its counters.
    return {right, writeRecord(results_, [&] { recordAnswer(answer, right); })};
}

// The answer in the word's results record, found or made anew, its counters
// grown from what is stored now.
void SessionEngine::recordAnswer(const QString &answer, bool right)
{
    const QString word = words_.asString(wordField);
    // The record is looked up by word text. When none is found, a new one is appended and given
    // the text, so the fields set below have a record either way.
    if (results_.locate({wordField}, {word})) {
        results_.edit();
    } else {
        results_.append();
        results_.setString(wordField, word);
    }
    // The short date format keeps the text within the ten-character date field.
    results_.setString(field::Last_Date, shortDate(QDate::currentDate()));
    results_.setString(field::Word_Path, words_.asString(field::Word_Path));
    results_.setFloat(field::Lesson_Number, session_.asFloat(field::Lesson_Number));

    const bool firstTry = tryCount_ == 1;
    // Last_Response changes under the same rule as the score: first try, no repeat round.
    if (firstTry && !repeatRound_)
        results_.setString(field::Last_Response, answer);
    const QString flag = right ? QStringLiteral("T") : QStringLiteral("F");
    // In a test the flow moves on after every answer, so these counters grow once per word asked.
    if (test_) {
        addOne(results_, right ? field::Test_Num_Correct : field::Test_Num_Incorrect);
        results_.setString(field::Last_Test_Correct, flag);
    } else if (firstTry) {
        if (!repeatRound_) {
            addOne(results_, right ? field::Pract_Num_Correct : field::Pract_Num_Incorrect);
            results_.setString(field::Last_Pract_Correct, flag);
        }
        // Repeat_Flag follows each first try in practice, repeat rounds included. A word missed in
        // round one and spelled right at the first try of the repeat round ends with 0.
        results_.setFloat(field::Repeat_Flag, right ? 0 : 1);
    }
}

// A write to the session record: the stored record is edited; while it is
// not stored, it is added anew as the lesson tree filled it.
bool SessionEngine::writeSession(const std::function<void()> &change)
{
    // A table not browsing holds the pending insert from start and is posted as it is. A browsing
    // table is edited if the record is stored, and otherwise appended and refilled from
    // sessionFields_.
    const bool saved = writeRecord(session_, [&] {
        if (session_.state() == data::Table::State::Browse) {
            if (sessionStored_) {
                session_.edit();
            } else {
                session_.append();
                for (const auto &[name, value] : sessionFields_)
                    session_.setValue(name, value);
            }
        }
        change();
    });
    // Once stored, the record stays stored. A later failed write is cancelled and leaves the
    // earlier post in place, so later writes must edit rather than append.
    sessionStored_ = sessionStored_ || saved;
    return saved;
}

void SessionEngine::moveOn()
{
    words_.next();
    // In a repeat round, next may land on a word that was not missed. The skip moves on to the
    // next asked word or to eof.
    if (!test_ && repeatRound_)
        skipWordsNotMissed();
    tryCount_ = 0;
}

void SessionEngine::skipWordsNotMissed()
{
    // Eof ends the loop, and roundOver then reports the round as over.
    while (!words_.eof() && !asking_.contains(words_.recNo()))
        words_.next();
}

bool SessionEngine::roundOver() const
{
    return words_.eof();
}

bool SessionEngine::finishTest()
{
    // Set before the write, so a failed totals write is not made again by storeScoreSoFar when the
    // window closes.
    totalsDone_ = true;
    return writeSession([this] {
        session_.setFloat(field::Last_Test_Correct, rightCount_);
        addOne(session_, field::Test_Rounds);
    });
}

bool SessionEngine::finishPracticeRound()
{
    // Repeat rounds write nothing and return true, which leaves the first round's totals and
    // Pract_Rounds as they were.
    if (repeatRound_)
        return true;
    totalsDone_ = true;
    return writeSession([this] {
        session_.setFloat(field::Last_Pract_Correct, rightCount_);
        session_.setFloat(field::Last_Pract_Wrong, wrongCount_);
        addOne(session_, field::Pract_Rounds);
    });
}

bool SessionEngine::storeScoreSoFar()
{
    const bool answered = rightCount_ + wrongCount_ > 0;
    // Nothing is written when the totals have had their write, or when nothing was answered and
    // the record is already stored.
    if (totalsDone_ || (!answered && sessionStored_))
        return true;
    totalsDone_ = true;
    // With nothing answered and the record never stored, the empty change still runs, so the
    // record appended at start gets stored. No round counter is raised on this path.
    return writeSession([this, answered] {
        if (!answered)
            return;
        if (test_) {
            session_.setFloat(field::Last_Test_Correct, rightCount_);
        } else {
            session_.setFloat(field::Last_Pract_Correct, rightCount_);
            session_.setFloat(field::Last_Pract_Wrong, wrongCount_);
        }
    });
}

void SessionEngine::startRepeatRound()
{
    // The misses of the round just ended become the words to ask.
    asking_ = std::move(missed_);
    // A moved-from set is left in an unspecified state, and clearing it lets this round's misses
    // collect from empty.
    missed_.clear();
    words_.first();
    // With missed record numbers {2, 5}, first and the skip land on record 2.
    skipWordsNotMissed();
    repeatRound_ = true;
    // Reset so that the flow's end-of-round test counts only misses in this repeat round.
    missedCount_ = 0;
    tryCount_ = 0;
}

QString SessionEngine::scoreText() const
{
    // With 3 right and 1 wrong first tries, the text is "+3 -1".
    return QStringLiteral("+%1 -%2").arg(rightCount_).arg(wrongCount_);
}

} // namespace vordana::session
