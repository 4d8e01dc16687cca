#include "desktop/app_pages.h"

#include "common/app_origin.h"

#include <gtest/gtest.h>

using namespace kavrion;

// Every case keeps is_app_page_url's answer; the windows navigate only to the custom scheme's pages,
// since the http(s) form of the origin is a real loopback address here.
TEST(AppPages, RecogniseTheApplicationsOwnOrigin)
{
    struct Case {
        char const* url;
        bool app_page;
        bool main_navigation;
        bool mini_navigation;
    };
    Case const cases[] = {
        { "http://oriel.localhost/index.html", true, false, false },
        { "https://oriel.localhost/x", true, false, false },
        { "oriel://localhost/index.html", true, true, false },
        { "http://oriel.localhost:80/", true, false, false },
        { "oriel://localhost:9000/", true, false, false },
        { "HTTP://ORIEL.LOCALHOST/index.html", true, false, false },
        { "http://oriel.localhost/mini/index.html?window=ball", true, false, false },
        { "oriel://localhost/mini/index.html?window=ball", true, true, true },
        { "oriel://localhost/mini/index.html#top", true, true, true },
        { "http://oriel.localhost/mini/index.html/", true, false, false },
        { "oriel://localhost/mini/index.html/", true, true, false },
        { "oriel://localhost/mini/Index.html", true, true, false },
        { "http://oriel.localhost:8080/", false, false, false },
        { "https://oriel.localhost:80/", false, false, false },
        { "http://user@oriel.localhost/", false, false, false },
        { "http://user:secret@oriel.localhost/", false, false, false },
        { "http://:secret@oriel.localhost/", false, false, false },
        { "oriel://user@localhost/", false, false, false },
        { "http://localhost/", false, false, false },
        { "https://oriel.localhost.example/", false, false, false },
        { "oriel://elsewhere/index.html", false, false, false },
        { "file:///index.html", false, false, false },
        { "about:blank", false, false, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.url);
        auto const url = parse_url(c.url);
        ASSERT_TRUE(url.ok());
        EXPECT_EQ(is_app_page_url(*url), c.app_page);
        EXPECT_EQ(allow_main_window_navigation(c.url), c.main_navigation);
        EXPECT_EQ(allow_mini_window_navigation(*url), c.mini_navigation);
    }
    EXPECT_FALSE(allow_main_window_navigation("not a url"));
    EXPECT_FALSE(allow_main_window_navigation("http://oriel.localhost\\@evil.example/"));
}
