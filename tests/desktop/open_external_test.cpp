/*
 * Checks the open_external command of the desktop command table in a headless app that has a fake
 * URL opener, a hidden main window and an assistant panel window. Links pass only as official
 * HTTPS addresses, and are opened in normal form. Requests from the assistant page are refused,
 * and a refusal by the opener becomes a rejected reply.
 */
#include "commands/command_table.h"
#include "desktop/desktop_commands.h"
#include "native_transport/official_hosts.h"
#include "platform/opener/fake_url_opener.h"
#include "support/headless_app.h"
#include "support/windows.h"

#include <gtest/gtest.h>

using namespace kavrion;
using kavrion::testing::create_window;
using kavrion::testing::HeadlessApp;
using kavrion::testing::with_hosts;

namespace {

struct Program {
    // Shared so the test can read what was opened and make the opener refuse.
    std::shared_ptr<opener::FakeUrlOpener> opener = std::make_shared<opener::FakeUrlOpener>();
    shell::Builder builder;

    Program()
    {
        // The base pointer shares ownership with `opener`, so the app and the test use the same
        // fake.
        builder.manage(std::shared_ptr<opener::UrlOpener>(opener))
            .setup(create_window({ .label = "main", .url = "index.html", .visible = false }))
            .setup(create_window({ .label = "mini-panel", .url = "mini/index.html?window=panel" }))
            .invoke_handler(commands::table_handler(commands::CommandTable { desktop_commands() }));
    }
};

// Builds the JSON by plain concatenation; no case contains a quote or backslash.
std::string url_argument(std::string const& url) { return R"({"url":")" + url + "\"}"; }

}

TEST(OpenExternal, OpensOnlyOfficialHttpsLinksInTheirNormalForm)
{
    Program setup;
    HeadlessApp program(setup.builder);
    ASSERT_TRUE(program.built()) << program.error();

    struct Case {
        char const* name;
        char const* window;
        char const* url;
        bool resolved;
        char const* text;
    };
    // with_hosts fills the host placeholders. A relative path gets its own text, unlike disallowed
    // schemes. An explicit port 443 is accepted, but 8443 is not.
    Case const cases[] = {
        { "site-relative path", "main", "/maps", false, "链接无效" },
        { "script address", "main", "javascript:alert(1)", false, "只允许打开Kavrion官方 HTTPS 链接" },
        { "file", "main", "file:///etc/passwd", false, "只允许打开Kavrion官方 HTTPS 链接" },
        { "http", "main", "http://{primary}/maps", false, "只允许打开Kavrion官方 HTTPS 链接" },
        { "port 8443", "main", "https://{primary}:8443/maps", false, "只允许打开Kavrion官方 HTTPS 链接" },
        { "user information", "main", "https://user:pass@{legacy}/", false, "只允许打开Kavrion官方 HTTPS 链接" },
        { "another host", "main", "https://example.com/", false, "只允许打开Kavrion官方 HTTPS 链接" },
        { "assistant page", "mini-panel", "https://{legacy}/terms", false, "此页面无权调用桌面功能" },
        { "port 443 written", "main", "https://{primary}:443", true, "null" },
        { "www form", "main", "https://{www}/privacy?lang=en#top", true, "null" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const reply = program.call(c.window, "open_external", url_argument(with_hosts(c.url)));
        EXPECT_EQ(reply.resolved, c.resolved);
        EXPECT_EQ(reply.text, c.text);
    }
    EXPECT_EQ(setup.opener->opened(),
        (std::vector<std::string> {
            with_hosts("https://{primary}/"), with_hosts("https://{www}/privacy?lang=en#top") }));
}

TEST(OpenExternal, ReportsABrowserThatCannotBeStarted)
{
    Program setup;
    // Every open now fails, so an allowed link gets the browser text.
    setup.opener->refuse();
    HeadlessApp program(setup.builder);
    ASSERT_TRUE(program.built()) << program.error();
    auto const reply = program.call("main", "open_external", url_argument(with_hosts("https://{legacy}/terms")));
    EXPECT_FALSE(reply.resolved);
    EXPECT_EQ(reply.text, "浏览器暂时无法打开");
}
