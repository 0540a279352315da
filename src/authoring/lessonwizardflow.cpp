/*
 * Carries out the New Lesson Wizard's rules on the current lesson's tables. Each step method
 * checks step_ and its input, reports problems through Messages, and only then changes the tables
 * and advances step_. Step One appends a lesson record that stays pending. Step Two fills that
 * record, which has the word file created, and remembers that file, any new course folder, and the
 * word table's earlier name and open state. Steps Three and Four add and post words, finish posts
 * the lesson, and abandon cancels pending records and removes what Step Two created.
 */
#include "lessonwizardflow.h"

#include "assistant/languages.h"

#include "fieldrules.h"
#include "wordlist.h"

#include "data/currentlesson.h"
#include "data/fieldnames.h"
#include "data/naming.h"
#include "data/paths.h"
#include "data/programvalues.h"
#include "data/table.h"
#include "data/tablelocation.h"
#include "base/error.h"
#include "base/messages.h"

#include <QDir>
#include <QSet>

namespace vordana::authoring {
namespace {

// True while the table holds unposted changes, in either the edit state or the insert state.
bool pending(const data::Table &t)
{
    return t.state() == data::Table::State::Edit || t.state() == data::Table::State::Insert;
}

// Switches silent creation on for one scope, also when a step throws.
class SilentCreation {
public:
    SilentCreation() { programValues().silentCreation = true; }
    ~SilentCreation() { programValues().silentCreation = false; }
};

} // namespace

NewLessonFlow::NewLessonFlow(data::CurrentLesson &lesson) : lesson_(lesson) {}

void NewLessonFlow::start()
{
    // Forgets an earlier run's created paths, so a later abandon removes only what this run makes.
    step_ = Step::One;
    createdFile_.clear();
    createdDir_.clear();
}

bool NewLessonFlow::stepOneNext(bool courseShown)
{
    if (step_ != Step::One)
        return false;
    if (!courseShown) {
        Messages::error(QStringLiteral("Select a lesson first."));
        return false;
    }
    data::Table *lessons = lesson_.lessons();
    lessons->append(); // the new lesson joins the current course: it is the lessons' master
    lessons->setString(field::Lesson_Path, QString());
    step_ = Step::Two;
    return true;
}

bool NewLessonFlow::titleTaken(const QString &fname, const QString &file) const
{
    // Checks the file on disk first, then each row's Lesson_Fname with case ignored, so "Week1"
    // clashes with an existing "WEEK1".
    if (data::tableExists(QString(), file))
        return true;
    for (const QStringList &row : lesson_.lessons()->readAll({field::Lesson_Fname}))
        if (row.at(0).compare(fname, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool NewLessonFlow::stepTwoNext(const QString &title, const QString &author, const QString &character,
                                const QString &language)
{
    if (step_ != Step::Two)
        return false;
    if (const QString fault = fieldrules::lessonTitle(title); !fault.isEmpty()) {
        Messages::error(fault);
        return false;
    }
    // The word file name comes from the title, so two titles giving the same fname would share one
    // file; titleTaken refuses that below.
    const QString fname = data::naming::lessonFnameFor(title);
    const QString root = programValues().rootDirectory;
    const QString coursePath = lesson_.courses()->asString(field::Course_Path);
    const QString file = data::naming::wordTableFile(root, coursePath, fname);
    // An empty file name means naming could not build a path from this course's folder name.
    if (file.isEmpty()) {
        Messages::error(QStringLiteral("The course's folder name \"%1\" cannot hold lessons. Please choose another "
                                       "course.")
                            .arg(coursePath));
        return false;
    }
    if (titleTaken(fname, file)) {
        Messages::error(QStringLiteral("This course already has a lesson whose word file is \"%1\". Please give the "
                                       "new lesson another title, so that its words are kept apart.")
                            .arg(fname));
        return false;
    }

    data::Table *lessons = lesson_.lessons();
    data::Table *words = lesson_.words();
    // Saved before the file name is stored, because storing it repoints the word table;
    // removeCreatedFiles restores this name and open state.
    wordTableBefore_ = words->tableName();
    wordTableWasOpen_ = words->isOpen();
    const QString dir = data::naming::courseDirectory(root, coursePath);
    // Checked before anything is created, so a folder this step makes can be told apart from one
    // that already existed.
    const bool dirExisted = paths::dirExists(dir);
    lessons->setString(field::Lesson_Title, title);
    lessons->setString(field::Lesson_Dictator, author);
    {
        // Storing the file name points the word table at the new file,
        // which the current lesson creates at once.
        SilentCreation silent;
        lessons->setString(field::Lesson_Fname, fname);
    }
    // After the silent store, the word table must be open on the new file. The throw leaves step_
    // on Two with the lesson still pending and createdFile_ unset.
    if (words->tableName() != file || !words->isOpen())
        throw Error(QStringLiteral("The word file %1 could not be made. Check that the disk is writable.").arg(file));
    // Set only after the check above, so abandon removes a file only when this step made it.
    createdFile_ = paths::find(file);
    if (!dirExisted)
        createdDir_ = paths::find(dir);
    lessons->setString(field::AgentCharacter, character);
    lessons->setString(field::Language, assistant::lessonLanguage(language));
    step_ = Step::Three;
    return true;
}

QString NewLessonFlow::wordListWithStoredWords(const QString &wordList) const
{
    QSet<QString> listed;
    // Keys of the typed lines; stored words whose key is already here are skipped, and each new
    // key is added so a stored word appears at most once.
    for (const QString &w : wordsFromList(wordList))
        listed.insert(lessonWordKey(w));
    QString text = wordList;
    for (const QStringList &row : lesson_.words()->readAll({field::Word})) {
        if (listed.contains(lessonWordKey(row.at(0))))
            continue;
        listed.insert(lessonWordKey(row.at(0)));
        // A newline goes in only between entries, so a list that already ends in one gets no blank
        // line.
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
        text += row.at(0);
    }
    return text;
}

bool NewLessonFlow::stepThreeNext(const QString &wordList)
{
    if (step_ != Step::Three)
        return false;
    data::Table *words = lesson_.words();
    const QStringList typed = wordsFromList(wordList);
    // Refuses only when both the typed list and the table are empty; words imported earlier are
    // enough to go on.
    if (typed.isEmpty() && words->isEmpty()) {
        Messages::show(Messages::Icon::Confirmation, QStringLiteral("You must add words before continuing."),
                       Messages::Buttons::Ok);
        return false;
    }
    if (!Messages::askYesNo(Messages::Icon::Confirmation, QStringLiteral("Are you sure you are finished adding words?")))
        return false;
    // Words imported on this step are not added a second time when they are
    // typed as well, nor is a typed word that clashes with an earlier one.
    QSet<QString> held;
    for (const QStringList &row : words->readAll({field::Word}))
        held.insert(lessonWordKey(row.at(0)));
    QList<NewWord> newWords;
    for (const QString &w : typed) {
        const QString key = lessonWordKey(w);
        if (!held.contains(key))
            newWords << NewWord{w, {}, {}};
        // The key is added after the check, so a second typed "dog" finds the first and only one
        // is appended.
        held.insert(key);
    }
    appendWords(*words, newWords);
    // Moves to the first word, so Step Four starts at record 1.
    words->first();
    step_ = Step::Four;
    return true;
}

bool NewLessonFlow::stepFourNext()
{
    if (step_ != Step::Four)
        return false;
    if (!Messages::askYesNo(Messages::Icon::Confirmation,
                            QStringLiteral("Are you sure you are finished editing words?")))
        return false;
    data::Table *words = lesson_.words();
    // Only an unposted record is checked and posted; a fault keeps the user on Step Four.
    if (pending(*words)) {
        if (const QString fault = fieldrules::wordFault(*words); !fault.isEmpty()) {
            Messages::error(fault);
            return false;
        }
        words->post();
    }
    step_ = Step::Five;
    return true;
}

bool NewLessonFlow::finish(bool backgroundChosen)
{
    if (step_ != Step::Five)
        return false;
    if (!backgroundChosen &&
        !Messages::askYesNo(Messages::Icon::Confirmation,
                            QStringLiteral("Do you want to exit without selecting a background image?")))
        return false;
    data::Table *lessons = lesson_.lessons();
    // The lesson is normally still pending from Step One; if it was posted meanwhile, it is
    // reopened for editing.
    if (!pending(*lessons))
        lessons->edit();
    data::Table *backgrounds = lesson_.backgrounds();
    // Takes the background number of the backgrounds table's current record whenever that table is
    // open and has rows, whether or not a background was chosen.
    if (backgrounds->isOpen() && !backgrounds->isEmpty())
        lessons->setValue(field::BackGround_Number, backgrounds->value(field::BackGround_Number));
    lessons->setString(field::TextToSpeech, QStringLiteral("T"));
    lessons->post();
    step_ = Step::Done;
    // Clearing the paths keeps the file and folder; abandon also returns at once once step_ is
    // Done.
    createdFile_.clear();
    createdDir_.clear();
    return true;
}

void NewLessonFlow::abandon()
{
    // There is nothing to undo before Step One's Next appends a record, or after finish has posted
    // it.
    if (step_ == Step::One || step_ == Step::Done)
        return;
    data::Table *words = lesson_.words();
    if (words->isOpen() && pending(*words))
        words->cancel();
    data::Table *lessons = lesson_.lessons();
    if (pending(*lessons))
        lessons->cancel();
    // Runs after the cancels, because cancelling the lesson can point the word table away from the
    // new file.
    removeCreatedFiles();
    step_ = Step::One;
}

void NewLessonFlow::removeCreatedFiles()
{
    if (createdFile_.isEmpty())
        return;
    data::Table *words = lesson_.words();
    // Cancelling the lesson points the word table at the lesson now current;
    // without one it stays on the new file, and goes back to where it was.
    if (paths::find(words->tableName()) == createdFile_) {
        words->close();
        words->setTableName(wordTableBefore_);
        // Reopens the earlier word table only if it was open before and its file still exists.
        if (wordTableWasOpen_ && data::tableExists(QString(), wordTableBefore_))
            words->open();
    }
    try {
        data::removeTable(createdFile_);
    } catch (const Error &e) {
        // Reports the failure to remove the file and carries on, so the folder step and the
        // clearing below still run.
        Messages::error(e.text()); // the lesson is cancelled all the same
    }
    if (!createdDir_.isEmpty())
        QDir().rmdir(createdDir_); // only when empty
    createdFile_.clear();
    createdDir_.clear();
}

} // namespace vordana::authoring
