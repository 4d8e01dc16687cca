/*
 * Checks which links parse_official_https_link accepts and how it normalises them. Only https on
 * the listed hosts passes, on the default port and without a user or password.
 */
#include "native_transport/official_hosts.h"
#include "site/official_links.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::site;
using kavrion::testing::with_hosts;

TEST(OfficialLinks, OnlyHttpsOnTheThreeHostsWithoutPortOrUser)
{
    struct Case {
        char const* name;
        char const* link;
        char const* result; // the normalised link, or the failure text
    };
    // Accepted links lose a written port 443, have the scheme lower-cased and dot segments
    // resolved, and an empty path becomes a slash. Text that is not an absolute URL gets one
    // failure text; a URL with the wrong host, scheme, port or user part gets the other.
    Case const cases[] = {
        { "primary host", "https://{primary}/maps?x=1#y", "https://{primary}/maps?x=1#y" },
        { "legacy host", "https://{legacy}", "https://{legacy}/" },
        { "www form, any path", "https://{www}/a/../terms", "https://{www}/terms" },
        { "port 443 written, host in capitals", "HTTPS://{primary}:443", "https://{primary}/" },
        { "site-relative path", "/maps", "链接无效" },
        { "empty", "", "链接无效" },
        { "not a URL", "https://", "链接无效" },
        { "script address", "javascript:alert(1)", "只允许打开Kavrion官方 HTTPS 链接" },
        { "file", "file:///etc/passwd", "只允许打开Kavrion官方 HTTPS 链接" },
        { "http", "http://{primary}/", "只允许打开Kavrion官方 HTTPS 链接" },
        { "other port", "https://{primary}:8443/", "只允许打开Kavrion官方 HTTPS 链接" },
        { "user name", "https://user@{primary}/", "只允许打开Kavrion官方 HTTPS 链接" },
        { "password only", "https://:secret@{legacy}/", "只允许打开Kavrion官方 HTTPS 链接" },
        { "another host", "https://example.com/", "只允许打开Kavrion官方 HTTPS 链接" },
        { "official host as a prefix", "https://{primary}.example.com/", "只允许打开Kavrion官方 HTTPS 链接" },
        { "www form of the primary host", "https://www.{primary}/", "只允许打开Kavrion官方 HTTPS 链接" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const link = parse_official_https_link(with_hosts(c.link));
        auto const expected = with_hosts(c.result);
        if (expected.starts_with("https://")) {
            ASSERT_TRUE(link.ok()) << link.error().text();
            EXPECT_EQ(link->href(), expected);
        } else {
            ASSERT_FALSE(link.ok());
            EXPECT_EQ(link.error().text(), expected);
        }
    }
}
