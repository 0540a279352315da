#pragma once

#include "base/error.h"
#include "table.h"

#include <QList>
#include <QObject>

#include <array>

namespace vordana::data {

// The tables the windows share. Several are second cursors over one file
// (a lookup list beside the table it looks up), so choosing in one never
// moves the other.
enum class SharedTable {
    Courses,
    Lessons,
    Words,
    Students,
    Teachers,
    LoginTeacher,
    Grades,
    WordLevels,
    Settings,
    CourseLookup,
    LessonLookup,
    LoginStudent,
    Backgrounds,
    Sessions,
    Praise,
    Reproof,
    Answers,
    NetLessons,
    Displays,
};

// The one list of the shared tables: it makes every cursor with its index,
// masks and master link, opens them at start-up, closes them at the end,
// and hands them to the role services (CurrentLesson, Accounts...).
// It shows nothing: what failed to open is returned for the shell to show.
class TableRegistry : public QObject {
    Q_OBJECT
public:
    explicit TableRegistry(QObject *parent = nullptr);

    Table *table(SharedTable which) const;
    DataSource *source(SharedTable which) const;

    // Opens the tables at start-up, in the order of the list. The word
    // table and the settings table must open: their failure is thrown.
    // Every other table that fails stays closed; its failure is returned,
    // naming the table and the reason. A missing Display.DB (an
    // installation older than it) is made empty first.
    QList<Error> openAll();
    void closeAll();

private:
    static constexpr std::size_t count = std::size_t(SharedTable::Displays) + 1;
    std::array<Table *, count> tables_{};
    std::array<DataSource *, count> sources_{};
};

} // namespace vordana::data
