/*
 * Runs the assistant's start-up and its deferred window step. The set-up loads the settings file
 * and the autostart entry, calls the hooks of the dependent modules in a fixed order, and builds
 * and manages the Runtime. It then either makes the ball and the panel at once or marks them
 * pending for open_assistant_windows. Smoke-test mode then starts the self-check; otherwise the
 * menu, the summon hotkey and the ball's visibility follow. Each step returns on its first
 * failure, and the start-up trace is marked after each phase.
 */
#include "mini/mini_setup.h"

#include "common/startup_trace.h"
#include "common/window_labels.h"
#include "desktop/desktop_state.h"
#include "mini/assistant_hooks.h"
#include "mini/assistant_menu.h"
#include "mini/assistant_windows.h"
#include "mini/autostart_access.h"
#include "mini/mini_runtime.h"
#include "mini/mini_state.h"
#include "mini/placement.h"
#include "mini/settings_file.h"
#include "mini/smoke_data_dir.h"
#include "mini/summon_hotkey.h"
#include "platform/folders/folders.h"
#include "platform/hotkeys/hotkey_text.h"
#include "platform/shell/app.h"
#include "platform/shell/app_hooks.h"
#include "platform/shell/window_operations.h"
#include "site/app_identity.h"

#include <system_error>

namespace kavrion::mini {

namespace {

    constexpr std::string_view no_app_folder_text = "the local application data folder cannot be found";

    // What the settings file and the autostart entry gave.
    struct LoadedSettings {
        records::mini::SavedData saved;
        std::optional<std::string> autostart_error;
    };

    bool shortcuts_installed(shell::App& app)
    {
        auto const desktop = app.state<DesktopState>();
        // Without a desktop state, the global shortcuts count as unavailable.
        return desktop && desktop->shortcuts_ready;
    }

    // The autostart entry says whether the client starts at sign-in; the file's value stands in
    // only when the entry cannot be read.
    LoadedSettings load_settings(shell::App& app, files::Files& files, std::filesystem::path const& path, bool smoke)
    {
        LoadedSettings loaded { .saved = load_mini_settings_file(files, path, smoke) };
        // Smoke-test mode never touches the registry, so the file's autostart value stands and no
        // error is recorded.
        if (smoke)
            return loaded;
        // A failed read is kept as text in the state instead of failing the set-up.
        if (auto autostart = read_mini_autostart(app))
            loaded.saved.settings.autostart = *autostart;
        else
            loaded.autostart_error = autostart.error().text();
        return loaded;
    }

    std::shared_ptr<Runtime> make_runtime(
        std::filesystem::path settings_path, LoadedSettings const& loaded, bool smoke, bool shortcuts_available)
    {
        auto runtime = std::make_shared<Runtime>();
        runtime->settings_path = std::move(settings_path);
        **runtime->state.lock() = {
            .settings = loaded.saved.settings,
            .autostart_error = loaded.autostart_error,
            .panel_view = std::string(home_view),
        };
        **runtime->saved_position.lock() = loaded.saved.position;
        runtime->smoke = smoke;
        runtime->shortcuts_available = shortcuts_available;
        return runtime;
    }

    Result<void> create_windows(
        shell::App& app, records::mini::MiniSettings const& settings, std::optional<std::filesystem::path> data_folder)
    {
        // The ball is created, styled and resized before the panel exists, so any failure here
        // leaves the panel uncreated.
        if (auto created = app.runtime().create_window(ball_window_config(settings.ball_size, data_folder)); !created)
            return created;
        if (auto styled = apply_ball_window_style(app, mini_ball_label); !styled)
            return styled;
        if (auto sized = resize_mini_ball(app, settings.ball_size); !sized)
            return sized;
        if (auto created = app.runtime().create_window(panel_window_config(data_folder)); !created)
            return created;
        return apply_panel_window_style(app, mini_panel_label);
    }

    Result<void> initial_placement(shell::App& app, std::optional<records::mini::SavedPosition> const& saved)
    {
        // A saved position moves the ball straight to its x and y, and without one the ball goes
        // to its default position. Either way, place_mini_ball then runs with false.
        auto const placed
            = saved ? app.runtime().move(mini_ball_label, { saved->x, saved->y }) : move_ball_to_default_position(app);
        if (!placed)
            return placed;
        return place_mini_ball(app, false);
    }

    // The ball and the panel made, styled and the ball placed, from the settings and the position
    // the set-up loaded.
    Result<void> make_windows(shell::App& app, Runtime& runtime, std::optional<std::filesystem::path> data_folder)
    {
        // The settings and the position are copied out first, so no data lock is held while the
        // windows are made.
        auto const settings = snapshot_mini_state(runtime).settings;
        auto const position = **runtime.saved_position.lock();
        if (auto created = create_windows(app, settings, std::move(data_folder)); !created)
            return created;
        startup_trace::mark(startup_trace::Phase::AssistantWindows);
        return initial_placement(app, position);
    }

    Result<void> start_self_check(shell::App& app, std::filesystem::path report)
    {
        auto const hooks = app.state<AssistantHooks>();
        // With no self-check hook registered, there is no self-check and no error.
        if (!hooks || !hooks->run_self_check)
            return {};
        try {
            // The thread gets copies of the hook and the report path and a reference to app, which
            // must outlive it. Only a system_error from spawning becomes a set-up error.
            app.tasks().spawn(
                [&app, check = hooks->run_self_check, report = std::move(report)] { check(app, report); });
        } catch (std::system_error const& error) {
            return Error("the self-check thread cannot be started: " + std::string(error.what()));
        }
        return {};
    }

    Result<void> build_menu(shell::App& app, Runtime& runtime)
    {
        auto const menu = shell::create_menu(app.runtime(), assistant_menu_items());
        if (!menu)
            return menu.error();
        **runtime.menu.lock() = *menu;
        return {};
    }

    Result<void> show_ball_if_visible(shell::App& app, Runtime& runtime)
    {
        // When ballVisible is off, nothing is looked up or shown.
        if (!snapshot_mini_state(runtime).settings.ball_visible)
            return {};
        // The label is looked up first, so a missing ball window returns its own error instead of
        // a show failure.
        if (auto ball = mini_window_by_label(app, mini_ball_label); !ball)
            return ball.error();
        return shell::carry_out_window(app.runtime(), mini_ball_label, shell::WindowRequest::Show);
    }

}

Result<void> open_assistant_windows(shell::App& app)
{
    auto const runtime = app.state<Runtime>();
    // Nothing is done when the assistant was never set up or its windows already exist. The flag
    // is cleared before the work starts, so a failure is not retried on a later call.
    if (!runtime || !runtime->windows_pending)
        return {};
    runtime->windows_pending = false;
    // What was asked of the window system before, such as showing the main window, reaches it
    // before these windows take the main thread for a while.
    app.runtime().sync_with_window_system();
    // No data folder is passed here: windows are deferred only outside smoke-test mode, which
    // always makes them at once.
    if (auto made = make_windows(app, *runtime, std::nullopt); !made)
        return made;
    return show_ball_if_visible(app, *runtime);
}

Result<void> setup_mini_assistant(
    shell::App& app, std::optional<std::filesystem::path> const& smoke_report, AssistantWindows windows)
{
    bool const smoke = smoke_report.has_value();
    // Smoke-test mode never uses the global shortcuts, whatever the desktop state says.
    bool const shortcuts_available = !smoke && shortcuts_installed(app);
    auto const app_folder = folders::local_app_folder(site::identifier);
    if (!app_folder)
        return Error(no_app_folder_text);
    auto const files = app.state<files::Files>();
    if (!files)
        return Error(settings_unavailable_text);

    using startup_trace::Phase;
    LoadedSettings const loaded = load_settings(app, *files, *app_folder / settings_file_name, smoke);
    startup_trace::mark(Phase::AssistantSettings);

    // Only the public-data hook and the card-state hook can fail the set-up; the offline store's
    // hook returns nothing.
    if (auto registered = shell::call_hook(app, &AssistantHooks::register_public_data); !registered)
        return registered;
    startup_trace::mark(Phase::PublicData);
    shell::call_hook(app, &AssistantHooks::load_offline_store, *app_folder, smoke);
    startup_trace::mark(Phase::OfflineStore);
    // A saved hotkey text that does not parse leaves the card with no summon hotkey.
    CardStart const card { smoke, shortcuts_available, hotkeys::parse_hotkey(loaded.saved.settings.hotkey) };
    if (auto card_loaded = shell::call_hook(app, &AssistantHooks::load_card_state, card); !card_loaded)
        return card_loaded;
    startup_trace::mark(Phase::CardState);

    auto const runtime = make_runtime(*app_folder / settings_file_name, loaded, smoke, shortcuts_available);
    // Menu events and commands can reach the Runtime only from here on, after every hook has run.
    app.states().manage(runtime);

    std::optional<std::filesystem::path> data_folder;
    if (smoke) {
        // Smoke-test windows use a web-view data folder of their own, and failing to get it ends
        // the set-up.
        auto folder = mini_smoke_data_dir();
        if (!folder)
            return folder.error();
        data_folder = *folder;
    }
    bool const at_once = smoke || windows == AssistantWindows::AtOnce;
    if (at_once) {
        if (auto made = make_windows(app, *runtime, data_folder); !made)
            return made;
    }

    // Smoke-test mode stops here: there is no menu and no summon hotkey, and the ball stays
    // hidden.
    if (smoke)
        return start_self_check(app, *smoke_report);
    if (auto menu = build_menu(app, *runtime); !menu)
        return menu;
    register_summon_hotkey_at_start(app);
    // When the windows are deferred, showing the ball is also left to open_assistant_windows.
    if (!at_once) {
        runtime->windows_pending = true;
        return {};
    }
    return show_ball_if_visible(app, *runtime);
}

}
