#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace vordana::data {
class CurrentLesson;
}

namespace vordana::authoring {

// Deleting the current course of the shared tables together with its
// lessons (their records in LESSONS.DB) and their word files, as one step:
// it completes, or everything stays as it was.
//
// The word files are first moved into a hidden folder below lessons/, then
// the course and lesson records are deleted in one transaction across both
// table files; only when that is stored are the moved files removed. On a
// database server the word tables are dropped in the same transaction as
// the records. A word table that a lesson of another course also names
// (courses that share a folder) stays.
class CourseRemoval {
public:
    enum class Step { MoveWordFile, DeleteRecords };

    explicit CourseRemoval(data::CurrentLesson &lesson);

    QString courseName() const { return courseName_; }
    int lessonCount() const { return lessonCount_; }
    // "Delete the course 'X' with its N lessons and their words?"
    QString question() const;

    // Throws vordana::Error, with everything as it was, when a step fails.
    void run();

    // Runs before each step (before each word file is moved); tests make a
    // step fail by throwing here.
    std::function<void(Step)> beforeStep;

private:
    void findWordFiles();

    data::CurrentLesson &lesson_;
    double courseNumber_ = 0;
    QString courseName_;
    QString coursePath_;
    int lessonCount_ = 0;
    QStringList wordFiles_;  // word table files, held aside until the records are deleted
    QStringList wordTables_; // word tables on the server, dropped with the records
    bool folderShared_ = false;
};

// The course editor's delete: asks the question; Yes removes the course as
// above, and a failure is shown as a message. Returns whether it removed.
bool askAndRemoveCourse(data::CurrentLesson &lesson);

} // namespace vordana::authoring
