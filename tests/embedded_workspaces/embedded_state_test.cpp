/*
 * Tests the embedded-workspace registry queries on a headless app that manages an EmbeddedState
 * and an ApiState. The fixture confirms a login at login_generation. open() registers an id with a
 * login generation, a host choice and a ready flag. The tests then check the shared generation
 * counter, the per-entry host and currency answers, the answers once a lock is poisoned, and the
 * ordered list of open views.
 */
#include "embedded_workspaces/embedded_state.h"
#include "embedded_workspaces/open_views.h"
#include "native_api/api_state.h"
#include "native_transport/poisoned_lock.h"
#include "site/workspace_ids.h"
#include "support/headless_app.h"
#include "support/windows.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::embedded_workspaces;
using native_transport::EndpointIndex;

namespace {

// A fixed clock for the ApiState, so the session set in SetUp, valid for an hour past it, stays
// current throughout.
constexpr std::int64_t now = 1'700'000'000;
constexpr std::uint64_t login_generation = 7;

// A running application with an empty registry and a login confirmed at login_generation.
struct Registry : ::testing::Test {
    shell::Builder builder = [] {
        shell::Builder made;
        made.setup(kavrion::testing::create_window({ .label = "main", .url = "index.html" }));
        return made;
    }();
    kavrion::testing::HeadlessApp program { builder };
    std::shared_ptr<EmbeddedState> state = std::make_shared<EmbeddedState>();
    std::shared_ptr<native_api::ApiState> api
        = std::make_shared<native_api::ApiState>(std::nullopt, native_api::SessionRecord(), [] { return now; });

    void SetUp() override
    {
        ASSERT_TRUE(program.built()) << program.error();
        auto record = api->record.lock();
        (*record)->generation = login_generation;
        native_api::set_session(**record, { std::string(64, 'a'), now + 3600 });
        ASSERT_TRUE(native_api::confirm_session_account(**record, login_generation, "account-42", now));
        // The record lock is released before the test body runs, so later queries can take it.
        record.reset();
        program.app().states().manage(state);
        program.app().states().manage(api);
    }

    // Registers id, sets its ready flag and returns the generation that
    // register_embedded_workspace handed out.
    std::uint64_t open(std::string const& id, std::uint64_t session_generation, bool legacy, bool ready)
    {
        auto data = state->data.lock();
        auto const generation = register_embedded_workspace(**data, id, session_generation, legacy);
        (*data)->workspaces[id].ready = ready;
        return generation;
    }
};

TEST_F(Registry, GenerationsAreSharedByAllIdsAndReplaceTheWholeEntry)
{
    EXPECT_EQ(workspace_generation(program.app(), site::full_maps), RegisteredGeneration {});
    // One counter serves all ids. full-maps gets 1 and full-tools gets 2. Reopening full-maps gets
    // 3 and replaces the whole entry, so its earlier legacy host and ready flag are gone.
    EXPECT_EQ(open("full-maps", login_generation, true, true), 1U);
    EXPECT_EQ(open("full-tools", login_generation, false, true), 2U);
    EXPECT_EQ(open("full-maps", login_generation, false, false), 3U);

    EXPECT_EQ(workspace_generation(program.app(), site::full_maps), (RegisteredGeneration { true, 3 }));
    EXPECT_EQ(workspace_generation(program.app(), site::full_tools), (RegisteredGeneration { true, 2 }));
    // The replacement took the new host and is not ready yet, although the first opening was.
    EXPECT_EQ(workspace_host_index(program.app(), site::full_maps), EndpointIndex::Primary);
    EXPECT_FALSE(workspace_session_current(program.app(), site::full_maps));
    EXPECT_TRUE(workspace_session_current(program.app(), site::full_tools));
}

TEST_F(Registry, AnswersPerEntry)
{
    open("full-maps", login_generation, false, true);
    open("full-tactics", login_generation, true, false);
    open("full-tools", login_generation - 1, true, true);
    open("maps-lite", login_generation, false, true);

    struct Case {
        char const* name;
        std::string_view id;
        bool registered;
        std::optional<EndpointIndex> host;
        bool current;
    };
    // A session is current only when the entry is ready and was opened under the current login
    // generation. The legacy choice selects the Legacy host. Ids must match exactly, and an id
    // outside the full- set can still be registered.
    Case const cases[] = {
        { "ready under the current login", "full-maps", true, EndpointIndex::Primary, true },
        { "not ready", "full-tactics", true, EndpointIndex::Legacy, false },
        { "opened under an older login", "full-tools", true, EndpointIndex::Legacy, false },
        { "any id may be registered", "maps-lite", true, EndpointIndex::Primary, true },
        { "never opened", "full-community", false, std::nullopt, false },
        { "differs in letter case", "Full-Maps", false, std::nullopt, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(workspace_generation(program.app(), c.id).registered, c.registered);
        EXPECT_EQ(workspace_host_index(program.app(), c.id), c.host);
        EXPECT_EQ(workspace_session_current(program.app(), c.id), c.current);
    }
    EXPECT_FALSE(site::is_full_workspace_id("Full-Maps"));
    EXPECT_FALSE(site::is_full_workspace_id("full-map"));
    EXPECT_TRUE(site::is_full_workspace_id("full-favorites"));

    // A login change makes the ready view stale.
    (*api->record.lock())->generation = login_generation + 1;
    EXPECT_FALSE(workspace_session_current(program.app(), site::full_maps));
}

TEST_F(Registry, APoisonedRegistryAnswersNothingForTheRestOfTheRun)
{
    open("full-maps", login_generation, true, true);
    // Once the data lock is poisoned, every query gives its empty answer: unregistered, no host,
    // not current.
    kavrion::testing::poison(state->data);
    EXPECT_EQ(workspace_generation(program.app(), site::full_maps), RegisteredGeneration {});
    EXPECT_EQ(workspace_host_index(program.app(), site::full_maps), std::nullopt);
    EXPECT_FALSE(workspace_session_current(program.app(), site::full_maps));
}

TEST_F(Registry, TheOpenViewsAreListedInIdOrderUntilTheirLockIsPoisoned)
{
    {
        // The ids are inserted out of order; the listing still comes back in id order, full-maps
        // first.
        auto views = state->views.lock();
        (*views)->workspaces["full-tools"] = {};
        (*views)->workspaces["full-maps"] = {};
    }
    EXPECT_EQ(open_workspace_ids(program.app()).value(), (std::vector<std::string> { "full-maps", "full-tools" }));
    kavrion::testing::poison(state->views);
    // A poisoned views lock becomes an error with a fixed text instead of an empty list.
    EXPECT_EQ(open_workspace_ids(program.app()).error().text(), "工作区状态不可用");
}

}
