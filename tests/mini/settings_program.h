/*
 * Builds the assistant as the application does, with a desktop state holding fake global shortcuts
 * and an in-memory registry both handed to the builder, then constructs the HeadlessApp on start.
 * The builder is read by start, so anything it should hold must be set before that call.
 */
#pragma once

// The assistant set up as the application does it, with the desktop integration's fake global
// shortcuts and a registry in memory, and the settings file's folder at hand.

#include "desktop/desktop_state.h"
#include "mini/assistant_program.h"
#include "mini/settings_file.h"
#include "platform/hotkeys/fake_global_shortcuts.h"
#include "platform/hotkeys/hotkey_text.h"
#include "platform/registry/fake_registry.h"
#include "site/app_identity.h"
#include "support/file_text.h"

#include <fstream>

namespace kavrion::testing {

inline hotkeys::Shortcut shortcut(char const* text) { return *hotkeys::parse_hotkey(text); }

struct SettingsProgram {
    AssistantProgram setup;
    std::shared_ptr<DesktopState> desktop = std::make_shared<DesktopState>();
    // Points at the fake whether or not it was installed; ownership stays in desktop->shortcuts or
    // m_unused, so registered() can read it either way.
    hotkeys::FakeGlobalShortcuts* shortcuts = nullptr;
    std::shared_ptr<registry::FakeRegistry> registry = std::make_shared<registry::FakeRegistry>();
    std::unique_ptr<HeadlessApp> program;

    // with_shortcuts false: the desktop integration could not install the facility.
    explicit SettingsProgram(bool with_shortcuts = true)
    {
        auto fake = std::make_unique<hotkeys::FakeGlobalShortcuts>([](auto const&, auto) {});
        shortcuts = fake.get();
        if (with_shortcuts) {
            desktop->shortcuts = std::move(fake);
            desktop->shortcuts_ready = true;
        } else {
            m_unused = std::move(fake);
        }
        // The same shared pointers stay in these fields, so tests can read the registry's writes
        // after the app is built.
        setup.builder.manage<DesktopState>(desktop).manage<registry::Registry>(registry);
    }

    std::filesystem::path settings_file() const
    {
        return setup.home / "local" / std::string(site::identifier) / std::string(mini::settings_file_name);
    }

    void write_settings(std::string const& text) const
    {
        std::filesystem::create_directories(settings_file().parent_path());
        // Binary mode writes the text byte for byte, with no line-ending translation.
        std::ofstream(settings_file(), std::ios::binary) << text;
    }

    HeadlessApp& start()
    {
        program = std::make_unique<HeadlessApp>(setup.builder);
        return *program;
    }

    std::vector<hotkeys::Shortcut> registered() const { return shortcuts->registered; }

private:
    std::unique_ptr<hotkeys::FakeGlobalShortcuts> m_unused;
};

}
