// The real client, built for the test network, against the test service: the sign-in gate, a sign-in
// typed into it, the workbench it opens, and the sign-out in the settings view back to the gate.
// KAVRION_GUI_SHOTS names a folder in which to keep screenshots of the gate, the home view, the search
// and the settings view in both themes, in Chinese and in English.

#include "gui/signed_in_client.h"

using namespace kavrion::testing;
using namespace kavrion::testing::signed_in;

namespace {

using SignInGate = SignedInClient;

}

TEST_F(SignInGate, SignsInToTheWorkbenchAndOutAgain)
{
    auto client = start_client();
    ASSERT_TRUE(eventually([&] { return m_display.find(title).value_or(X11Window {}).viewable; }));
    m_window = *m_display.find(title);
    ASSERT_EQ(m_window.width, 1440u);
    // The first request is the connection's probe of the service, the second the page's check of a
    // stored login; both must see no account.
    ASSERT_TRUE(requested("GET", "/api/account", 2)) << "the page did not check the stored login";
    shot("gate-zh-dark", 4000ms);

    ASSERT_TRUE(sign_in());
    ASSERT_TRUE(requested("GET", "/api/tactics/strategies")) << "the workbench did not load the account's data";
    shot("home-zh-dark");
    click(theme_button);
    shot("home-zh-light");

    ASSERT_TRUE(sign_out()) << "the settings view did not sign out";
    shot("gate-zh-light");

    if (std::getenv("KAVRION_GUI_SHOTS")) {
        choose_english();
        shot("gate-en-light");
        ASSERT_TRUE(sign_in());
        ASSERT_TRUE(requested("GET", "/api/tactics/strategies", 2));
        shot("home-en-light");
        click(theme_button);
        shot("home-en-dark");
        show_search();
        click(account_button);
        shot("settings-en-dark");
    }
}
