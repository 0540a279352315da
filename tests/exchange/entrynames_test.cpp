// Which entry names of a package may become files, and which stored names
// may name a course folder or a word table.
#include "exchange/entrynames.h"

#include "support/qstringprinter.h"

#include <QList>
#include <gtest/gtest.h>

using namespace vordana;

namespace {

// Each case pairs an entry name with what unpackedPath should give: backslashes become slashes and
// a trailing slash goes, and an empty result is a refusal (a ".." segment, a leading "./", root or
// drive, an empty segment, a reserved device name such as CON, or a line break), while "..dots"
// stays.
TEST(EntryNames, OnlyNamesThatStayInTheirFolderAreUnpacked)
{
    const QList<std::pair<QString, QString>> cases = {
        {"ExpCourses.db", "ExpCourses.db"},
        {"Grade 3/Animals.db", "Grade 3/Animals.db"},
        {"Grade 3\\Animals.db", "Grade 3/Animals.db"},
        {"Grade 3/", "Grade 3"},
        {"..dots/fine.db", "..dots/fine.db"},
        {"../evil.db", ""},
        {"Grade 3/../../evil.db", ""},
        {"..\\evil.db", ""},
        {"./ExpCourses.db", ""},
        {"Grade 3//Animals.db", ""},
        {"/etc/passwd", ""},
        {"\\evil.db", ""},
        {"C:\\evil.db", ""},
        {"C:evil.db", ""},
        {"Grade 3/CON", ""},
        {"nul.db", ""},
        {"Lpt1.txt", ""},
        {"Grade\n3/x.db", ""},
        {"", ""},
    };
    for (const auto &[name, unpacked] : cases) {
        QString why;
        EXPECT_EQ(exchange::unpackedPath(name, &why), unpacked) << name.toStdString();
        // why is filled exactly when the name is refused.
        EXPECT_EQ(why.isEmpty(), !unpacked.isEmpty()) << name.toStdString();
    }
}

TEST(EntryNames, StoredNamesMustBeWhatTheNamingRulesMake)
{
    for (const char *good : {"Grade 3", "Week 1 Animals", "a.b"}) {
        EXPECT_TRUE(exchange::isPlainCoursePath(good)) << good;
        EXPECT_TRUE(exchange::isPlainLessonFname(QString(good) + ".db")) << good;
    }
    EXPECT_TRUE(exchange::isPlainCoursePath("")) << "files at the top of the lessons folder";
    EXPECT_FALSE(exchange::isPlainLessonFname(""));
    // Each bad name fails both checks: dot names, separators, a drive colon, characters Windows
    // forbids in file names, and spaces only.
    for (const char *bad : {"..", ".", ".hidden", "../x", "a/b", "a\\b", "c:", "a*", "a?", "a\"", "a<", "a>", "a|",
                            "   "}) {
        EXPECT_FALSE(exchange::isPlainCoursePath(bad)) << bad;
        EXPECT_FALSE(exchange::isPlainLessonFname(bad)) << bad;
    }
}

} // namespace
