#include "update/versionfile.h"

#include <gtest/gtest.h>

using namespace vordana::update;

TEST(VersionNumber, ConvertsAsTheUpdateCheckReadsVersions)
{
    struct Case {
        const char *text;
        char separator;
        double expected;
    } cases[] = {
        {"2001.1", '.', 2001.1},  {"  2002.1  ", '.', 2002.1}, {"", '.', 0},       {"   ", '.', 0},
        {"2001.1a", '.', 7},      {"2001.", '.', 2001},        {"abc", '.', 1},    {"-3", '.', -3},
        {"+2.5", '.', 2.5},       {"1e3", '.', 1000},          {"1e", '.', 3},     {"2001,5", ',', 2001.5},
        {"2001.5", ',', 2001.5},  {"20 01", '.', 3},           {".5", '.', 0.5},   {"-", '.', 2},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(versionNumber(QString::fromUtf8(c.text), QLatin1Char(c.separator)), c.expected)
            << '"' << c.text << "\" with '" << c.separator << "'";
}

TEST(VersionFile, ReadsHeadingVersionProgramNotesAndSignature)
{
    const QString signature(128, QLatin1Char('a'));
    const auto file = readVersionFile(("New version\r\n2002.1 \nvdnpatch.exe\rNotes one\r\n\r\nSignature: " +
                                       signature.toUpper() + "\r\nNotes two\r\n")
                                          .toUtf8());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->heading, "New version");
    EXPECT_EQ(file->version, "2002.1 ");
    EXPECT_EQ(file->programUrl, "vdnpatch.exe");
    EXPECT_EQ(file->notes, QStringList({"Notes one", "", "Notes two"}));
    EXPECT_EQ(file->signature, signature);
    EXPECT_EQ(file->shownLines(), QStringList({"New version", "Notes one", "", "Notes two"}));
}

TEST(VersionFile, ShortFilesAndMalformedSignaturesGiveNoVersionOrNoSignature)
{
    EXPECT_FALSE(readVersionFile(""));
    EXPECT_FALSE(readVersionFile("Heading\r\n2002.1\r\n"));
    const auto threeLines = readVersionFile("Heading\r\n2002.1\r\nhttp://x/y");
    ASSERT_TRUE(threeLines);
    EXPECT_EQ(threeLines->programUrl, "http://x/y");
    EXPECT_TRUE(threeLines->signature.isEmpty());

    const auto shortSignature = readVersionFile("H\n1\nvdnpatch.exe\nSignature: abcd\n");
    ASSERT_TRUE(shortSignature);
    EXPECT_TRUE(shortSignature->signature.isEmpty());
    EXPECT_TRUE(shortSignature->notes.isEmpty());
}
