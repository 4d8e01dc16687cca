#include "main/setup.h"

#include "common/startup_trace.h"
#include "common/window_labels.h"
#include "desktop/app_pages.h"
#include "desktop/desktop_integration.h"
#include "desktop/reveal.h"
#include "device_diagnostics/diagnostics_state.h"
#include "embedded_workspaces/embedded_state.h"
#include "embedded_workspaces/training_window_state.h"
#include "main/desktop_platform.h"
#include "main/module_hooks.h"
#include "main/startup_failure.h"
#include "mini/mini_setup.h"
#include "mini/smoke_data_dir.h"
#include "native_api/session_loading.h"
#include "platform/shell/app.h"
#include "site/app_identity.h"

#include <chrono>
#include <system_error>
#include <thread>

namespace kavrion {

namespace {

    constexpr std::string_view main_page = "index.html";
    constexpr std::string_view smoke_page = "mini/native-smoke.html";
    constexpr shell::LogicalSize main_window_size { 1440, 940 };
    constexpr shell::LogicalSize main_window_min_size { 980, 700 };
    constexpr shell::Rgb main_window_background { 0x0F, 0x10, 0x13 };
    // The assistant's windows come after the main page's "ready"; should the page never report it,
    // they come this long after the set-up all the same, later than the main window's own reveal so
    // that a page that is only slow still loads first.
    constexpr std::chrono::seconds assistant_windows_fallback { 5 };

    Result<void> open_assistant_windows_at_the_latest(shell::App& app)
    {
        try {
            std::thread([&app] {
                std::this_thread::sleep_for(assistant_windows_fallback);
                open_assistant_windows_soon(app);
            }).detach();
        } catch (std::system_error const& error) {
            return Error("the assistant's windows cannot be scheduled: " + std::string(error.what()));
        }
        return {};
    }

}

shell::WindowConfig main_window_config(bool smoke)
{
    return {
        .label = std::string(main_window_label),
        .url = std::string(smoke ? smoke_page : main_page),
        .title = std::string(site::product_name),
        .inner_size = main_window_size,
        .min_inner_size = main_window_min_size,
        .resizable = true,
        .decorations = false, // the page draws its own title area and drives moving and resizing
        .visible = false,
        .centered = true,
        .background = main_window_background,
        .allow_navigation = allow_main_window_navigation,
    };
}

void open_assistant_windows_soon(shell::App& app)
{
    app.runtime().post([&app] {
        if (auto opened = mini::open_assistant_windows(app); !opened)
            end_failed_start(opened.error().text());
    });
}

// In smoke-test mode the main window keeps its web-view data where the assistant's windows do.
Result<void> setup_application(shell::App& app, SetupInputs inputs)
{
    using startup_trace::Phase;
    startup_trace::mark(Phase::SetupBegun);
    auto config = main_window_config(inputs.smoke);
    if (inputs.smoke) {
        auto folder = mini::mini_smoke_data_dir();
        if (!folder)
            return folder.error();
        config.data_folder = *folder;
    }
    if (auto created = app.runtime().create_window(config); !created)
        return created;
    // A launch that shows the main window first makes the assistant's windows once its page is
    // ready; a hidden one shows the ball first.
    bool const main_window_first = !inputs.smoke && !inputs.autostart;
    if (main_window_first) {
        start_delayed_reveal(app);
        if (auto scheduled = open_assistant_windows_at_the_latest(app); !scheduled)
            return scheduled;
    }

    // Registered in this order: the training presentation's state and the modules' hooks in every
    // mode; outside smoke-test mode the user's registry and pointer theme, the desktop integration
    // (tray, preferences, quick-open shortcut), the stored login session, the embedded workspaces'
    // state, and the diagnostics' state with the power plans they switch; last, in every mode, the
    // assistant's set-up, whose outcome is the outcome of the whole step.
    app.states().manage(std::make_shared<embedded_workspaces::TrainingWindowState>());
    manage_module_hooks(app);
    if (!inputs.smoke) {
        manage_user_registry(app);
        manage_pointer_theme(app);
        setup_desktop_integration(app, desktop_platform(app));
        startup_trace::mark(Phase::DesktopIntegration);
        native_api::load_api_state(app, { .storage = native_api::user_session_storage() });
        startup_trace::mark(Phase::Session);
        app.states().manage(std::make_shared<embedded_workspaces::EmbeddedState>());
        manage_power_plans(app);
        app.states().manage(std::make_shared<device_diagnostics::DiagnosticsState>());
    }
    std::optional<std::filesystem::path> smoke_report;
    if (inputs.smoke)
        smoke_report = inputs.smoke_report.value_or(std::string());
    auto assistant = mini::setup_mini_assistant(
        app, smoke_report, main_window_first ? mini::AssistantWindows::AfterMainPage : mini::AssistantWindows::AtOnce);
    startup_trace::mark(Phase::SetupDone);
    return assistant;
}

}
