// Copying one file with its result codes, file sizes and separators.
#include "files/fileutils.h"

#include "base/error.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace vordana;
using files::CopyResult;

namespace {

// ASSERT_TRUE only leaves this helper: a failed open leaves the file unwritten and the caller goes
// on.
void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray read(const QString &path)
{
    QFile f(path);
    // An unreadable file reads as a marker, so a missing copy never compares equal to an empty
    // source.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QDateTime modified(const QString &path)
{
    return QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
}

// arrange creates the case's files in the given folder and sets the source and destination paths
// to copy between.
struct CopyCase {
    const char *what;
    std::function<void(const QString &dir, QString &source, QString &destination)> arrange;
    CopyResult expected;
};

TEST(CopyOneFile, GivesItsResultCodeAndNeverLeavesAPartialCopy)
{
    const QByteArray old = "the destination as it was";
    const QList<CopyCase> cases = {
        {"an empty file",
         [](const QString &dir, QString &src, QString &dst) {
             src = dir + "/empty.db";
             dst = dir + "/copy.db";
             write(src, {});
         },
         CopyResult::Copied},
        {"exactly 4096 bytes",
         [](const QString &dir, QString &src, QString &dst) {
             src = dir + "/block.db";
             dst = dir + "/copy.db";
             // The block is filled with a varying pattern, so a wrong or shifted block fails the
             // byte comparison.
             QByteArray bytes(4096, '\0');
             for (int i = 0; i < bytes.size(); ++i)
                 bytes[i] = char(i * 7);
             write(src, bytes);
         },
         CopyResult::Copied},
        {"a read-only destination",
         [&old](const QString &dir, QString &src, QString &dst) {
             src = dir + "/words.db";
             dst = dir + "/protected.db";
             write(src, "new words");
             write(dst, old);
             // The destination is left read-only, so it cannot be opened for writing, and its old
             // content must stay.
             QFile::setPermissions(dst, QFile::ReadOwner | QFile::ReadGroup);
         },
         CopyResult::DestinationNotCreated},
        {"an unreadable source (a folder)",
         [](const QString &dir, QString &src, QString &dst) {
             src = dir + "/folder.db";
             dst = dir + "/copy.db";
             // The folder exists but cannot be opened as a file to copy.
             QDir().mkpath(src);
         },
         CopyResult::SourceNotOpened},
        {"a source whose reading fails",
         [](const QString &dir, QString &src, QString &dst) {
             // On Linux this file opens, but reading from its start fails, so the failure comes
             // after the source was opened.
             src = "/proc/self/mem";
             dst = dir + "/copy.db";
         },
         CopyResult::ReadFailed},
        {"a missing source",
         [](const QString &dir, QString &src, QString &dst) {
             src = dir + "/missing.db";
             dst = dir + "/copy.db";
         },
         CopyResult::SourceNotOpened},
        {"the target folder missing",
         [](const QString &dir, QString &src, QString &dst) {
             src = dir + "/words.db";
             // The destination's folder does not exist and is not created.
             dst = dir + "/no such folder/copy.db";
             write(src, "words");
         },
         CopyResult::DestinationNotCreated},
    };
    for (const CopyCase &c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        QString source, destination;
        c.arrange(dir.path(), source, destination);
        // Recorded before the copy, to choose below between "left untouched" and "no partial
        // copy".
        const bool existed = QFileInfo::exists(destination);
        // Hidden entries are listed too, so a hidden temporary file left behind is caught.
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        EXPECT_EQ(files::CopyOneFile(source, destination), c.expected);

        if (c.expected == CopyResult::Copied) {
            EXPECT_EQ(read(destination), read(source));
            EXPECT_EQ(modified(destination), modified(source));
        } else if (existed) {
            EXPECT_EQ(read(destination), old) << "left untouched";
        } else {
            EXPECT_FALSE(QFileInfo::exists(destination)) << "no partial copy";
        }
        QStringList after = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // Only a successful copy may add a name. In the empty-file case, before is [empty.db] and
        // after is [copy.db, empty.db]; removing copy.db makes them equal.
        if (c.expected == CopyResult::Copied)
            after.removeOne(QFileInfo(destination).fileName());
        EXPECT_EQ(after, before) << "no temporary file stays behind";
    }
}

TEST(CopyOneFile, CopiesPermissionsAndReplacesAWritableFile)
{
    test::TempDir dir;
    const QString source = dir.file("words.db"), destination = dir.file("copy.db");
    write(source, "new");
    // The destination is longer than the source, so leftover bytes would show if it were not
    // replaced whole.
    write(destination, "old and longer");
    // Set after writing, so the source is read-only only for the copy.
    QFile::setPermissions(source, QFile::ReadOwner);
    ASSERT_EQ(files::CopyOneFile(source, destination), CopyResult::Copied);
    EXPECT_EQ(read(destination), "new");
    EXPECT_EQ(QFile::permissions(destination) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions()) << "a read-only source gives a read-only copy";
}

TEST(FileSizeOf, GivesTheSizeOrThrows)
{
    test::TempDir dir;
    write(dir.file("five"), "12345");
    EXPECT_EQ(files::FileSizeOf(dir.file("five")), 5);
    EXPECT_THROW(files::FileSizeOf(dir.file("missing")), Error);
}

TEST(Separators, AreAddedAndRemovedOnce)
{
    // AddBackslash appends a forward slash unless one already ends the path, and an empty path
    // becomes "/".
    const QList<std::pair<QString, QString>> added = {
        {"", "/"}, {"/home/school", "/home/school/"}, {"/home/school/", "/home/school/"}};
    for (const auto &[in, out] : added)
        EXPECT_EQ(files::AddBackslash(in), out) << in.toStdString();
    // RemoveTrailingSeparator drops one trailing forward or back slash and keeps a lone separator.
    // With two trailing slashes it leaves one: "/pub//" gives "/pub/".
    const QList<std::pair<QString, QString>> removed = {{"", ""},        {"/", "/"},         {"\\", "\\"},
                                                        {"/pub/", "/pub"}, {"pub\\", "pub"}, {"/pub//", "/pub/"},
                                                        {"/pub", "/pub"}};
    for (const auto &[in, out] : removed)
        EXPECT_EQ(files::RemoveTrailingSeparator(in), out) << in.toStdString();
}

} // namespace
