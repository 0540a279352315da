#include "net/curlapi.h"
#include "support/testsupport.h"

#include <QList>
#include <gtest/gtest.h>
#include <thread>

using namespace vordana::net;

// Comes first: nothing else in this program may have opened libcurl yet.
// libcurl and the curl module are not among the libraries loaded at start;
// the first use opens them once, however many threads ask at the same moment.
TEST(CurlApi, LibcurlIsOpenedOnFirstUseOnly)
{
    EXPECT_FALSE(vordana::test::isLoaded("libcurl"));
    EXPECT_FALSE(vordana::test::isLoaded("libvordana_curl"));
    QList<const CurlApi *> seen(4, nullptr);
    std::vector<std::thread> threads;
    for (auto &api : seen)
        threads.emplace_back([&api] { api = curl(); });
    for (auto &thread : threads)
        thread.join();
    ASSERT_NE(seen.front(), nullptr);
    EXPECT_EQ(seen.count(seen.front()), seen.size());
    EXPECT_TRUE(vordana::test::isLoaded("libcurl"));
    EXPECT_TRUE(vordana::test::isLoaded("libvordana_curl"));

    CURL *handle = curl()->easy_init();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(curl()->easy_setopt(handle, CURLOPT_NOSIGNAL, 1L), CURLE_OK);
    curl()->easy_cleanup(handle);
}

// A module that is missing, or a library that is there but is not the curl
// module, gives nothing and says why, so the network actions fail with
// curlMissingText.
TEST(CurlApi, AMissingOrWrongModuleGivesNothing)
{
    for (const QString &path :
         {vordana::besideProgram("libvordana_curl-missing.so"), QStringLiteral("/nowhere/libvordana_curl.so")}) {
        const vordana::LoadedModule<const CurlApi> none = loadCurlModule(path);
        EXPECT_EQ(none.object, nullptr) << path.toStdString();
        EXPECT_TRUE(none.error.contains(path)) << none.error.toStdString();
    }
    const vordana::LoadedModule<const CurlApi> wrong = loadCurlModule(QStringLiteral("libc.so.6"));
    EXPECT_EQ(wrong.object, nullptr);
    EXPECT_TRUE(wrong.error.contains("not Vordana's curl module")) << wrong.error.toStdString();
    ASSERT_NE(loadCurlModule(vordana::besideProgram(curlModuleFileName)).object, nullptr);
}
