/*
 * Checks how offline events reach the app's windows. Each event goes first to the panel window and
 * then to the card window, never to the ball, and its totals are read at the moment it is sent. A
 * second test checks that loading the store at startup registers it as app state and clears a
 * leftover partial folder before the save worker runs. OfflineAppTest opens three windows through
 * its builder, and each test adds its own setup step before building a headless app.
 */
#include "mini_offline/offline_events.h"
#include "mini_offline/store_fixture.h"
#include "support/headless_app.h"
#include "support/windows.h"

namespace kavrion::testing {
namespace {

    using namespace mini_offline;
    using Emitted = shell::HeadlessRuntime::Emitted;
    using records::offline::OfflineEventState;

    class OfflineAppTest : public StoreFixture {
    protected:
        shell::Builder builder;

        OfflineAppTest()
        {
            for (auto const* label : { "mini-ball", "mini-card", "mini-panel" })
                builder.setup(create_window({ .label = label, .url = "mini/index.html" }));
        }
    };

    // The second event is sent after the lists are poisoned, so its totals all drop to zero. The
    // first carries count 2 for the two stored copies, queued 1 for the pushed request, and
    // totalBytes 38, which is the 8 plus 30 given to the stored entries.
    TEST_F(OfflineAppTest, SendsEachEventToThePanelThenTheCardWithTheTotalsOfTheMoment)
    {
        store({ stored_entry(5, Origin::Card, 1, 8), stored_entry(6, Origin::Manual, 1, 30) });
        auto const offline = open();
        (*offline->lists.lock())->queue.push_back({ 9, Origin::Favorite, false });
        builder.setup([&](shell::App& app) {
            app.states().manage(offline);
            return Result<void>();
        });
        HeadlessApp program(builder);
        ASSERT_TRUE(program.built()) << program.error();

        emit_offline_event(program.app(), 9, OfflineEventState::Downloading, Progress { 2, 7 });
        poison(offline->lists);
        emit_offline_event(program.app(), 9, OfflineEventState::Failed, std::nullopt, "无法保存离线副本");
        program.settle();

        std::string const downloading
            = R"({"lineupId":9,"state":"downloading","done":2,"total":7,"count":2,"queued":1,"totalBytes":38})";
        std::string const failed
            = R"({"lineupId":9,"state":"failed","error":"无法保存离线副本","count":0,"queued":0,"totalBytes":0})";
        EXPECT_EQ(program.runtime().emitted(),
            (std::vector<Emitted> { { "mini-panel", "mini:offline", downloading },
                { "mini-card", "mini:offline", downloading }, { "mini-panel", "mini:offline", failed },
                { "mini-card", "mini:offline", failed } }));
    }

    TEST_F(OfflineAppTest, RegistersTheStoreAndRepairsItBeforeTheSaveWorker)
    {
        store({ stored_entry(5) });
        // A partial folder left beside copy 5 must be gone once loading has repaired the store,
        // while copy 5 and the index stay.
        std::filesystem::create_directory(root / "5.partial");
        std::shared_ptr<Offline> registered;
        {
            builder.setup([&](shell::App& app) {
                load_offline_store(app, { app_folder, system() });
                registered = app.state<Offline>();
                return Result<void>();
            });
            HeadlessApp program(builder);
            ASSERT_TRUE(program.built()) << program.error();
        } // the application waits for its tasks as it goes
        ASSERT_TRUE(registered);
        EXPECT_EQ(entries_of(*registered), std::vector { stored_entry(5) });
        EXPECT_EQ(names(), (std::vector<std::string> { "5", "index.json" }));
    }

}
}
