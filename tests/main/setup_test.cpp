#include "main/setup.h"
#include "mini_offline/offline_state.h"
#include "native_api/session_loading.h"
#include "native_api/session_storage.h"
#include "native_transport/unix_time.h"
#include "support/headless_app.h"
#include "support/temporary_folder.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace kavrion {
namespace {

    using testing::HeadlessApp;

    TEST(Setup, RestoresTheRememberedLoginSessionOutsideSmokeTestMode)
    {
        testing::TemporaryFolder home;
        ::setenv("LOCALAPPDATA", (home / "local").c_str(), 1);
        ::setenv("APPDATA", (home / "roaming").c_str(), 1);
        std::string const token(64, 'c');
        {
            auto record = native_api::restore_session_record(native_api::user_session_storage(), 0);
            ASSERT_TRUE(native_api::save_native_session(
                record, records::Session { token, native_transport::unix_now_secs() + 3600 }, true));
        }

        for (bool const smoke : { false, true }) {
            SCOPED_TRACE(smoke ? "smoke-test mode" : "normal start");
            shell::Builder builder;
            builder.setup(
                [smoke](shell::App& app) { return setup_application(app, { .smoke = smoke, .autostart = true }); });
            HeadlessApp program(builder);
            ASSERT_TRUE(program.built()) << program.error();
            auto const offline = program.app().state<mini_offline::Offline>();
            ASSERT_TRUE(offline);
            EXPECT_EQ(offline->root.has_value(), !smoke) << "the offline store has no folder in smoke-test mode";
            auto const state = program.app().state<native_api::ApiState>();
            ASSERT_EQ(state != nullptr, !smoke);
            if (state) {
                auto record = state->record.lock();
                ASSERT_TRUE((*record)->session);
                EXPECT_EQ((*record)->session->token, token);
                EXPECT_EQ((*record)->pending_warning, std::nullopt);
            }
        }
    }

}
}
