/*
 * Checks the link rules for workspace views. Links are parsed and refused by category, checked
 * against a workspace id, matched to an official host, moved between hosts and judged for the view
 * that holds them. One test reads a case table shared with the page module and skips the cases
 * that are not text. The others list native-only cases inline, each compared by its refusal text,
 * where an empty text means accepted. Host placeholders such as {primary} are filled in by
 * with_hosts.
 */
#include "embedded_workspaces/embedded_state.h"
#include "embedded_workspaces/link_policy.h"
#include "native_transport/official_hosts.h"
#include "site/workspace_routes.h"
#include "support/file_text.h"
#include "support/headless_app.h"
#include "support/windows.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace kavrion;
using namespace kavrion::embedded_workspaces;
using kavrion::testing::with_hosts;
using native_transport::EndpointIndex;

namespace {

// A case's link or expected path: text with host roles, or a long text written as a repeat.
std::string expand(nlohmann::json const& value)
{
    // A text link goes through with_hosts. An object becomes prefix + times copies of the first
    // character of repeat + suffix, with no host substitution. Example:
    // {"prefix":"/maps?q=","repeat":"x","times":3} gives "/maps?q=xxx".
    if (value.is_string())
        return with_hosts(value.get<std::string>());
    return value.value("prefix", "")
        + std::string(value["times"].get<std::size_t>(), value["repeat"].get<std::string>()[0])
        + value.value("suffix", "");
}

// Builds multi-byte repeats, which expand cannot produce because it repeats a single char.
std::string repeated(std::string_view piece, std::size_t times)
{
    std::string out;
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

// An accepted link maps to an empty text, so the cases can write {} for "accepted" and compare it
// with a failure text in one EXPECT_EQ.
std::string_view text_of(Result<Url> const& url) { return url ? std::string_view() : url.error().text(); }

// The page's link table, shared with the page module: "native" holds the failure text where the
// native side refuses, "nativePath" the relative form where a pageOnly case is accepted differently.
TEST(WorkspaceLinks, TheSharedTableNatively)
{
    auto const cases
        = nlohmann::json::parse(kavrion::testing::file_text(KAVRION_PAGE_TESTS_DIR "/workspace-routes-cases.json"));
    for (auto const& c : cases) {
        SCOPED_TRACE(c["name"].get<std::string>());
        // Skips cases whose link is neither a string nor an object; the native parser takes only
        // text.
        if (!c["link"].is_string() && !c["link"].is_object())
            continue; // the native side takes text only
        auto const url = parse_workspace_link(expand(c["link"]));
        // A "native" key means the native side refuses this link, with exactly that text.
        if (c.contains("native")) {
            ASSERT_FALSE(url.ok()) << url->href();
            EXPECT_EQ(url.error().text(), c["native"].get<std::string>());
            continue;
        }
        ASSERT_TRUE(url.ok()) << text_of(url);
        // "nativePath" replaces "officialPath" where the native relative form differs from the
        // page's.
        auto const expected = c.contains("nativePath") ? expand(c["nativePath"]) : expand(c["officialPath"]);
        EXPECT_EQ(url_relative_form(*url), expected);
        // Every accepted link resolves to the primary host.
        EXPECT_EQ(official_host_index(*url), EndpointIndex::Primary);
        auto const workspace = site::workspace_for_path(url->path());
        // A null workspace means the path belongs to no workspace, so none may be returned.
        if (c["workspace"].is_null())
            EXPECT_EQ(workspace, std::nullopt);
        else
            EXPECT_EQ(workspace, c["workspace"].get<std::string>());
    }
}

TEST(WorkspaceLinks, NativeOnlyRules)
{
    struct Case {
        char const* name;
        std::string link;
        std::string_view failure; // empty: accepted
    };
    // C2 80 to C2 9F encode the C1 controls. C2 A0 is the first code point past them and is
    // accepted. The byte limit for a value: 4094 × 'x' plus the two bytes of é is 4096 and is
    // accepted; 4095 plus 2 is 4097 and is refused.
    Case const cases[] = {
        { "C1 control character in the fragment", "/maps#a\xC2\x85", link_text::bad_address },
        { "escaped C1 control character in a value", "/maps?q=%C2%9F", link_text::bad_parameters },
        { "character just above the C1 range", "/maps?q=%C2%A0", {} },
        { "tab in the path wins over the path rules", "/ma\tps/../x", link_text::bad_path },
        { "tab after a clean path", "/maps\t", link_text::bad_address },
        { "value of 4096 bytes ending in a two-byte character", "/maps?q=" + std::string(4094, 'x') + "%C3%A9", {} },
        { "value of 4097 bytes ending in a two-byte character", "/maps?q=" + std::string(4095, 'x') + "%C3%A9",
            link_text::bad_parameters },
        { "link over 2 MiB in bytes, not in characters", "/maps/" + repeated("\xC3\xA9", 1'048'574),
            link_text::too_long },
        { "board fragment on tactics with a trailing slash", "/tactics/#board=a.b", {} },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text_of(parse_workspace_link(c.link)), c.failure);
    }
}

TEST(WorkspaceLinks, ValidateForAWorkspace)
{
    struct Case {
        char const* id;
        char const* link;
        std::string_view failure;
    };
    // A path with ".." is refused outright rather than resolved into another workspace's path. An
    // unknown id, including a case change like "Full-Maps", wins over a link that does not parse.
    Case const cases[] = {
        { "full-maps", "/maps/ascent?agent=sage", {} },
        { "full-favorites", "/favorites/", {} },
        { "full-tools", "/maps", link_text::other_workspace },
        { "full-tools", "/", link_text::other_workspace },
        { "full-map", "not even a link", link_text::unknown_workspace },
        { "Full-Maps", "/maps", link_text::unknown_workspace },
        { "full-maps", "/maps/../tactics", link_text::bad_path },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.link);
        EXPECT_EQ(text_of(validate_workspace_link(c.id, c.link)), c.failure);
    }
}

TEST(WorkspaceLinks, HostsAndSignInPages)
{
    struct Case {
        char const* url;
        std::optional<EndpointIndex> host;
        bool login;
    };
    // Only https on the default port, with no user part and an official name, gets a host index;
    // www, port 8443, http, a user and an IP get none. Login paths allow trailing slashes but not
    // subpaths or a capital letter.
    Case const cases[] = {
        { "https://{primary}/login", EndpointIndex::Primary, true },
        { "https://{legacy}/login/", EndpointIndex::Legacy, true },
        { "https://{legacy}/auth/complete//", EndpointIndex::Legacy, true },
        { "https://{www}/login/", std::nullopt, false },
        { "https://{primary}/login/next", EndpointIndex::Primary, false },
        { "https://{primary}/Login", EndpointIndex::Primary, false },
        { "https://{primary}/", EndpointIndex::Primary, false },
        { "https://{primary}:443/maps", EndpointIndex::Primary, false },
        { "https://{primary}:8443/login", std::nullopt, false },
        { "http://{primary}/login", std::nullopt, false },
        { "https://user@{primary}/login", std::nullopt, false },
        { "https://127.0.0.1/login", std::nullopt, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.url);
        auto const url = parse_url(with_hosts(c.url)).value();
        EXPECT_EQ(official_host_index(url), c.host);
        EXPECT_EQ(is_login_path(url), c.login);
    }
}

TEST(WorkspaceLinks, MovingALinkToAHostKeepsTheRest)
{
    auto const url = parse_url(with_hosts("https://{primary}/maps?a=1#b")).value();
    // The move changes only the host. Moving back to primary gives the original href, and a www
    // link cannot be moved.
    auto const moved = workspace_link_on_host(url, EndpointIndex::Legacy);
    ASSERT_TRUE(moved.ok());
    EXPECT_EQ(moved->href(), with_hosts("https://{legacy}/maps?a=1#b"));
    EXPECT_EQ(workspace_link_on_host(*moved, EndpointIndex::Primary)->href(), url.href());
    auto const www = parse_url(with_hosts("https://{www}/maps")).value();
    EXPECT_EQ(text_of(workspace_link_on_host(www, EndpointIndex::Primary)), link_text::bad_origin);

    // The relative form keeps an empty query and fragment, so "/maps?#" stays distinct from
    // "/maps".
    EXPECT_EQ(url_relative_form(parse_url(with_hosts("https://{primary}/maps?#")).value()), "/maps?#");
    EXPECT_EQ(url_relative_form(parse_url(with_hosts("https://{primary}/maps")).value()), "/maps");
}

TEST(WorkspaceLinks, AViewStaysOnItsOwnPagesOnTheHostItWasOpenedOn)
{
    shell::Builder builder;
    // Builds a headless program with only a main window; is_workspace_url_allowed needs the app,
    // which holds the managed EmbeddedState.
    builder.setup(kavrion::testing::create_window({ .label = "main", .url = "index.html" }));
    kavrion::testing::HeadlessApp program(builder);
    ASSERT_TRUE(program.built()) << program.error();
    auto const state = std::make_shared<EmbeddedState>();
    program.app().states().manage(state);
    // Registers full-maps with these arguments; the cases below show which URLs this registration
    // lets the view show.
    register_embedded_workspace(**state->data.lock(), "full-maps", 1, true);

    struct Case {
        char const* id;
        char const* url;
        bool allowed;
    };
    Case const cases[] = {
        { "full-maps", "https://{legacy}/maps/ascent?a=1", true },
        { "full-maps", "https://{primary}/maps/ascent", false },
        { "full-maps", "https://{legacy}/tactics", false },
        { "full-maps", "https://{legacy}/maps#a.b", false },
        { "full-maps", "https://{www}/maps", false },
        { "full-tools", "https://{legacy}/crosshairs", false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(is_workspace_url_allowed(program.app(), c.id, parse_url(with_hosts(c.url)).value()), c.allowed);
    }
}

}
