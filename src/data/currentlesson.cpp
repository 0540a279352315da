/*
 * Keeps the shared word table pointed at the current lesson's word file. The constructor ties
 * followLesson to every data change of the lesson source. followLesson builds the file name from
 * the root directory, course path and lesson file name, then either opens that file or, after
 * confirmation, makes the course folder and a new word table. Nothing happens before start-up is
 * complete, or while no course is open or no lesson file name is known.
 */
#include "currentlesson.h"

#include "fieldnames.h"
#include "naming.h"
#include "paths.h"
#include "tablelocation.h"
#include "programvalues.h"
#include "tables.h"

#include <QDir>

namespace vordana::data {

CurrentLesson::CurrentLesson(TableRegistry &registry, Confirmations confirmations, QObject *parent)
    : QObject(parent), registry_(registry), confirmations_(std::move(confirmations))
{
    // This fires on any change to the lesson records, including edits that leave the lesson where
    // it is.
    connect(lessonSource(), &DataSource::dataChanged, this, [this] { followLesson(); });
}

void CurrentLesson::followLesson()
{
    const ProgramValues &pv = programValues();
    if (!courses()->isOpen() || !pv.startupComplete)
        return;
    const QString coursePath = courses()->asString(field::Course_Path);
    const QString fname = lessons()->isOpen() ? lessons()->asString(field::Lesson_Fname) : QString();
    if (fname.isEmpty())
        return;
    Table *words = this->words();
    const QString file = naming::wordTableFile(pv.rootDirectory, coursePath, fname);
    if (file.isEmpty()) {
        // The stored names would lead outside lessons/: no word table is
        // opened, and none is created, so no other table is ever used as one.
        words->close();
        words->setTableName(QString());
        return;
    }
    // Those repeated signals stop here, so an unchanged lesson never reopens its table.
    if (file == words->tableName())
        return;
    if (tableExists(QString(), file)) {
        words->close();
        words->setTableName(file);
        words->open();
        return;
    }
    // With silentCreation set, neither question below is asked.
    const bool silent = pv.silentCreation;
    if (!silent && !confirmations_.ask(QStringLiteral("The word file of this lesson, ") + file +
                                       QStringLiteral(", does not exist. Create it now?")))
        return;
    const QString dir = naming::courseDirectory(pv.rootDirectory, coursePath);
    if (!paths::dirExists(dir)) {
        // If the user refuses, the word table is left on whatever file it had before.
        if (!silent && !confirmations_.ask(QStringLiteral("The folder of this course, ") + dir +
                                           QStringLiteral(", does not exist. Create it now?"))) {
            confirmations_.tell(QStringLiteral("The lesson's word file cannot be made without its course folder. "
                                               "Choose the lesson again and answer Yes to make both."));
            return;
        }
        if (!QDir().mkpath(paths::find(dir)))
            throw Error(QStringLiteral("The directory %1 cannot be created. Check that the disk is writable.")
                            .arg(dir));
    }
    words->close();
    words->setTableName(file);
    try {
        words->createTable(tables::words());
        words->open();
    } catch (...) {
        // Stay closed, but let the next change of lesson try again.
        words->setTableName(QString());
        throw;
    }
}

} // namespace vordana::data
