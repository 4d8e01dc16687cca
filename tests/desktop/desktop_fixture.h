#pragma once

// The desktop integration on the headless runtime with the fake tray and shortcuts: a hidden main
// window showing the application's page, the desktop installed with its commands, and hooks that
// record what the integration asked of the modules above it.

#include "commands/command_table.h"
#include "desktop/desktop_commands.h"
#include "desktop/desktop_install.h"
#include "desktop/desktop_state.h"
#include "desktop/main_window.h"
#include "platform/files/fake/fake_files.h"
#include "platform/hotkeys/fake_global_shortcuts.h"
#include "platform/tray/fake_tray.h"
#include "support/headless_app.h"
#include "support/temporary_folder.h"
#include "support/windows.h"

#include <fstream>
#include <memory>

namespace kavrion::testing {

class DesktopFixture {
public:
    // Set before start().
    bool shortcuts_fail = false;
    std::vector<hotkeys::Shortcut> held_elsewhere;
    tray::FakeTrayHost tray;
    std::shared_ptr<files::FakeFiles> files = std::make_shared<files::FakeFiles>();

    std::filesystem::path app_folder() const { return m_folder / "local"; }
    std::filesystem::path settings_file() const { return app_folder() / "desktop-settings.json"; }

    void write_settings(std::string const& text) const
    {
        std::filesystem::create_directories(app_folder());
        std::ofstream(settings_file(), std::ios::binary) << text;
    }

    HeadlessApp& start()
    {
        m_builder.manage<files::Files>(files)
            .setup(create_window({ .label = "main", .url = "index.html", .visible = false }))
            .on_menu_event(
                [this](shell::App&, std::string_view item) { m_calls.push_back("menu:" + std::string(item)); })
            .invoke_handler(commands::table_handler(commands::CommandTable { desktop_commands() }));
        install_desktop(m_builder, { recording_hooks(), [this](shell::App&) { return platform(); } });
        m_program = std::make_unique<HeadlessApp>(m_builder);
        return *m_program;
    }

    HeadlessApp& program() { return *m_program; }
    hotkeys::FakeGlobalShortcuts& shortcuts() { return *m_shortcuts; }
    DesktopState& desktop() { return *m_program->app().state<DesktopState>(); }
    DesktopStatus status() { return **desktop().status.lock(); }

    // What reached the hooks and the application's menu listeners, in order; read on the loop.
    std::vector<std::string> calls()
    {
        std::vector<std::string> copy;
        m_program->on_loop([&] { copy = m_calls; });
        return copy;
    }

    // A window event of "main" as the runtime would report it; true when the close was kept.
    bool report(shell::WindowEvent event)
    {
        event.label = "main";
        m_program->on_loop([&] { m_program->app().window_event(event); });
        return event.prevent_close;
    }

private:
    DesktopHooks recording_hooks()
    {
        return {
            .pause_all_workspace_media = [this](shell::App&) { m_calls.push_back("pause"); },
            .resume_workspace_media = [this](shell::App&) { m_calls.push_back("resume"); },
            .on_mini_shortcut = [this](shell::App&, hotkeys::Shortcut const&,
                                    bool pressed) { m_calls.push_back(pressed ? "mini:press" : "mini:release"); },
        };
    }

    DesktopPlatform platform()
    {
        return {
            .app_folder = app_folder(),
            .install_shortcuts
            = [this](hotkeys::ShortcutHandler handler) -> Result<std::unique_ptr<hotkeys::GlobalShortcuts>> {
                if (shortcuts_fail)
                    return Error("no X display");
                auto shortcuts = std::make_unique<hotkeys::FakeGlobalShortcuts>(std::move(handler));
                shortcuts->held_elsewhere = held_elsewhere;
                m_shortcuts = shortcuts.get();
                return std::unique_ptr<hotkeys::GlobalShortcuts>(std::move(shortcuts));
            },
            .create_tray = tray.factory(),
        };
    }

    TemporaryFolder m_folder;
    shell::Builder m_builder;
    std::unique_ptr<HeadlessApp> m_program;
    hotkeys::FakeGlobalShortcuts* m_shortcuts = nullptr;
    std::vector<std::string> m_calls; // main thread
};

}
