#include "desktop/app_pages.h"

#include <gtest/gtest.h>

using namespace kavrion;

TEST(AppPages, RecogniseTheApplicationsOwnOrigin)
{
    struct Case {
        char const* url;
        bool app_page;
        bool mini_page;
    };
    Case const cases[] = {
        { "http://oriel.localhost/index.html", true, false },
        { "https://oriel.localhost/x", true, false },
        { "oriel://localhost/index.html", true, false },
        { "http://oriel.localhost:80/", true, false },
        { "oriel://localhost:9000/", true, false },
        { "HTTP://ORIEL.LOCALHOST/index.html", true, false },
        { "http://oriel.localhost/mini/index.html?window=ball", true, true },
        { "oriel://localhost/mini/index.html#top", true, true },
        { "http://oriel.localhost/mini/index.html/", true, false },
        { "http://oriel.localhost/mini/Index.html", true, false },
        { "http://oriel.localhost:8080/", false, false },
        { "https://oriel.localhost:80/", false, false },
        { "http://user@oriel.localhost/", false, false },
        { "http://user:secret@oriel.localhost/", false, false },
        { "http://:secret@oriel.localhost/", false, false },
        { "http://localhost/", false, false },
        { "https://oriel.localhost.example/", false, false },
        { "oriel://elsewhere/index.html", false, false },
        { "file:///index.html", false, false },
        { "about:blank", false, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.url);
        auto const url = parse_url(c.url);
        ASSERT_TRUE(url.ok());
        EXPECT_EQ(is_app_page_url(*url), c.app_page);
        EXPECT_EQ(allow_mini_window_navigation(*url), c.mini_page);
        EXPECT_EQ(allow_main_window_navigation(c.url), c.app_page);
    }
    EXPECT_FALSE(allow_main_window_navigation("not a url"));
    EXPECT_FALSE(allow_main_window_navigation("http://oriel.localhost\\@evil.example/"));
}
