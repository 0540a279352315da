// The rules across both account tables: login names unique whatever their
// letter case, passwords stored only as hashes, and the installation never
// left without an account that can manage it.
#include "people/accounts.h"
#include "people/passwords.h"

#include "data/table.h"
#include "support/qstringprinter.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace vordana;
using namespace vordana::people;
using Kind = AccountKey::Kind;

namespace {

class AccountsTest : public ::testing::Test {
protected:
    // Builds the installation tables in a fresh temporary directory and opens the student and
    // teacher tables, so each test works on its own files.
    AccountsTest()
    {
        test::makeInstallationTables(dir.path());
        students.setTableName(dir.file("Students.DB"));
        teachers.setTableName(dir.file("TEACHER.DB"));
        students.open();
        teachers.open();
    }

    // Appends and posts one row and returns the number the table gave it; Administrator is written
    // as given, and "T" marks an administrator in these tests.
    qint64 addStudent(const QString &login, const QString &administrator = QString())
    {
        students.append();
        students.setString("Login_Name", login);
        students.setString("Administrator", administrator);
        students.post();
        return students.value("Student_Number").toLongLong();
    }
    qint64 addTeacher(const QString &login)
    {
        teachers.append();
        teachers.setString("Login_Name", login);
        teachers.post();
        return teachers.value("Teacher_Number").toLongLong();
    }

    test::TempDir dir;
    data::Table students;
    data::Table teachers;
};

TEST_F(AccountsTest, ALoginNameBelongsToOneAccountAcrossBothTables)
{
    const qint64 mary = addStudent("Mary Jones");
    const qint64 anne = addTeacher("Anne Smith");
    // Number -1 is an account not yet saved, so no existing row counts as that account itself.
    const AccountKey newStudent{Kind::Student, -1};
    struct Case {
        QString name;
        AccountKey self;
        bool taken;
    };
    // Names are compared trimmed and in any letter case across both tables. A row is excepted only
    // when both kind and number match self, so a teacher's number given as a student's still
    // counts as taken.
    const Case cases[] = {
        {"Mary Jones", newStudent, true},
        {"MARY JONES", newStudent, true},
        {" mary jones ", newStudent, true},
        {"anne smith", newStudent, true},                   // a teacher's name, for a student
        {"Anne Smith", {Kind::Teacher, -1}, true},          // a second teacher
        {"Mary Jones", {Kind::Student, mary}, false},       // the account itself
        {"ANNE SMITH", {Kind::Teacher, anne}, false},
        {"Anne Smith", {Kind::Student, anne}, true},        // same number, other table
        {"Mary Jone", newStudent, false},
        {"Zoë", newStudent, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(loginNameTaken(students, teachers, c.name, c.self), c.taken) << c.name.toStdString();

    // Letter case folds beyond ASCII too: ZOË is stored and zoë is found.
    addStudent(QString::fromUtf8("ZOË"));
    EXPECT_TRUE(loginNameTaken(students, teachers, QString::fromUtf8("zoë"), newStudent));
    // The message shows the name trimmed.
    EXPECT_EQ(loginNameTakenMessage(" Mary Jones"),
              "The login name 'Mary Jones' is already used by another student or teacher. "
              "Type a different login name.");
}

TEST_F(AccountsTest, TheLastAccountThatCanManageStaysAndNobodyDeletesThemselves)
{
    // The rules checked: the last account that can manage may neither be deleted nor lose its
    // administrator mark, and the account that is logged in may not delete itself.
    const qint64 admin = addStudent("Admin", "T");
    const qint64 pupil = addStudent("Pupil", "F");
    const AccountKey adminKey{Kind::Student, admin};
    const AccountKey pupilKey{Kind::Student, pupil};
    const AccountKey nobody{Kind::Student, -1};

    // The only administrator: neither deleted nor stripped of the mark.
    EXPECT_TRUE(deleteRefusal(students, teachers, adminKey, nobody).startsWith("This is the last account"));
    EXPECT_FALSE(administratorClearRefusal(students, teachers, admin).isEmpty());
    // Ordinary students may go, unless they are the one logged in.
    EXPECT_TRUE(deleteRefusal(students, teachers, pupilKey, adminKey).isEmpty());
    EXPECT_TRUE(deleteRefusal(students, teachers, pupilKey, pupilKey).startsWith("You are logged in"));

    // A teacher can manage too: now the administrator may go, and the teacher
    // is the last one in turn.
    const qint64 teacher = addTeacher("Anne Smith");
    const AccountKey teacherKey{Kind::Teacher, teacher};
    EXPECT_TRUE(deleteRefusal(students, teachers, adminKey, teacherKey).isEmpty());
    EXPECT_TRUE(administratorClearRefusal(students, teachers, admin).isEmpty());
    EXPECT_TRUE(deleteRefusal(students, teachers, adminKey, adminKey).startsWith("You are logged in"));
    EXPECT_TRUE(deleteRefusal(students, teachers, teacherKey, adminKey).isEmpty());
    // remove acts on the current row, so locate moves to the administrator's row first.
    ASSERT_TRUE(students.locate({"Student_Number"}, {admin}));
    students.remove();
    // With the administrator student gone, the teacher is the only account left that can manage.
    EXPECT_TRUE(deleteRefusal(students, teachers, teacherKey, nobody).startsWith("This is the last account"));

    // A second administrator student frees the first.
    const qint64 second = addStudent("Second", "T");
    EXPECT_TRUE(deleteRefusal(students, teachers, teacherKey, nobody).isEmpty());
    EXPECT_TRUE(administratorClearRefusal(students, teachers, second).isEmpty());
}

TEST_F(AccountsTest, APasswordIsKeptAsAHashAndMatchesInAnyLetterCase)
{
    addStudent("Mary Jones");
    EXPECT_FALSE(hasPassword(students));
    // setPassword leaves the row in Edit, so the caller must post for the change to be saved.
    setPassword(students, "Maple");
    EXPECT_EQ(students.state(), data::Table::State::Edit);
    students.post();
    EXPECT_TRUE(hasPassword(students));
    // Password holds only a marker that a password is set; the hash itself goes in Password_Hash.
    EXPECT_EQ(students.asString("Password"), passwordSetMarker);
    const QString hash = students.asString("Password_Hash");
    EXPECT_FALSE(hash.contains("Maple", Qt::CaseInsensitive));
    for (const char *typed : {"Maple", "MAPLE", "maple"})
        EXPECT_TRUE(passwordMatches(typed, hash)) << typed;
    // Matching ignores letter case but not an extra space or a missing letter, and an empty entry
    // never matches.
    for (const char *typed : {"Maple ", "Mapl", ""})
        EXPECT_FALSE(passwordMatches(typed, hash)) << typed;

    // Removing the password empties the hash as well as the marker.
    removePassword(students);
    students.post();
    EXPECT_FALSE(hasPassword(students));
    EXPECT_TRUE(students.asString("Password_Hash").isEmpty());
}

} // namespace
