/*
 * Checks splitUrl, which breaks a URL into host, port and object. It also checks curlUrl, which
 * rebuilds a full URL from that split for libcurl, or gives an empty string when the split cannot
 * be downloaded. Each SplitCase is one URL with all four expected results.
 */
#include "net/urlsplit.h"
#include "support/qstringprinter.h"

#include <gtest/gtest.h>

using namespace vordana::net;

namespace {

struct SplitCase {
    const char *url;
    const char *host;
    int port;
    const char *object;
    const char *curl; // the URL handed to libcurl; empty: the download fails
};

void PrintTo(const SplitCase &c, std::ostream *os)
{
    *os << c.url;
}

class UrlSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(UrlSplit, HostPortAndObject)
{
    const SplitCase &c = GetParam();
    const HttpTarget t = splitUrl(QString::fromUtf8(c.url));
    EXPECT_EQ(t.host, QString::fromUtf8(c.host));
    EXPECT_EQ(t.port, c.port);
    EXPECT_EQ(t.object, QString::fromUtf8(c.object));
    EXPECT_EQ(curlUrl(t), QString::fromUtf8(c.curl));
}

// The scheme is matched in any letter case and written in lowercase, the default ports are 80 and
// 443, and a missing scheme counts as http. Spaces are percent-encoded only in curlUrl, and a
// query is kept whole even when it holds another URL. No path, ftp, user info or a port above
// 65535 give an empty curlUrl, while splitUrl still returns its partial split, for example host
// "ftp" with port 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, UrlSplit,
    ::testing::Values(
        SplitCase{"http://www.example.com/netlessons/netlessons.zip", "www.example.com", 80,
                  "/netlessons/netlessons.zip", "http://www.example.com:80/netlessons/netlessons.zip"},
        SplitCase{"HTTP://Example.com/vdnversion.inf", "Example.com", 80, "/vdnversion.inf",
                  "http://Example.com:80/vdnversion.inf"},
        SplitCase{"example.com/a b.zip", "example.com", 80, "/a b.zip", "http://example.com:80/a%20b.zip"},
        SplitCase{"http://127.0.0.1:8080/x", "127.0.0.1", 8080, "/x", "http://127.0.0.1:8080/x"},
        SplitCase{"http://example.com", "", 80, "example.com", ""},
        SplitCase{"https://example.com/x", "example.com", 443, "/x", "https://example.com:443/x"},
        SplitCase{"HTTPS://127.0.0.1:8443/vdnversion.inf", "127.0.0.1", 8443, "/vdnversion.inf",
                  "https://127.0.0.1:8443/vdnversion.inf"},
        SplitCase{"ftp://example.com/x", "ftp", 0, "//example.com/x", ""},
        SplitCase{"http://user:pw@example.com/x", "user", 0, "/x", ""},
        SplitCase{"http://example.com:99999/x", "example.com", 99999, "/x", ""},
        SplitCase{"http://example.com/page?u=http://other/", "example.com", 80, "/page?u=http://other/",
                  "http://example.com:80/page?u=http://other/"}));

} // namespace
