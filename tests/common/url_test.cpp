#include "common/url.h"

#include <gtest/gtest.h>

using namespace kavrion;

namespace {

// nullptr stands for an absent host, query or fragment.
struct Parts {
    char const* scheme;
    char const* username;
    char const* password;
    char const* host;
    std::optional<std::uint16_t> port;
    char const* path;
    char const* query;
    char const* fragment;
};

struct ParseCase {
    char const* name;
    char const* input;
    char const* href;
    Parts parts;
};

void expect_optional(std::optional<std::string> const& actual, char const* expected)
{
    if (expected)
        EXPECT_EQ(actual, std::optional<std::string>(expected));
    else
        EXPECT_EQ(actual, std::nullopt);
}

void expect_parts(Url const& url, Parts const& parts)
{
    EXPECT_EQ(url.scheme(), parts.scheme);
    EXPECT_EQ(url.username(), parts.username);
    EXPECT_EQ(url.password(), parts.password);
    expect_optional(url.host(), parts.host);
    EXPECT_EQ(url.port(), parts.port);
    EXPECT_EQ(url.path(), parts.path);
    expect_optional(url.query(), parts.query);
    expect_optional(url.fragment(), parts.fragment);
}

std::string failure_of(Result<Url> const& url) { return url ? "parsed as " + url->href() : url.error().text(); }

}

TEST(ParseUrl, SplitsAbsoluteUrlsIntoTheirParts)
{
    ParseCase const cases[] = {
        { "app page", "http://oriel.localhost/index.html", "http://oriel.localhost/index.html",
            { "http", "", "", "oriel.localhost", {}, "/index.html", nullptr, nullptr } },
        { "default port dropped", "http://oriel.localhost:80/", "http://oriel.localhost/",
            { "http", "", "", "oriel.localhost", {}, "/", nullptr, nullptr } },
        { "other port kept", "http://oriel.localhost:8080/", "http://oriel.localhost:8080/",
            { "http", "", "", "oriel.localhost", 8080, "/", nullptr, nullptr } },
        { "port with leading zeros", "https://a.example:0443/", "https://a.example/",
            { "https", "", "", "a.example", {}, "/", nullptr, nullptr } },
        { "custom scheme with port", "oriel://localhost:9000/", "oriel://localhost:9000/",
            { "oriel", "", "", "localhost", 9000, "/", nullptr, nullptr } },
        { "custom scheme keeps host case", "ORIEL://LocalHost/X", "oriel://LocalHost/X",
            { "oriel", "", "", "LocalHost", {}, "/X", nullptr, nullptr } },
        { "scheme and host lower-cased", "HTTPS://App.Kavrion.EXAMPLE/Maps", "https://app.kavrion.example/Maps",
            { "https", "", "", "app.kavrion.example", {}, "/Maps", nullptr, nullptr } },
        { "user and password", "https://us%20er:p@ss@a.example/", "https://us%20er:p%40ss@a.example/",
            { "https", "us%20er", "p%40ss", "a.example", {}, "/", nullptr, nullptr } },
        { "empty password is none", "http://user:@a.example/", "http://user@a.example/",
            { "http", "user", "", "a.example", {}, "/", nullptr, nullptr } },
        { "dot segments", "https://a.example/x/./y/../z/%2e%2E/w", "https://a.example/x/w",
            { "https", "", "", "a.example", {}, "/x/w", nullptr, nullptr } },
        { "empty query and fragment kept", "https://a.example/p?#", "https://a.example/p?#",
            { "https", "", "", "a.example", {}, "/p", "", "" } },
        { "escaping per part", "https://a.example/a b'?c d'#e`f", "https://a.example/a%20b'?c%20d%27#e%60f",
            { "https", "", "", "a.example", {}, "/a%20b'", "c%20d%27", "e%60f" } },
        { "non-ASCII path escaped", "https://a.example/\xe4\xb8\xad", "https://a.example/%E4%B8%AD",
            { "https", "", "", "a.example", {}, "/%E4%B8%AD", nullptr, nullptr } },
        { "percent-escaped host decoded", "http://%61pp.EXAMPLE/", "http://app.example/",
            { "http", "", "", "app.example", {}, "/", nullptr, nullptr } },
        { "IPv4 number forms", "http://0x7f.1/", "http://127.0.0.1/",
            { "http", "", "", "127.0.0.1", {}, "/", nullptr, nullptr } },
        { "IPv4 as one number", "http://2130706433/", "http://127.0.0.1/",
            { "http", "", "", "127.0.0.1", {}, "/", nullptr, nullptr } },
        { "IPv6 compressed", "http://[0:0:0:0:0:0:0:1]:8080/", "http://[::1]:8080/",
            { "http", "", "", "[::1]", 8080, "/", nullptr, nullptr } },
        { "IPv6 with IPv4 tail", "http://[::ffff:192.168.0.1]/", "http://[::ffff:c0a8:1]/",
            { "http", "", "", "[::ffff:c0a8:1]", {}, "/", nullptr, nullptr } },
        { "opaque path", "javascript:alert(1)", "javascript:alert(1)",
            { "javascript", "", "", nullptr, {}, "alert(1)", nullptr, nullptr } },
        { "about blank", "about:blank", "about:blank", { "about", "", "", nullptr, {}, "blank", nullptr, nullptr } },
        { "opaque path space before a query", "non-special:opaque  ?hi", "non-special:opaque %20?hi",
            { "non-special", "", "", nullptr, {}, "opaque %20", "hi", nullptr } },
        { "opaque path space before a fragment", "non-special:opaque  #hi", "non-special:opaque %20#hi",
            { "non-special", "", "", nullptr, {}, "opaque %20", nullptr, "hi" } },
        { "data with query", "data:text/plain,a b?x#y", "data:text/plain,a b?x#y",
            { "data", "", "", nullptr, {}, "text/plain,a b", "x", "y" } },
        { "non-special without host", "oriel:/.//x", "oriel:/.//x",
            { "oriel", "", "", nullptr, {}, "//x", nullptr, nullptr } },
        { "non-special empty host", "oriel:///x", "oriel:///x", { "oriel", "", "", "", {}, "/x", nullptr, nullptr } },
        { "file localhost is empty host", "file://localhost/tmp/x", "file:///tmp/x",
            { "file", "", "", "", {}, "/tmp/x", nullptr, nullptr } },
        { "file drive letter", "file:///C|/a/../..", "file:///C:/",
            { "file", "", "", "", {}, "/C:/", nullptr, nullptr } },
        { "special without slashes", "http:a.example/x", "http://a.example/x",
            { "http", "", "", "a.example", {}, "/x", nullptr, nullptr } },
        { "surrounding spaces and controls", " \x01https://a.example/ \x1f", "https://a.example/",
            { "https", "", "", "a.example", {}, "/", nullptr, nullptr } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const url = parse_url(c.input);
        ASSERT_TRUE(url) << url.error().text();
        EXPECT_EQ(url->href(), c.href);
        expect_parts(*url, c.parts);
        auto const again = parse_url(url->href());
        ASSERT_TRUE(again);
        EXPECT_EQ(*again, *url);
    }
}

TEST(ParseUrl, ResolvesReferencesAgainstABase)
{
    struct Case {
        char const* name;
        char const* base;
        char const* input;
        char const* href;
    };
    Case const cases[] = {
        { "site-relative path", "https://app.kavrion.example", "/maps?x=1#y",
            "https://app.kavrion.example/maps?x=1#y" },
        { "sibling", "https://a.example/b/c?q#f", "d", "https://a.example/b/d" },
        { "parent beyond root", "https://a.example/b/c", "../../../d", "https://a.example/d" },
        { "query only", "https://a.example/b/c?q#f", "?x", "https://a.example/b/c?x" },
        { "fragment only", "https://a.example/b/c?q#f", "#g", "https://a.example/b/c?q#g" },
        { "empty keeps query", "https://a.example/b/c?q#f", "", "https://a.example/b/c?q" },
        { "scheme-relative moves host", "https://app.kavrion.example/", "//evil.example/x", "https://evil.example/x" },
        { "same scheme without slashes", "http://a.example/b/c", "http:d", "http://a.example/b/d" },
        { "other scheme without slashes", "https://a.example/b/c", "http:d", "http://d/" },
        { "absolute wins", "https://a.example/", "oriel://localhost/x", "oriel://localhost/x" },
        { "fragment on opaque base", "about:blank", "#top", "about:blank#top" },
        { "custom scheme base", "oriel://localhost/index/page.html", "../mini/index.html?window=ball",
            "oriel://localhost/mini/index.html?window=ball" },
        { "file base keeps drive", "file:///C:/dir/file", "/x", "file:///C:/x" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const base = parse_url(c.base);
        ASSERT_TRUE(base);
        auto const url = parse_url(c.input, *base);
        ASSERT_TRUE(url) << url.error().text();
        EXPECT_EQ(url->href(), c.href);
    }
}

TEST(ParseUrl, FailsWithTheReason)
{
    struct Case {
        char const* name;
        char const* input;
        std::string_view failure;
    };
    Case const cases[] = {
        { "no scheme without base", "/maps", url_failure::invalid },
        { "empty", "", url_failure::invalid },
        { "empty host", "https:///", url_failure::invalid },
        { "user without host", "http://user@/x", url_failure::invalid },
        { "port too large", "http://a.example:65536/", url_failure::invalid },
        { "port not a number", "http://a.example:8o/", url_failure::invalid },
        { "forbidden host byte", "http://a<b/", url_failure::invalid },
        { "escaped forbidden host byte", "http://a%2fb/", url_failure::invalid },
        { "IPv4 out of range", "http://1.2.3.256/", url_failure::invalid },
        { "number-like last label", "http://a.0x4/", url_failure::invalid },
        { "unclosed IPv6", "http://[::1/", url_failure::invalid },
        { "two compressions", "http://[1::2::3]/", url_failure::invalid },
        { "not UTF-8", "https://a.example/\xff", url_failure::invalid },
        { "backslash before host", "https://evil.example\\@kavrion.example/", url_failure::backslash },
        { "backslash in query", "https://a.example/?x=\\", url_failure::backslash },
        { "backslash in custom scheme", "oriel://localhost/a\\b", url_failure::backslash },
        { "tab inside", "https://kav\trion.example/", url_failure::tab_or_newline },
        { "line feed in scheme", "java\nscript:alert(1)", url_failure::tab_or_newline },
        { "carriage return in path", "https://a.example/a\rb", url_failure::tab_or_newline },
        { "non-ASCII host", "https://m\xc3\xbcnchen.example/", url_failure::international_host },
        { "escaped non-ASCII host", "https://%C3%BC.example/", url_failure::international_host },
        { "ideographic full stop",
            "https://a\xe3\x80\x82"
            "example/",
            url_failure::international_host },
        { "Punycode label", "https://XN--mnchen-3ya.example/", url_failure::international_host },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failure_of(parse_url(c.input)), c.failure);
    }
}

TEST(ParseUrl, RefusesRepairsInReferencesToo)
{
    auto const base = parse_url("https://app.kavrion.example/maps");
    ASSERT_TRUE(base);
    EXPECT_EQ(failure_of(parse_url("/\\evil.example/", *base)), url_failure::backslash);
    EXPECT_EQ(failure_of(parse_url("/ma\tps", *base)), url_failure::tab_or_newline);
    EXPECT_EQ(failure_of(parse_url("x", *parse_url("about:blank"))), url_failure::invalid);
}

TEST(ParseUrl, KeepsNonAsciiInCustomSchemeHostsEscaped)
{
    auto const url = parse_url("oriel://\xc3\xbc/");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->host(), "%C3%BC");
}

TEST(UrlOrigin, IsSchemeHostAndPortForWebSchemesOnly)
{
    struct Case {
        char const* input;
        char const* origin;
    };
    Case const cases[] = {
        { "https://a.example:443/x?y", "https://a.example" },
        { "http://a.example:8080/", "http://a.example:8080" },
        { "ws://[::1]/", "ws://[::1]" },
        { "blob:https://a.example:8443/id", "https://a.example:8443" },
        { "blob:oriel://localhost/id", "null" },
        { "oriel://localhost/index.html", "null" },
        { "file:///tmp/x", "null" },
        { "data:,x", "null" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.input);
        auto const url = parse_url(c.input);
        ASSERT_TRUE(url);
        EXPECT_EQ(url->origin(), c.origin);
    }
}

TEST(SetHost, MovesAUrlToAnotherHostAndKeepsTheRest)
{
    struct Case {
        char const* name;
        char const* input;
        char const* host;
        char const* href; // nullptr: refused, the URL unchanged
    };
    Case const cases[] = {
        { "official host", "https://kavrion.example/maps?x=1#board=a", "app.kavrion.example",
            "https://app.kavrion.example/maps?x=1#board=a" },
        { "lower-cased", "https://a.example/", "B.Example", "https://b.example/" },
        { "port and user kept", "https://u@a.example:8443/", "b.example", "https://u@b.example:8443/" },
        { "IPv4 form", "http://a.example/", "0x7f.1", "http://127.0.0.1/" },
        { "IPv6", "http://a.example/", "[::1]", "http://[::1]/" },
        { "custom scheme", "oriel://localhost/x", "other", "oriel://other/x" },
        { "custom scheme empty", "oriel://localhost/x", "", "oriel:///x" },
        { "file localhost", "file://host/x", "localhost", "file:///x" },
        { "with port", "https://a.example/", "b.example:444", nullptr },
        { "with path", "https://a.example/", "b.example/x", nullptr },
        { "with user", "https://a.example/", "u@b.example", nullptr },
        { "empty on web scheme", "https://a.example/", "", nullptr },
        { "empty with port", "oriel://localhost:9/x", "", nullptr },
        { "opaque path", "about:blank", "a.example", nullptr },
        { "forbidden byte", "https://a.example/", "a b", nullptr },
        { "non-ASCII", "https://a.example/", "m\xc3\xbcnchen.example", nullptr },
        { "tab", "https://a.example/", "b\t.example", nullptr },
        { "backslash", "https://a.example/", "b\\.example", nullptr },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto url = parse_url(c.input);
        ASSERT_TRUE(url);
        bool const changed = set_host(*url, c.host);
        EXPECT_EQ(changed, c.href != nullptr);
        EXPECT_EQ(url->href(), c.href ? c.href : c.input);
    }
}
