#pragma once

// The lineup card in an application on the headless runtime: the main window and the assistant's
// ball and panel showing their pages, fake displays and global shortcuts, the offline store without
// its save worker (requests stay queued), the assistant's state for the summon hotkey, the card
// state loaded from the local data folder, and the card installed with its commands.

#include "commands/command_table.h"
#include "desktop/desktop_state.h"
#include "mini/mini_runtime.h"
#include "mini_card/card_file.h"
#include "mini_card/card_install.h"
#include "mini_card/card_keys.h"
#include "mini_card/card_window.h"
#include "mini_card/mini_card_commands.h"
#include "mini_offline/offline_loading.h"
#include "platform/displays/fake_displays.h"
#include "platform/files/linux_files.h"
#include "platform/hotkeys/fake_global_shortcuts.h"
#include "platform/hotkeys/hotkey_text.h"
#include "records/json_value.h"
#include "site/app_identity.h"
#include "support/environment.h"
#include "support/file_text.h"
#include "support/headless_app.h"
#include "support/temporary_folder.h"
#include "support/windows.h"

namespace kavrion::testing {

inline hotkeys::Shortcut key(char const* text) { return *hotkeys::parse_hotkey(text); }

struct CardOptions {
    bool smoke = false;
    bool shortcuts = true; // the desktop integration installed the facility
    bool store_folder = true; // the offline store has its folder
    char const* summon = "Alt+Z";
};

class CardProgram {
public:
    TemporaryFolder home;
    std::shared_ptr<displays::FakeDisplays> displays = std::make_shared<displays::FakeDisplays>(
        std::vector { displays::Display { { { 0, 0 }, { 1920, 1080 } }, { { 0, 0 }, { 1920, 1040 } }, 1, true } });
    hotkeys::FakeGlobalShortcuts* shortcuts = nullptr;
    std::vector<hotkeys::Shortcut> passed_on; // shortcut events the card did not take
    std::unique_ptr<HeadlessApp> program;

    explicit CardProgram(CardOptions options = {})
    {
        m_environment.set("LOCALAPPDATA", (home / "local").string());
        auto desktop = std::make_shared<DesktopState>();
        auto facility = std::make_unique<hotkeys::FakeGlobalShortcuts>(
            [this](hotkeys::Shortcut const& shortcut, hotkeys::KeyState state) {
                if (!mini_card::on_card_shortcut(app(), shortcut, state == hotkeys::KeyState::Pressed))
                    passed_on.push_back(shortcut);
            });
        shortcuts = facility.get();
        desktop->shortcuts = std::move(facility);
        desktop->shortcuts_ready = options.shortcuts;

        auto assistant = std::make_shared<mini::Runtime>();
        (*assistant->state.lock())->settings.hotkey = options.summon;
        auto const folder = options.store_folder ? std::optional(home / "local") : std::nullopt;

        auto const files = std::make_shared<files::LinuxFiles>();
        m_builder.manage<displays::Displays>(displays)
            .manage(desktop)
            .manage(assistant)
            .manage<files::Files>(files)
            .manage(mini_offline::open_offline_store({ folder, { .files = files } }))
            .setup(create_window({ .label = "main", .url = "index.html", .visible = false }))
            .setup(create_window({ .label = "mini-ball", .url = "mini/index.html?window=ball" }))
            .setup(create_window({ .label = "mini-panel", .url = "mini/index.html?window=panel" }))
            .setup([options](shell::App& app) {
                return mini_card::load_mini_card_settings(
                    app, { options.smoke, options.shortcuts && !options.smoke, hotkeys::parse_hotkey(options.summon) });
            })
            .invoke_handler(commands::table_handler(commands::CommandTable { mini_card::mini_card_commands() }));
        mini_card::install(m_builder);
    }

    std::filesystem::path card_file() const
    {
        return home / "local" / std::string(site::identifier) / std::string(mini_card::card_file_name);
    }

    HeadlessApp& start()
    {
        program = std::make_unique<HeadlessApp>(m_builder);
        return *program;
    }

    shell::App& app() { return program->app(); }
    shell::HeadlessRuntime& runtime() { return program->runtime(); }
    mini_card::CardState& card() { return *app().state<mini_card::CardState>(); }

    // "<resolved or refused>: <text>".
    std::string call(char const* window, char const* command, std::string const& arguments = "{}")
    {
        auto const reply = program->call(window, command, arguments);
        return std::string(reply.resolved ? "" : "refused: ") + reply.text;
    }

    std::string open(std::uint32_t lineup, char const* window = "mini-panel")
    {
        auto const arguments = R"({"lineupId":)" + std::to_string(lineup) + "}";
        return call(window, window == std::string("main") ? "desktop_card_open" : "mini_card_open", arguments);
    }

    // A press or release as the facility delivers it, on the main thread.
    void key_event(char const* text, bool pressed)
    {
        program->on_loop([&] { pressed ? shortcuts->press(key(text)) : shortcuts->release(key(text)); });
    }

    // The payloads of one event sent to one window so far, after the posted work has run.
    std::vector<std::string> sent(char const* window, std::string_view event)
    {
        program->settle();
        std::vector<std::string> found;
        for (auto const& emitted : runtime().emitted()) {
            if (emitted.window_label == window && emitted.event == event)
                found.push_back(emitted.payload);
        }
        return found;
    }

    bool card_visible() { return runtime().window("mini-card").value_or(shell::HeadlessRuntime::Window {}).visible; }

private:
    ScopedEnvironment m_environment;
    shell::Builder m_builder;
};

// One member of a snapshot's JSON text.
inline records::JsonValue member(std::string const& snapshot, char const* name)
{
    return records::parse_json_value(snapshot).value()[name];
}

}
