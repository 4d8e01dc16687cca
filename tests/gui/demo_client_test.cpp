// The demo of `scripts/run --demo`: the real client against the test service on the demo's data set,
// in a network namespace and a home of its own as the demo starts it. The sample account signs in,
// and the quick search finds a sample lineup by its title and opens it in the maps workspace.

#include "gui/signed_in_client.h"

using namespace kavrion::testing;
using namespace kavrion::testing::signed_in;

namespace {

// xdotool types through the C library's multi-byte conversion, which reads Chinese only in a UTF-8 locale.
// Each character is a key map change and a key press: on a busy machine a short pause drops some.
void type_text(std::string const& text)
{
    auto environment = display_environment();
    environment.push_back("LC_ALL=C.UTF-8");
    ChildProcess({ "/usr/bin/xdotool", "type", "--delay", "80", text }, environment).wait(60s);
}

class DemoClient : public SignedInClient {
protected:
    void SetUp() override
    {
        SignedInClient::SetUp();
        m_service->load_data_set(KAVRION_DEMO_DATA_SET);
    }
};

}

TEST_F(DemoClient, SignsInWithTheSampleAccountAndFindsASampleLineup)
{
    auto const lineup = demo_file("catalog.json").at("lineups").at(0);
    auto const lineup_page = "/maps?lineup=" + std::to_string(lineup.at("id").get<int>());

    std::unique_ptr<ChildProcess> client;
    ASSERT_TRUE(start_signed_in(client));
    ASSERT_TRUE(eventually([&] { return requests_of("GET", "/api/lineups/catalog") > 0; }));
    shot("demo-home");

    // The search's first result for the whole title is that lineup; Return opens its page.
    for (int attempt = 0; attempt < 5 && requests_of("GET", lineup_page) == 0; ++attempt) {
        // A search left open by an attempt whose typing went astray is closed first.
        xdotool({ "key", "Escape" });
        xdotool({ "key", "ctrl+k" });
        type_text(lineup.at("title").get<std::string>());
        shot("demo-search");
        xdotool({ "key", "Return" });
        eventually([&] { return requests_of("GET", lineup_page) > 0; }, 15000);
    }
    EXPECT_TRUE(requested("GET", lineup_page)) << "the search did not open the sample lineup";
}
