/*
 * Tests client_update_install with a fake launcher that is placed in the shared environment before
 * the app is built. Tests put the state straight into checked or ready through the setters,
 * without a service, and then ask for the install. A started installer ends the client, so those
 * tests wait for the exit code instead of a reply. Failed and broken launches are read from the
 * reply's stage, failed action and error code.
 */
#include "client_update/update_setters.h"
#include "platform/update_launcher/fake_update_launcher.h"
#include "update_app.h"

namespace kavrion::client_update {
namespace {

    using update_launcher::FakeUpdateLauncher;
    using Outcome = FakeUpdateLauncher::Outcome;

    std::vector<std::uint8_t> const package { 0x7f, 'E', 'L', 'F', 1, 2, 3 };

    class InstallTest : public testing::UpdateAppTest {
    protected:
        std::shared_ptr<FakeUpdateLauncher> launcher = std::make_shared<FakeUpdateLauncher>();

        void SetUp() override
        {
            // The launcher is assigned before the base SetUp builds the app and installs the
            // plugin.
            environment->launcher = launcher;
            UpdateAppTest::SetUp();
        }

        void offer()
        {
            ASSERT_TRUE(update_state_set_checked(app(), *state,
                updater::UpdateOffer { .version = "0.8.0", .url = "https://app.kavrion.example/k", .signature = "s" }));
        }

        void hold_package()
        {
            offer();
            ASSERT_TRUE(update_state_set_ready(app(), *state, package));
        }

        // Asks for the install; its reply may be lost with the event loop that ends, so only the exit
        // code is awaited.
        int install_until_exit()
        {
            // The raw command envelope goes to the main window, and the call's result is
            // discarded.
            static_cast<void>(
                program->runtime().call({ "main", "main" }, R"({"cmd":"client_update_install","args":{}})"));
            return program->wait_for_exit();
        }

        // The stage, failed action and error code the install replied with.
        std::string outcome()
        {
            auto const reply = reply_json(call("client_update_install"));
            // dump prints JSON, so strings keep their quotes and a missing value prints as null,
            // as in ready null null.
            return reply["stage"].get<std::string>() + " " + reply["failedAction"].dump() + " "
                + reply["errorCode"].dump();
        }
    };

    TEST_F(InstallTest, AStartedInstallerEndsTheClientWithCodeZero)
    {
        hold_package();
        EXPECT_EQ(install_until_exit(), 0);
        // The launcher received exactly the held bytes, once.
        EXPECT_EQ(launcher->packages(), std::vector<std::vector<std::uint8_t>> { package });
        auto data = state->data.lock();
        EXPECT_EQ((*data)->snapshot.stage, "installing");
        // After a started launch the stage stays at installing and the package is no longer held.
        EXPECT_FALSE((*data)->package);
    }

    TEST_F(InstallTest, AFailedLaunchPutsThePackageBackForAnotherTry)
    {
        hold_package();
        launcher->answer(Outcome::Fails);
        EXPECT_EQ(outcome(), R"(error "install" "install_failed")");
        // A failed launch puts the same bytes back, so a later install can use them.
        EXPECT_EQ((*state->data.lock())->package, package);
        auto const sent = events();
        ASSERT_EQ(sent.size(), 5u); // checked, ready, installing, restored, error
        EXPECT_EQ(sent[2]["stage"], "installing");
        // Both the installing event and the restore event report installing; the error event comes
        // after them.
        EXPECT_EQ(sent[3]["stage"], "installing");

        launcher->answer(Outcome::Started);
        EXPECT_EQ(install_until_exit(), 0);
        // The second install launches the same bytes again, so the launcher has now seen them
        // twice.
        EXPECT_EQ(launcher->packages(), (std::vector<std::vector<std::uint8_t>> { package, package }));
    }

    TEST_F(InstallTest, ABrokenLaunchTaskLosesThePackage)
    {
        hold_package();
        launcher->answer(Outcome::Throws);
        // A launch task that throws drops the package and names download as the failed action, so
        // the next install asks for a new download.
        EXPECT_EQ(outcome(), R"(error "download" "install_failed")");
        EXPECT_FALSE((*state->data.lock())->package);
        auto const again = call("client_update_install");
        EXPECT_FALSE(again.resolved);
        EXPECT_EQ(again.text, "update_download_required");
    }

    TEST_F(InstallTest, NeedsACheckAndThenAPackage)
    {
        auto const before_check = call("client_update_install");
        EXPECT_FALSE(before_check.resolved);
        EXPECT_EQ(before_check.text, "update_check_required");
        offer();
        auto const before_download = call("client_update_install");
        EXPECT_FALSE(before_download.resolved);
        EXPECT_EQ(before_download.text, "update_download_required");
        // The only event comes from set_checked; the rejected installs emit nothing.
        EXPECT_EQ(events().size(), 1u);
        EXPECT_TRUE(launcher->packages().empty());
    }

    TEST_F(InstallTest, ABusyGateAnswersWithTheSnapshot)
    {
        hold_package();
        auto const held = state->gate.try_lock();
        ASSERT_TRUE(held);
        // With the gate held, the command reports the ready snapshot with no failed action or
        // error, and nothing is launched.
        EXPECT_EQ(outcome(), "ready null null");
        EXPECT_TRUE(launcher->packages().empty());
    }

}
}
