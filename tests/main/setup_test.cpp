/*
 * Runs install_application twice on a headless shell, once for a normal start and once in
 * smoke-test mode, after saving a login session into a temporary home. It checks which states the
 * set-up registers (the offline store's folder, the card state, the API state, the workspace
 * registry), that the offline and language hooks read the card and registry states, and that the
 * saved session token comes back on a normal start only.
 */
#include "embedded_workspaces/embedded_state.h"
#include "language/language_hooks.h"
#include "main/machine_facilities.h"
#include "main/setup.h"
#include "mini_card/card_state.h"
#include "mini_offline/offline_hooks.h"
#include "mini_offline/offline_state.h"
#include "native_api/session_loading.h"
#include "native_api/session_storage.h"
#include "native_transport/unix_time.h"
#include "platform/displays/fake_displays.h"
#include "platform/files/linux_files.h"
#include "platform/shell/app_hooks.h"
#include "support/headless_app.h"
#include "support/temporary_folder.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace kavrion {
namespace {

    using testing::HeadlessApp;

    // Outside smoke-test mode the login session is restored and the workspace registry starts empty;
    // in smoke-test mode neither state exists.
    TEST(Setup, RestoresTheRememberedLoginSessionOutsideSmokeTestMode)
    {
        // Both profile variables point into the temporary folder, so the session is written and
        // read there and not under the real user's profile.
        testing::TemporaryFolder home;
        ::setenv("LOCALAPPDATA", (home / "local").c_str(), 1);
        ::setenv("APPDATA", (home / "roaming").c_str(), 1);
        std::string const token(64, 'c');
        {
            // The record is restored from the same kind of storage the set-up reads, and the
            // session is saved with an expiry an hour from now so it is still valid when the
            // set-up loads it.
            auto record
                = native_api::restore_session_record(user_session_storage(std::make_shared<files::LinuxFiles>()), 0);
            ASSERT_TRUE(native_api::save_native_session(
                record, records::Session { token, native_transport::unix_now_secs() + 3600 }, true));
        }

        // Each pass builds a fresh builder and app, so only the session saved on disk is shared
        // between the normal start and the smoke-test pass.
        for (bool const smoke : { false, true }) {
            SCOPED_TRACE(smoke ? "smoke-test mode" : "normal start");
            shell::Builder builder;
            ScreenRect const screen { { 0, 0 }, { 1920, 1080 } };
            builder
                .manage<displays::Displays>(std::make_shared<displays::FakeDisplays>(
                    std::vector { displays::Display { screen, screen, 1, true } }))
                .manage<files::Files>(std::make_shared<files::LinuxFiles>());
            install_application(builder, { .smoke = smoke, .autostart = true });
            HeadlessApp program(builder);
            ASSERT_TRUE(program.built()) << program.error();
            auto const offline = program.app().state<mini_offline::Offline>();
            ASSERT_TRUE(offline);
            EXPECT_EQ(offline->root.has_value(), !smoke) << "the offline store has no folder in smoke-test mode";
            // The store keeps the lineup the open card shows.
            auto const card = program.app().state<mini_card::CardState>();
            ASSERT_TRUE(card);
            EXPECT_EQ(card->keep_offline_copy, !smoke);
            auto const open_card_lineup
                = [&] { return shell::call_hook(program.app(), &mini_offline::OfflineHooks::open_card_lineup); };
            // No lineup is reported while the card is closed; once the card is marked open on
            // lineup 5 the hook returns 5, in both modes.
            EXPECT_EQ(open_card_lineup(), std::nullopt);
            **card->state.lock() = { .open = true, .lineup_id = 5 };
            EXPECT_EQ(open_card_lineup(), 5U);
            auto const state = program.app().state<native_api::ApiState>();
            ASSERT_EQ(state != nullptr, !smoke);
            auto const registry = program.app().state<embedded_workspaces::EmbeddedState>();
            ASSERT_EQ(registry != nullptr, !smoke);
            if (registry) {
                // A fresh registry starts at generation 0, and the view recorded under "full-maps"
                // is what open_workspace_ids must then report.
                EXPECT_EQ((*registry->data.lock())->next_generation, 0U);
                (*registry->views.lock())->workspaces["full-maps"] = {};
            }
            // The theme and language commands reach the views the workspaces record; none without them.
            auto const open_ids = shell::call_hook(program.app(), &language::LanguageHooks::open_workspace_ids);
            ASSERT_TRUE(open_ids);
            EXPECT_EQ(*open_ids, smoke ? std::vector<std::string>() : std::vector<std::string> { "full-maps" });
            if (state) {
                auto record = state->record.lock();
                ASSERT_TRUE((*record)->session);
                EXPECT_EQ((*record)->session->token, token);
                EXPECT_EQ((*record)->pending_warning, std::nullopt);
            }
            // In smoke-test mode the assistant's self-check runs on a thread of its own and ends the
            // program: the program must outlive it.
            if (smoke)
                program.wait_for_exit();
        }
    }

}
}
