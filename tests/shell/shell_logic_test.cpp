/*
 * Checks the shell's decision functions against tables of cases: button placement, colour-depth
 * advice and refusal, the update reminder, the role shown after login, the login outcome, and
 * password hashing. Each row is fed through the function, and the input is streamed into the
 * failure message. The last test runs a fresh copy of this program in a child process, so the
 * hashing is checked under a Turkish locale that is in force from start-up.
 */
#include "people/passwords.h"
#include "shell/colourdepth.h"
#include "shell/loginrules.h"
#include "shell/mainlayout.h"
#include "shell/roles.h"
#include "shell/updatereminder.h"

#include <QLocale>
#include <QTextStream>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace vordana::shell;

TEST(MainLayout, ButtonsShareOneLeftEdgeAndStepDownFromASeventh)
{
    // The expected rows fit left = w/2 - 200/2 and administrationTop = h/7, with each division
    // truncated, and the other two tops 54 and 108 lower. For example, 435 gives 217 - 100 = 117,
    // and 331/7 = 47, so the tops are 101 and 155.
    struct Case {
        int w, h;
        ButtonPlaces expected;
    } cases[] = {
        {600, 420, {200, 60, 114, 168}},
        {435, 331, {117, 47, 101, 155}},
        {201, 6, {0, 0, 54, 108}},
        {199, 13, {-1, 1, 55, 109}}, // halvings round toward zero
    };
    for (const Case &c : cases) {
        // For 199, w/2 - 100 = 99 - 100 = -1, whereas halving the difference, (199 - 200)/2, would
        // give 0, so this row tells the two formulas apart.
        ButtonPlaces p = placeButtons(c.w, c.h, 200);
        EXPECT_EQ(p.left, c.expected.left) << c.w;
        EXPECT_EQ(p.administrationTop, c.expected.administrationTop) << c.h;
        EXPECT_EQ(p.studentTestingTop, c.expected.studentTestingTop);
        EXPECT_EQ(p.testResultsTop, c.expected.testResultsTop);
    }
}

TEST(ColourDepth, CountAndAdviceThreshold)
{
    // colourCount is 2 to the power of bits, so the 32-bit row, 4294967296, needs quint64: it is
    // one past the largest 32-bit unsigned value.
    struct Case {
        int bits;
        quint64 colours;
        bool advice;
    } cases[] = {{8, 256, true}, {16, 65536, false}, {24, 16777216, false}, {32, 4294967296ULL, false}, {4, 16, true}};
    for (const Case &c : cases) {
        EXPECT_EQ(colourCount(c.bits), c.colours) << c.bits;
        EXPECT_EQ(needsColourAdvice(colourCount(c.bits)), c.advice) << c.bits;
    }
    // With a second argument of 2, the 8-bit count doubles to 512. Because 257 gets no advice,
    // advice is given only up to 256 colours.
    EXPECT_EQ(colourCount(8, 2), 512u);
    EXPECT_FALSE(needsColourAdvice(257));
}

TEST(ColourDepth, ScreensBelowSixteenBitsPerPixelAreNotPainted)
{
    // Every depth from 1 to 15 is refused and 16 and above are painted, while a depth of 0 is not
    // refused.
    struct Case {
        int bits;
        bool refused;
    } cases[] = {{1, true}, {4, true}, {8, true}, {15, true}, {16, false}, {24, false}, {32, false}, {0, false}};
    for (const Case &c : cases)
        EXPECT_EQ(tooFewBitsToPaint(c.bits), c.refused) << c.bits;
}

TEST(UpdateReminder, MoreThanThirtyDaysByTheCalendar)
{
    const QDate march1(2026, 3, 1);
    // The reminder is due only once more than thirty days have passed. Thirty days after 1 March
    // is exactly midnight on 31 March, which is not due, while one second later is. An empty last
    // date is always due.
    struct Case {
        QDate last;
        QDateTime now;
        bool due;
    } cases[] = {
        {march1, QDateTime(QDate(2026, 3, 31), QTime(0, 0, 1)), true},
        {march1, QDateTime(QDate(2026, 3, 31), QTime(0, 0, 0)), false},
        {march1, QDateTime(QDate(2026, 3, 30), QTime(23, 59)), false},
        {QDate(), QDateTime(QDate(2026, 12, 12), QTime(9, 0)), true}, // empty: day zero
        {QDate(2026, 12, 12), QDateTime(QDate(2026, 12, 12), QTime(9, 0)), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(updateReminderDue(c.last, c.now), c.due) << c.now.toString().toStdString();
}

TEST(Roles, TitleAndVisibilityAfterLogin)
{
    // Only the exact flag "T" makes a student an administrator, so "F" and an empty flag leave the
    // student role. The title uses the student's login for students and administrators but the
    // teacher name for teachers. isTeacherOrAdministrator must agree with the visibility in every
    // row.
    struct Case {
        LoginType type;
        const char *admin;
        const char *title;
        bool adminVisible;
    } cases[] = {
        {LoginType::Student, "F", "Vordana - Login Name: amy - Student", false},
        {LoginType::Student, "", "Vordana - Login Name: amy - Student", false},
        {LoginType::Student, "T", "Vordana - Login Name: amy - Administrator", true},
        {LoginType::Teacher, "F", "Vordana - Login Name: mrlee - Teacher", true},
    };
    for (const Case &c : cases) {
        Role r = roleAfterLogin(c.type, "amy", c.admin, "mrlee");
        EXPECT_EQ(r.title, c.title);
        EXPECT_EQ(r.administratorVisibility, c.adminVisible);
        EXPECT_EQ(isTeacherOrAdministrator(c.type, c.admin), c.adminVisible);
    }
}

// A student may log in without a password; a teacher or an administrator
// without one must choose one first.
TEST(LoginRules, OkByNameRolePasswordAndWhatWasTyped)
{
    const QString hash = vordana::people::hashPassword("Maple");
    const QString set = vordana::people::passwordSetMarker;
    // The name is checked first, so an empty name gives NoName even with a password set. Once the
    // field holds passwordSetMarker, the typed text is compared with hash with letter case ignored
    // but blanks kept. That is why "MAPLE" passes and "Maple " fails, even for a student.
    struct Case {
        const char *name;
        bool teacherOrAdministrator;
        QString passwordField, typed;
        LoginCheck outcome;
    } cases[] = {
        {"", false, "", "", LoginCheck::NoName},
        {"", true, set, "maple", LoginCheck::NoName},
        {"amy", false, "", "", LoginCheck::Accepted},
        {"amy", false, "", "anything", LoginCheck::Accepted},
        {"boss", true, "", "", LoginCheck::PasswordToChoose},
        {"boss", true, "", "maple", LoginCheck::PasswordToChoose},
        {"boss", true, set, "MAPLE", LoginCheck::Accepted},
        {"boss", true, set, "", LoginCheck::WrongPassword},
        {"amy", false, set, "Maple ", LoginCheck::WrongPassword},
    };
    for (const Case &c : cases)
        EXPECT_EQ(checkLogin(c.name, c.teacherOrAdministrator, c.passwordField, hash, c.typed), c.outcome)
            << c.name << " " << c.teacherOrAdministrator << " '" << c.typed.toStdString() << "'";
}

TEST(Passwords, HashIgnoresLetterCaseButNotBlanks)
{
    using namespace vordana::people;
    const QString hash = hashPassword("Maple");
    // The hash must not contain the password in any letter case, and it must use the argon2id
    // encoding.
    EXPECT_FALSE(hash.contains("Maple", Qt::CaseInsensitive));
    EXPECT_TRUE(hash.startsWith("$argon2id$"));
    for (const char *ok : {"Maple", "MAPLE", "maple"})
        EXPECT_TRUE(passwordMatches(ok, hash)) << ok;
    for (const char *bad : {"Maple ", "Mapl", "", " maple"})
        EXPECT_FALSE(passwordMatches(bad, hash)) << bad;
    EXPECT_FALSE(passwordMatches("Maple", ""));
    EXPECT_NE(hashPassword("Maple"), hash); // salted
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // Records whether the variable existed, and its old value, before overwriting it, so the
    // destructor can restore the value or unset the variable again.
    ScopedEnv(const char *name, const QByteArray &value)
        : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (wasSet_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the test passes string
    // literals.
    const char *name_;
    bool wasSet_;
    QByteArray old_;
};

// The system locale is read once as the program starts, so the check runs in
// a fresh copy of this test program started in Turkish.
TEST(PasswordsDeathTest, StoredHashesStillMatchUnderATurkishLocale)
{
    using namespace vordana::people;
    // The hash an installation running in English stored for "vizier".
    const QString storedInEnglish = QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$sMSSAvnN4Yz2fk6ZBOAy/A$"
                                                   "TWHv3tC2z0teaSfjvZK5WElouZzinKbv7KoaMNKZ61I");
    // The threadsafe style runs the statement in a newly started copy of this program. That copy
    // inherits the variables set by the two ScopedEnv lines and so starts with Turkish as its
    // system locale.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ScopedEnv lcAll("LC_ALL", "tr_TR.UTF-8");
    const ScopedEnv lang("LANG", "tr_TR.UTF-8");
    // The child reports each failure on stderr and ends through std::_Exit, which skips atexit
    // handlers and destructors. The test passes only on exit code 0, and the empty pattern accepts
    // any stderr output.
    EXPECT_EXIT(
        {
            QLocale::setDefault(QLocale(QLocale::Turkish));
            QTextStream err(stderr);
            int failures = 0;
            if (QLocale::system().language() != QLocale::Turkish) {
                // If the child did not start in Turkish, the checks would prove nothing, so that
                // also counts as a failure.
                err << "system locale is not Turkish\n";
                ++failures;
            }
            for (const char *typed : {"vizier", "VIZIER", "Vizier"})
                if (!passwordMatches(QString::fromLatin1(typed), storedInEnglish)) {
                    err << "refused " << typed << "\n";
                    ++failures;
                }
            if (!passwordMatches(QStringLiteral("vizier"), hashPassword(QStringLiteral("VIZIER")))) {
                // A hash made from capitals in this locale must accept small letters, which checks
                // the hashing side as well as the comparison.
                err << "a password set in capitals refused in small letters\n";
                ++failures;
            }
            err.flush();
            std::_Exit(failures == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
