#include "mini/mini_setup.h"

#include "common/window_labels.h"
#include "config/app_identity.h"
#include "desktop/desktop_state.h"
#include "mini/assistant_menu.h"
#include "mini/assistant_windows.h"
#include "mini/mini_runtime.h"
#include "mini/mini_state.h"
#include "mini/placement.h"
#include "mini/placement_math.h"
#include "mini/smoke_data_dir.h"
#include "platform/folders/folders.h"
#include "platform/shell/app.h"
#include "platform/shell/window_operations.h"

#include <system_error>
#include <thread>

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
        return desktop && desktop->shortcuts_ready;
    }

    template<typename Hook, typename... Arguments>
    Result<void> run_hook(Hook const& hook, Arguments&&... arguments)
    {
        if (!hook)
            return {};
        return hook(std::forward<Arguments>(arguments)...);
    }

    std::shared_ptr<Runtime> make_runtime(std::filesystem::path settings_path, LoadedSettings const& loaded, bool smoke,
        bool shortcuts_available, AssistantHooks hooks)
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
        runtime->hooks = std::move(hooks);
        return runtime;
    }

    // The ball's size is set in logical pixels, whatever its display's scale.
    Result<void> size_ball(shell::App& app, std::string_view ball_size)
    {
        auto const ball = app.runtime().geometry(mini_ball_label);
        if (!ball)
            return ball.error();
        auto const side = scaled_length<std::uint32_t>(mini_ball_size_px(ball_size), ball->scale);
        return app.runtime().resize(mini_ball_label, { side, side });
    }

    Result<void> create_windows(
        shell::App& app, records::mini::MiniSettings const& settings, std::optional<std::filesystem::path> data_folder)
    {
        if (auto created = app.runtime().create_window(ball_window_config(settings.ball_size, data_folder)); !created)
            return created;
        if (auto styled = apply_ball_window_style(app, mini_ball_label); !styled)
            return styled;
        if (auto sized = size_ball(app, settings.ball_size); !sized)
            return sized;
        if (auto created = app.runtime().create_window(panel_window_config(data_folder)); !created)
            return created;
        return apply_panel_window_style(app, mini_panel_label);
    }

    Result<void> initial_placement(shell::App& app, std::optional<records::mini::SavedPosition> const& saved)
    {
        auto const placed
            = saved ? app.runtime().move(mini_ball_label, { saved->x, saved->y }) : move_ball_to_default_position(app);
        if (!placed)
            return placed;
        return place_mini_ball(app, false);
    }

    Result<void> start_self_check(shell::App& app, AssistantHooks const& hooks, std::filesystem::path report)
    {
        if (!hooks.run_self_check)
            return {};
        try {
            std::thread([&app, check = hooks.run_self_check, report = std::move(report)] {
                check(app, report);
            }).detach();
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
        if (!snapshot_mini_state(runtime).settings.ball_visible)
            return {};
        if (auto ball = mini_window_by_label(app, mini_ball_label); !ball)
            return ball.error();
        return shell::carry_out_window(app.runtime(), mini_ball_label, shell::WindowRequest::Show);
    }

}

Result<void> setup_mini_assistant(
    shell::App& app, std::optional<std::filesystem::path> const& smoke_report, AssistantHooks hooks)
{
    bool const smoke = smoke_report.has_value();
    bool const shortcuts_available = !smoke && shortcuts_installed(app);
    auto const app_folder = folders::local_app_folder(config::identifier);
    if (!app_folder)
        return Error(std::string(no_app_folder_text));

    // The settings file (outside smoke-test mode) and then the autostart entry's state join here
    // with the assistant's settings; until then the defaults and no saved position.
    LoadedSettings const loaded;

    if (auto registered = run_hook(hooks.register_public_data, app); !registered)
        return registered;
    if (hooks.load_offline_store)
        hooks.load_offline_store(app, *app_folder, smoke);
    // The summon hotkey, parsed from the settings, joins the card's start with the hotkey grammar.
    CardStart const card { smoke, shortcuts_available, std::nullopt };
    if (auto card_loaded = run_hook(hooks.load_card_state, app, card); !card_loaded)
        return card_loaded;

    auto const runtime
        = make_runtime(*app_folder / settings_file_name, loaded, smoke, shortcuts_available, std::move(hooks));
    app.states().manage(runtime);

    std::optional<std::filesystem::path> data_folder;
    if (smoke) {
        auto folder = mini_smoke_data_dir();
        if (!folder)
            return folder.error();
        data_folder = *folder;
    }
    if (auto created = create_windows(app, loaded.saved.settings, data_folder); !created)
        return created;
    if (auto placed = initial_placement(app, loaded.saved.position); !placed)
        return placed;

    if (smoke)
        return start_self_check(app, runtime->hooks, *smoke_report);
    if (auto menu = build_menu(app, *runtime); !menu)
        return menu;
    // The summon hotkey is registered here (a failure only noted in the state) once it lands.
    return show_ball_if_visible(app, *runtime);
}

}
