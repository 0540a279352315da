#include "sessionengine.h"
#include "data/fieldnames.h"

#include "answerrules.h"
#include "data/datamodule.h"
#include "data/naming.h"
#include "data/paths.h"
#include "data/programvalues.h"
#include "data/table.h"
#include "sessiondates.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>

namespace vordana::session {
namespace {

const QString wordField = field::Word;

bool sameFile(const QString &a, const QString &b)
{
    const QString canonical = QFileInfo(paths::find(a)).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(paths::find(b)).canonicalFilePath();
}

void addOne(data::Table &table, const QString &field)
{
    table.setFloat(field, table.asFloat(field) + 1);
}

} // namespace

QString startProblem(const data::TDataModule1 &dm)
{
    const QString root = programValues().rootDirectory;
    const data::Table &student = *dm.wwStuLookUpTable;
    const QString resultFname = student.isOpen() ? student.asString(field::Result_Fname) : QString();
    const data::Table &results = *dm.wwResultsTable;
    if (resultFname.isEmpty() || !results.isOpen() ||
        !sameFile(results.filePath(), data::naming::resultTableFile(root, resultFname)))
        return QStringLiteral("Your answers cannot be saved, because your results file is not open. Please log in "
                              "again and start the lesson once more.");
    const data::Table &lesson = *dm.wwCourseDetailTable;
    const data::Table &course = *dm.wwCourseMasterTable;
    const data::Table &words = *dm.wwQuestionsTable;
    const QString lessonFname = lesson.isOpen() ? lesson.asString(field::Lesson_Fname) : QString();
    if (lessonFname.isEmpty() || !course.isOpen() || !words.isOpen() ||
        !sameFile(words.filePath(), data::naming::wordTableFile(root, course.asString(field::Course_Path),
                                                                lessonFname)))
        return QStringLiteral("The word list of this lesson cannot be opened, so the lesson cannot start. Please "
                              "ask your teacher for help.");
    if (words.recordCount() == 0)
        return QStringLiteral("This lesson has no words yet, so there is nothing to spell. Please choose another "
                              "lesson.");
    return {};
}

QString takePhrase(data::Table &phrases, const QString &firstName)
{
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
    session_.setFloat(field::Test_Size, words_.recordCount());
    session_.post();
    words_.first();
    tryCount_ = 0;
}

bool SessionEngine::CheckAnswer(const QString &answer)
{
    ++tryCount_;
    const QString word = words_.asString(wordField);
    const QString caseSensitive = words_.asString(field::Case_Sensitive);
    if (results_.locate({wordField}, {word})) {
        results_.edit();
    } else {
        results_.append();
        results_.setString(wordField, word);
    }
    results_.setString(field::Last_Date, shortDate(QDate::currentDate()));
    results_.setString(field::Word_Path, words_.asString(field::Word_Path));
    results_.setFloat(field::Lesson_Number, session_.asFloat(field::Lesson_Number));

    const bool right = WordsMatch(answer, word, caseSensitive);
    const bool firstTry = tryCount_ == 1;
    const bool firstAnswerOfSession = firstTry && !repeatRound_;
    if (firstAnswerOfSession) {
        ++(right ? rightCount_ : wrongCount_);
        results_.setString(field::Last_Response, answer);
    }
    const QString flag = right ? QStringLiteral("T") : QStringLiteral("F");
    if (test_) {
        addOne(results_, right ? field::Test_Num_Correct : field::Test_Num_Incorrect);
        results_.setString(field::Last_Test_Correct, flag);
    } else if (firstTry) {
        if (!repeatRound_) {
            addOne(results_, right ? field::Pract_Num_Correct : field::Pract_Num_Incorrect);
            results_.setString(field::Last_Pract_Correct, flag);
        }
        results_.setFloat(field::Repeat_Flag, right ? 0 : 1);
        if (!right) {
            ++missedCount_;
            missed_.insert(words_.recNo());
        }
    }
    results_.post();
    return right;
}

void SessionEngine::moveOn()
{
    words_.next();
    if (!test_ && repeatRound_)
        skipWordsNotMissed();
    tryCount_ = 0;
}

void SessionEngine::skipWordsNotMissed()
{
    while (!words_.eof() && !asking_.contains(words_.recNo()))
        words_.next();
}

bool SessionEngine::roundOver() const
{
    return words_.eof();
}

void SessionEngine::finishTest()
{
    session_.edit();
    session_.setFloat(field::Last_Test_Correct, rightCount_);
    addOne(session_, field::Test_Rounds);
    session_.post();
}

void SessionEngine::finishPracticeRound()
{
    if (repeatRound_)
        return;
    session_.edit();
    session_.setFloat(field::Last_Pract_Correct, rightCount_);
    session_.setFloat(field::Last_Pract_Wrong, wrongCount_);
    addOne(session_, field::Pract_Rounds);
    session_.post();
}

void SessionEngine::startRepeatRound()
{
    asking_ = std::move(missed_);
    missed_.clear();
    words_.first();
    skipWordsNotMissed();
    repeatRound_ = true;
    missedCount_ = 0;
    tryCount_ = 0;
}

QString SessionEngine::scoreText() const
{
    return QStringLiteral("+%1 -%2").arg(rightCount_).arg(wrongCount_);
}

} // namespace vordana::session
