/*
 * Builds a throwaway installation for each test and fills it through plain table cursors, so
 * results code under test sees records it did not write itself. The constructor creates the
 * installation tables in the temporary directory. Each add helper opens a table by file name,
 * appends and posts a record, and then reads back the number the table assigned. A student's
 * result file name is derived from that number, so it can only be set in a second edit after the
 * first post. addWords needs the student's result file to exist already, which addStudent creates
 * unless withFile is false.
 */
#pragma once

// A temporary installation with students, courses, lessons, session records
// and word results, written through cursors of the fixture's own.
#include "data/fieldnames.h"
#include "data/naming.h"
#include "data/programvalues.h"
#include "data/table.h"
#include "data/tables.h"
#include "support/scriptedmessages.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

namespace vordana::test {

// One record of a student's word-result file; addWords copies each member into the field of the
// same meaning, and the last-practice and last-test marks default to "T" and "F".
struct WordResult {
    QString word = {};
    QString response = {};
    QString date = {};
    double lesson = 0;
    double practRight = 0, practWrong = 0, testRight = 0, testWrong = 0;
    QString lastPract = QStringLiteral("T"), lastTest = QStringLiteral("F");
};

// One record of Testrslt.DB; test sets Test_Mode and its opposite goes into Practice_Mode, so each
// written session is in exactly one mode.
struct Session {
    double student = 0, course = 0, lesson = 0;
    QString date = {};
    bool test = false;
    // practRight and testRight are written to the Last_Pract_Correct and Last_Test_Correct fields
    // of the session record.
    double size = 0, practRight = 0, testRight = 0, practRounds = 0, testRounds = 0;
    QString description = {};
    double accessed = 0; // days since 30 December 1899
};

class ResultsFixture : public ::testing::Test {
protected:
    // The store chooses file tables or the server; dir is a member and is built before this body
    // runs, so its path is ready here.
    explicit ResultsFixture(Store store = Store::Files) { makeInstallationTables(dir.path(), store); }
    // startupComplete is a program-wide value that derived fixtures set to true, so it is put back
    // here to keep it from carrying into the next test.
    ~ResultsFixture() override { programValues().startupComplete = false; }

    // Points the cursor at a file in the temporary directory and opens it; returning the cursor
    // lets callers keep using it directly.
    data::Table &openFile(data::Table &t, const QString &name)
    {
        t.setTableName(dir.file(name));
        t.open();
        return t;
    }

    // A student with a result file named after the number; withFile makes
    // that file.
    qint64 addStudent(const QString &login, bool withFile = true, const QString &lastName = {})
    {
        data::Table students;
        openFile(students, QStringLiteral("Students.DB"));
        students.append();
        students.setString(field::Login_Name, login);
        students.setString(field::Last_Name, lastName);
        students.post();
        // The number exists only after the first post, so it is read here and the record is edited
        // again to store the file name derived from it; the tests expect the first student's file
        // to be results/1.db.
        const qint64 number = qint64(students.asFloat(field::Student_Number));
        students.edit();
        students.setString(field::Result_Fname, data::naming::resultFnameFor(number));
        students.post();
        // With withFile false the student keeps a result file name but no file exists, which is
        // how tests reach the question about creating it.
        if (withFile) {
            data::Table results;
            results.setTableName(resultFile(number));
            results.createTable(data::tables::results());
        }
        return number;
    }

    void setResultFname(const QString &login, const QString &fname)
    {
        data::Table students;
        openFile(students, QStringLiteral("Students.DB"));
        // ASSERT_TRUE inside a void helper ends only this helper on failure; the calling test goes
        // on.
        ASSERT_TRUE(students.locate({field::Login_Name}, {login}));
        students.edit();
        students.setString(field::Result_Fname, fname);
        students.post();
    }

    // The path the fixture and the tests use for a student's word results, under the results
    // subdirectory.
    QString resultFile(qint64 student) const
    {
        return dir.file(QStringLiteral("results/") + data::naming::resultFnameFor(student));
    }

    qint64 addCourse(const QString &name)
    {
        data::Table courses;
        openFile(courses, QStringLiteral("Courses.DB"));
        courses.append();
        courses.setString(field::Course_Name, name);
        courses.setString(field::Course_Path, data::naming::coursePathFor(name));
        courses.post();
        return qint64(courses.asFloat(field::Course_Number));
    }

    qint64 addLesson(qint64 course, const QString &title)
    {
        data::Table lessons;
        openFile(lessons, QStringLiteral("LESSONS.DB"));
        lessons.append();
        lessons.setFloat(field::Course_Number, double(course));
        lessons.setString(field::Lesson_Title, title);
        lessons.setString(field::Lesson_Fname, data::naming::lessonFnameFor(title));
        lessons.post();
        return qint64(lessons.asFloat(field::Lesson_Number));
    }

    // Opens the result file by its full path instead of through openFile, because that path lies
    // in the results subdirectory; the file must already exist.
    void addWords(qint64 student, const QList<WordResult> &words)
    {
        data::Table t;
        t.setTableName(resultFile(student));
        t.open();
        for (const WordResult &w : words) {
            t.append();
            t.setString(field::Word, w.word);
            t.setString(field::Last_Response, w.response);
            t.setString(field::Last_Date, w.date);
            t.setFloat(field::Lesson_Number, w.lesson);
            t.setFloat(field::Pract_Num_Correct, w.practRight);
            t.setFloat(field::Pract_Num_Incorrect, w.practWrong);
            t.setFloat(field::Test_Num_Correct, w.testRight);
            t.setFloat(field::Test_Num_Incorrect, w.testWrong);
            t.setString(field::Last_Pract_Correct, w.lastPract);
            t.setString(field::Last_Test_Correct, w.lastTest);
            t.post();
        }
    }

    void addSessions(const QList<Session> &sessions)
    {
        data::Table t;
        openFile(t, QStringLiteral("Testrslt.DB"));
        for (const Session &s : sessions) {
            t.append();
            t.setFloat(field::Student_Number, s.student);
            t.setFloat(field::Course_Number, s.course);
            t.setFloat(field::Lesson_Number, s.lesson);
            t.setString(field::Last_Date, s.date);
            t.setFlag(field::Test_Mode, s.test);
            t.setFlag(field::Practice_Mode, !s.test);
            t.setFloat(field::Test_Size, s.size);
            t.setFloat(field::Last_Pract_Correct, s.practRight);
            t.setFloat(field::Last_Test_Correct, s.testRight);
            t.setFloat(field::Pract_Rounds, s.practRounds);
            t.setFloat(field::Test_Rounds, s.testRounds);
            t.setString(field::Description, s.description);
            t.setFloat(field::Last_Accessed, s.accessed);
            t.post();
        }
    }

    // The texts of one field over the records a table shows, in order.
    static QStringList column(data::Table &t, const QString &field)
    {
        // Reads only the one field; value(0) yields an empty string for a row with no entry.
        QStringList out;
        for (const QStringList &row : t.readAll({field}))
            out << row.value(0);
        return out;
    }

    // dir holds the installation for the fixture's lifetime; messages records each message shown
    // and supplies the answers scripted with answerNext.
    TempDir dir;
    ScriptedMessages messages;
};

} // namespace vordana::test
