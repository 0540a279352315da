// The zip module with libzip (and the libcrypto and libbz2 it brings) is
// opened when the first lesson package is written or read, not when the
// program starts.
#include "base/error.h"
#include "exchange/zipfiles.h"
#include "files/zipapi.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <future>
#include <vector>

using namespace vordana;

namespace {

// Run alone (as ctest does), so nothing in this process has touched a
// package before.
TEST(ZipLoadOnFirstUse, LibzipIsOpenedByTheFirstPackageWrittenOrRead)
{
    ASSERT_FALSE(test::isLoaded("libzip")) << "libzip is linked into the program again";
    ASSERT_FALSE(test::isLoaded("libvordana_zip")) << "the zip module is linked into the program again";

    test::TempDir dir;
    const QString base = dir.file(QStringLiteral("lessons"));
    ASSERT_TRUE(QDir().mkpath(base));
    QFile word(QDir(base).filePath(QStringLiteral("word.wav")));
    ASSERT_TRUE(word.open(QIODevice::WriteOnly));
    word.write("RIFF sound");
    word.close();
    const QStringList files = exchange::filesMatching(base, {QStringLiteral("*.wav")});
    ASSERT_EQ(files, QStringList{QStringLiteral("word.wav")});
    EXPECT_FALSE(test::isLoaded("libzip")) << "finding the files needs no libzip";

    // Several packages written at the same moment share the one library.
    std::vector<std::future<void>> writers;
    for (int i = 0; i < 4; ++i)
        writers.push_back(std::async(std::launch::async, [&, i] {
            exchange::writeZip(dir.file(QStringLiteral("package%1.zip").arg(i)), base, files, {});
        }));
    for (auto &writer : writers)
        writer.get();
    EXPECT_TRUE(test::isLoaded("libzip"));
    EXPECT_TRUE(test::isLoaded("libvordana_zip"));
    EXPECT_NE(files::libzip(), nullptr);

    for (int i = 0; i < 4; ++i) {
        exchange::ZipReader reader(dir.file(QStringLiteral("package%1.zip").arg(i)));
        ASSERT_EQ(reader.entries().size(), 1);
        EXPECT_EQ(reader.entries().front().name, QStringLiteral("word.wav"));
        EXPECT_EQ(reader.entries().front().size, 10);
    }
}

TEST(ZipLoadOnFirstUse, ReadingAPackageOpensLibzipToo)
{
    ASSERT_FALSE(test::isLoaded("libzip"));
    test::TempDir dir;
    QFile notAPackage(dir.file(QStringLiteral("lessons.zip")));
    ASSERT_TRUE(notAPackage.open(QIODevice::WriteOnly));
    notAPackage.write("not a zip archive");
    notAPackage.close();
    EXPECT_THROW(exchange::ZipReader{notAPackage.fileName()}, Error);
    EXPECT_TRUE(test::isLoaded("libzip"));
}

} // namespace
