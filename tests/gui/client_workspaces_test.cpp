// The real client's workspaces against the test service: a signed-in user opens the maps workspace from
// the workbench and sees the fake official site over it, under the user's login on the chosen host only;
// the quick search covers it; a link opens the tools; opening the maps again shows the same page; signing
// out closes it. A shown view is told by the white frame of the site's map page, in either theme.

#include "gui/signed_in_client.h"
#include "site/deployment.h"

using namespace kavrion;
using namespace kavrion::testing;
using namespace kavrion::testing::signed_in;

namespace {

constexpr Point maps_entry { 80, 136 };
// The site's map page: its frame, plain white, and its link to the tools.
constexpr Point site_frame { 480, 170 };
constexpr unsigned long frame_background = 0xffffff;
constexpr Point tools_link { 276, 208 };
constexpr Point in_page { 800, 600 };

class ClientWorkspaces : public SignedInClient {
protected:
    bool site_shown() { return m_display.pixel(m_window.id, site_frame.x, site_frame.y) == frame_background; }
    bool shows_site(bool shown)
    {
        return eventually([&] { return site_shown() == shown; });
    }

    std::vector<LoggedRequest> page_loads(std::string_view target)
    {
        std::vector<LoggedRequest> found;
        for (auto const& request : m_service->requests())
            if (request.method == "GET" && request.target == target)
                found.push_back(request);
        return found;
    }
};

bool carries_login(LoggedRequest const& request)
{
    auto const cookie = request.header("Cookie");
    return cookie && cookie->find("kavrion_session=") != std::string::npos;
}

}

TEST_F(ClientWorkspaces, OpensTheMapsOverTheWorkbenchReusesItAndClosesItOnSignOut)
{
    std::unique_ptr<ChildProcess> client;
    ASSERT_TRUE(start_signed_in(client));

    click(maps_entry);
    ASSERT_TRUE(eventually([&] { return !page_loads("/maps").empty(); })) << "the workspace did not load";
    ASSERT_TRUE(shows_site(true)) << "the workspace's view is not shown";
    auto const maps = page_loads("/maps").front();
    EXPECT_EQ(maps.host, deployment::primary_host);
    EXPECT_EQ(maps.header("Cookie"), sample_session_cookie());
    for (auto const& request : m_service->requests())
        EXPECT_FALSE(request.host != deployment::primary_host && carries_login(request))
            << request.host << request.target;
    if (std::getenv("KAVRION_GUI_SHOTS")) {
        shot("maps-zh-dark");
        click(theme_button);
        shot("maps-zh-light");
    }

    // Ctrl+K inside the view reaches the main window, whose search covers the workspace.
    click(in_page);
    xdotool({ "key", "ctrl+k" });
    EXPECT_TRUE(shows_site(false)) << "the quick search did not open over the workspace";
    xdotool({ "key", "Escape" });
    EXPECT_TRUE(shows_site(true)) << "the workspace did not come back after the search";

    // A link to another workspace opens it in its own panel, under the same login.
    click(tools_link);
    ASSERT_TRUE(eventually([&] { return !page_loads("/crosshairs").empty(); })) << "the link did not open the tools";
    auto const tools = page_loads("/crosshairs").front();
    EXPECT_EQ(tools.host, deployment::primary_host);
    EXPECT_TRUE(carries_login(tools));
    shot("tools-zh");

    click(maps_entry);
    ASSERT_TRUE(shows_site(true)) << "the workspace did not show again";

    ASSERT_TRUE(sign_out()) << "the settings view did not sign out";
    EXPECT_TRUE(shows_site(false));
    EXPECT_EQ(page_loads("/maps").size(), 1u) << "the view was not reused";
}
