#include "net/curlapi.h"
#include "support/testsupport.h"

#include <QList>
#include <gtest/gtest.h>
#include <thread>

using namespace vordana::net;

// Comes first: nothing else in this program may have opened libcurl yet.
// libcurl is not among the libraries loaded at start; the first use opens it
// once, however many threads ask at the same moment.
TEST(CurlApi, LibcurlIsOpenedOnFirstUseOnly)
{
    EXPECT_FALSE(vordana::test::isLoaded("libcurl.so.4"));
    QList<const CurlApi *> seen(4, nullptr);
    std::vector<std::thread> threads;
    for (auto &api : seen)
        threads.emplace_back([&api] { api = curl(); });
    for (auto &thread : threads)
        thread.join();
    ASSERT_NE(seen.front(), nullptr);
    EXPECT_EQ(seen.count(seen.front()), seen.size());
    EXPECT_TRUE(vordana::test::isLoaded("libcurl.so.4"));

    CURL *handle = curl()->easy_init();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(curl()->easy_setopt(handle, CURLOPT_NOSIGNAL, 1L), CURLE_OK);
    curl()->easy_cleanup(handle);
}

// A library that is missing, or one that is there but is not libcurl, gives
// no table, so the network actions fail with curlMissingText.
TEST(CurlApi, AMissingOrWrongLibraryGivesNothing)
{
    for (const char *name : {"libcurl-not-installed.so.4", "/nowhere/libcurl.so.4", "libc.so.6"})
        EXPECT_FALSE(loadCurl(name).has_value()) << name;
    ASSERT_TRUE(loadCurl("libcurl.so.4").has_value());
}
