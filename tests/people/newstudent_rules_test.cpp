// The rules the New Student Wizard applies: the login name formed from the
// names, and what stops Finish.
#include "people/loginname.h"
#include "people/newstudentchecks.h"
#include "people/passwords.h"

#include <gtest/gtest.h>

using namespace vordana::people;

namespace {

TEST(MakeLoginName, FirstNameBlankLastNameCutToFifteen)
{
    struct Case {
        const char *first, *last, *login;
    };
    const Case cases[] = {
        {"Mary", "Jones", "Mary Jones"},
        {"Christopher", "Richardson", "Christopher Ric"},
        {"Maximilian", "Dorn", "Maximilian Dorn"}, // exactly fifteen
        {"Bartholomew-Jo", "Smith", "Bartholomew-Jo "},
        {"Alexandria-Rose", "Lee", "Alexandria-Rose"}, // the blank is cut too
        {"Mary", "", "Mary "},
        {"", "Jones", " Jones"},
        {"Zoë", "Ångström", "Zoë Ångström"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MakeLoginName(QString::fromUtf8(c.first), QString::fromUtf8(c.last)), QString::fromUtf8(c.login))
            << c.first << " / " << c.last;
}

TEST(FinishRefusal, FirstFailingCheckInOrder)
{
    struct Case {
        NewStudentEntries entries;
        const char *refusal;
    };
    const Case cases[] = {
        {{false, "Mary", "Jones", "Mary Jones"}, ""},
        {{true, "Mary", "Jones", "Mary Jones"}, "Merlin is not finished!"},
        {{true, "", "", ""}, "Merlin is not finished!"},
        {{false, "", "", ""}, "First name must be completed!"},
        {{false, "", "Jones", "Mary Jones"}, "First name must be completed!"},
        {{false, "Mary", "", ""}, "Last name must be completed!"},
        {{false, "Mary", "Jones", ""}, "Login name must be completed!"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(finishRefusal(c.entries), QString::fromLatin1(c.refusal))
            << "busy " << c.entries.assistantBusy << ", '" << c.entries.firstName.toStdString() << "', '"
            << c.entries.lastName.toStdString() << "', '" << c.entries.loginName.toStdString() << "'";
}

// A new password is typed twice, hidden: it must not be empty and both must
// be the same, letter case aside as at the login.
TEST(NewPasswordRefusal, EmptyOrTwoDifferentAreRefused)
{
    const QString mismatch = "The two passwords are not the same! Type the same password twice.";
    struct Case {
        const char *password, *again;
        QString refusal;
    } cases[] = {
        {"Oak", "Oak", ""},
        {"Oak", "OAK", ""},
        {"", "", "Password must be completed!"},
        {"", "Oak", "Password must be completed!"},
        {"Oak", "", mismatch},
        {"Oak", "Oak ", mismatch},
        {"Oak", "Elm", mismatch},
    };
    for (const Case &c : cases)
        EXPECT_EQ(newPasswordRefusal(c.password, c.again), c.refusal) << "'" << c.password << "' '" << c.again << "'";
}

} // namespace
