#include "main/setup.h"

#include "common/startup_trace.h"
#include "common/window_labels.h"
#include "desktop/app_pages.h"
#include "desktop/desktop_install.h"
#include "desktop/reveal.h"
#include "device_diagnostics/diagnostics_install.h"
#include "embedded_workspaces/workspaces_install.h"
#include "language/language_install.h"
#include "main/machine_facilities.h"
#include "main/module_hooks.h"
#include "main/startup_failure.h"
#include "mini/assistant_install.h"
#include "mini/smoke_data_dir.h"
#include "mini_card/card_install.h"
#include "mini_offline/offline_install.h"
#include "native_api/session_install.h"
#include "platform/files/files.h"
#include "platform/shell/app.h"
#include "site/app_identity.h"

#include <chrono>
#include <system_error>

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
            app.tasks().spawn([&app] {
                if (!app.tasks().stopping().wait_for(assistant_windows_fallback))
                    open_assistant_windows_soon(app);
            });
        } catch (std::system_error const& error) {
            return Error("the assistant's windows cannot be scheduled: " + std::string(error.what()));
        }
        return {};
    }

    // A launch that shows the main window first makes the assistant's windows once its page is
    // ready; a hidden one shows the ball first.
    bool shows_main_window_first(SetupInputs const& inputs) { return !inputs.smoke && !inputs.autostart; }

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

namespace {

    using startup_trace::Phase;

    // In smoke-test mode the main window keeps its web-view data where the assistant's windows do.
    Result<void> open_main_window(shell::App& app, SetupInputs const& inputs)
    {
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
        if (!shows_main_window_first(inputs))
            return {};
        start_delayed_reveal(app);
        return open_assistant_windows_at_the_latest(app);
    }

    void mark_after(shell::Builder& builder, Phase phase)
    {
        builder.setup([phase](shell::App&) {
            startup_trace::mark(phase);
            return Result<void>();
        });
    }

    // The user's emulated registry and the desktop's pointer theme, each where the user has a home.
    void manage_user_facilities(shell::Builder& builder)
    {
        builder.setup([](shell::App& app) {
            manage_user_registry(app);
            manage_pointer_theme(app);
            return Result<void>();
        });
    }

}

// Set-up steps run in this order: the main window; outside smoke-test mode the user's registry and
// pointer theme, the desktop integration (tray, preferences, quick-open shortcut), the stored login
// session, the power plans and the diagnostics' state; last, in every mode, the assistant's set-up.
// Window events reach the modules in the order they are installed: the fullscreen training
// presentation (a close ends it before the window is hidden or the program quits), the main
// window's close-to-tray and media pausing, the lineup card, the assistant's ball and panel.
void install_application(shell::Builder& builder, SetupInputs inputs)
{
    bool const smoke = inputs.smoke;
    builder.setup([inputs](shell::App& app) { return open_main_window(app, inputs); });
    embedded_workspaces::install(
        builder, smoke ? embedded_workspaces::Registry::Absent : embedded_workspaces::Registry::Empty);
    mini_offline::install(builder, offline_hooks());
    if (!smoke)
        manage_user_facilities(builder);
    install_desktop(builder, { .hooks = desktop_hooks(), .platform = smoke ? nullptr : desktop_platform });
    language::install(builder, language_hooks());
    if (!smoke) {
        mark_after(builder, Phase::DesktopIntegration);
        native_api::install(builder, session_hooks(), [](shell::App& app) {
            return native_api::ApiStateSetup { .storage = user_session_storage(app.state<files::Files>()) };
        });
        mark_after(builder, Phase::Session);
        device_diagnostics::install(builder, make_power_plans);
    }
    mini_card::install(builder);
    std::optional<std::filesystem::path> smoke_report;
    if (smoke)
        smoke_report = inputs.smoke_report.value_or(std::string());
    mini::install(builder, assistant_hooks(),
        { smoke_report,
            shows_main_window_first(inputs) ? mini::AssistantWindows::AfterMainPage : mini::AssistantWindows::AtOnce });
    mark_after(builder, Phase::SetupDone);
}

}
