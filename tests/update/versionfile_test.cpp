/*
 * Tests how the update version file is parsed. versionNumber reads version text as a number, and
 * readVersionFile splits the file into heading, version, program, notes and the signed
 * announcement lines. readAnnouncement strictly checks the statement those lines carry.
 */
#include "update/versionfile.h"

#include <gtest/gtest.h>

using namespace vordana::update;

TEST(VersionNumber, ConvertsAsTheUpdateCheckReadsVersions)
{
    // Surrounding blanks, a trailing separator, a leading sign and an exponent are accepted, and
    // empty or blank text reads as 0. With ',' as the separator a '.' still reads as the decimal
    // point, so both spellings give 2001.5.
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

TEST(VersionFile, ReadsHeadingVersionProgramNotesAndTheSignedLines)
{
    const QString statement = QStringLiteral("Announcement: version=2002.1 program=vdnpatch.exe size=5 sha256=") +
                              QString(64, QLatin1Char('a'));
    const QString signature(128, QLatin1Char('b'));
    // CRLF, a lone LF and a lone CR all end lines here. The version keeps its trailing blank and
    // the announcement is trimmed. The Announcement-Signature and Signature lines are left out of
    // the notes, while the empty line between the notes stays.
    const auto file = readVersionFile(("New version\r\n2002.1 \nvdnpatch.exe\rNotes one\r\n\r\n  " + statement +
                                       "  \r\nAnnouncement-Signature: " + signature + "\r\nSignature: " +
                                       QString(128, QLatin1Char('c')) + "\r\nNotes two\r\n")
                                          .toUtf8());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->heading, "New version");
    EXPECT_EQ(file->version, "2002.1 ");
    EXPECT_EQ(file->programUrl, "vdnpatch.exe");
    EXPECT_EQ(file->notes, QStringList({"Notes one", "", "Notes two"}));
    EXPECT_EQ(file->announcement, statement);
    EXPECT_EQ(file->announcementSignature, signature);
    EXPECT_EQ(file->shownLines(), QStringList({"New version", "Notes one", "", "Notes two"}));
}

TEST(VersionFile, ShortOrOversizedFilesGiveNoVersion)
{
    EXPECT_FALSE(readVersionFile(""));
    EXPECT_FALSE(readVersionFile("Heading\r\n2002.1\r\n"));
    // Padding the file past versionFileLimit bytes gets it refused even though its first three
    // lines are valid.
    EXPECT_FALSE(readVersionFile("Heading\r\n2002.1\r\nvdnpatch.exe\r\n" + QByteArray(versionFileLimit, 'n')));
    // Three lines with no final line break are enough, and the announcement is then empty.
    const auto threeLines = readVersionFile("Heading\r\n2002.1\r\nhttp://x/y");
    ASSERT_TRUE(threeLines);
    EXPECT_EQ(threeLines->programUrl, "http://x/y");
    EXPECT_TRUE(threeLines->announcement.isEmpty());
}

TEST(Announcement, OnlyTheExactStatementIsRead)
{
    const QString hash(64, QLatin1Char('0'));
    const auto a = readAnnouncement("Announcement: version=2002.1 program=http://h/p.bin size=164 sha256=" + hash);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->version, "2002.1");
    EXPECT_EQ(a->program, "http://h/p.bin");
    EXPECT_EQ(a->size, 164);
    EXPECT_EQ(a->sha256, QByteArray(32, '\0'));
    // Refused here: a size of zero, below zero or too large, a 63-digit hash, fields out of order,
    // a version with a blank, text after the hash, and a statement cut short.
    for (const QString &bad : {
             "Announcement: version=2002.1 program=vdnpatch.exe size=0 sha256=" + hash,
             "Announcement: version=2002.1 program=vdnpatch.exe size=-1 sha256=" + hash,
             "Announcement: version=2002.1 program=vdnpatch.exe size=1234567890123 sha256=" + hash,
             "Announcement: version=2002.1 program=vdnpatch.exe size=5 sha256=" + hash.left(63),
             "Announcement: program=vdnpatch.exe version=2002.1 size=5 sha256=" + hash,
             "Announcement: version=2002 1 program=vdnpatch.exe size=5 sha256=" + hash,
             "Announcement: version=2002.1 program=vdnpatch.exe size=5 sha256=" + hash + " more",
             QString("Announcement: version=")}) {
        EXPECT_FALSE(readAnnouncement(bad)) << bad.toStdString();
    }
}
