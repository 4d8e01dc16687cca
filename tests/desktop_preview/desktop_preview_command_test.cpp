// diagnostics_desktop_preview called as the main page calls it, over the machine's fakes.
#include "desktop_preview/desktop_preview_commands.h"
#include "device_diagnostics/busy_flags.h"
#include "device_diagnostics/diagnostics_stage.h"
#include "platform/drives/fake_drives.h"
#include "platform/processes/fake_processes.h"
#include "platform/registry/fake_registry.h"
#include "platform/system_info/fake_system_info.h"
#include "platform/wallpaper/desktop_background.h"

using namespace kavrion;

namespace {

// Fixture that registers only the desktop preview command table, so each call reaches
// diagnostics_desktop_preview through the same command path the main page uses.
struct DesktopPreviewCommand : kavrion::testing::DiagnosticsStage {
    DesktopPreviewCommand()
        : DiagnosticsStage(commands::CommandTable { desktop_preview::desktop_preview_commands() })
    {
    }

    void SetUp() override
    {
        // The base stage is set up first; only then are the fakes registered, each under its
        // interface type rather than the fake's own type, through the shared_ptr conversion.
        DiagnosticsStage::SetUp();
        app().states().manage(std::shared_ptr<drives::Drives>(std::make_shared<drives::FakeDrives>()));
        app().states().manage(std::shared_ptr<processes::Processes>(std::make_shared<processes::FakeProcesses>()));
        app().states().manage(std::shared_ptr<registry::Registry>(std::make_shared<registry::FakeRegistry>()));
        app().states().manage(
            std::shared_ptr<wallpaper::DesktopBackground>(std::make_shared<wallpaper::FakeDesktopBackground>()));
        app().states().manage(
            std::shared_ptr<system_info::SystemInfo>(std::make_shared<system_info::FakeSystemInfo>()));
    }
};

}

TEST_F(DesktopPreviewCommand, AnswersWithTheComputerNameAndTheWallpapersReason)
{
    // With all fakes empty there is no wallpaper setting, so the answer carries the fake machine's
    // name, the Windows source, null data and sizes, and the no-static-wallpaper reason.
    kavrion::testing::CallCase const cases[] = {
        { "no wallpaper", "main", "diagnostics_desktop_preview", "{}", true,
            R"({"deviceName":"gaming-pc","wallpaper":{"status":"unavailable","source":"windows","dataUrl":null,)"
            R"("width":null,"height":null,"reason":"当前系统没有可预览的静态壁纸"}})" },
    };
    kavrion::testing::expect_answers(program, cases);
}

TEST_F(DesktopPreviewCommand, RunsOneProbeAtATime)
{
    // The busy flag is shared global state: setting it stands for a probe already running, so this
    // call must fail with the busy text instead of starting a second probe.
    device_diagnostics::desktop_preview_busy = true;
    kavrion::testing::CallCase const cases[] = {
        { "a probe running", "main", "diagnostics_desktop_preview", "{}", false, "桌面预览仍在读取，请稍后重试" },
    };
    kavrion::testing::expect_answers(program, cases);
    // Cleared again so that later tests in the same process do not find the flag still set and
    // fail as busy.
    device_diagnostics::desktop_preview_busy = false;
}
