#pragma once

// The assistant installed on the headless runtime as the application installs it: fake displays and
// browser, the main window first, the card window after the set-up, the assistant's commands. The
// hooks of the modules built on the assistant record that they ran.

#include "commands/command_table.h"
#include "mini/assistant_install.h"
#include "mini/mini_commands.h"
#include "mini/mini_runtime.h"
#include "platform/displays/fake_displays.h"
#include "platform/files/fake/fake_files.h"
#include "platform/opener/fake_url_opener.h"
#include "support/environment.h"
#include "support/headless_app.h"
#include "support/temporary_folder.h"
#include "support/windows.h"

#include <condition_variable>
#include <mutex>

namespace kavrion::testing {

inline constexpr ScreenRect full_hd { { 0, 0 }, { 1920, 1080 } };

inline displays::Display display(ScreenRect bounds, double scale = 1, bool primary = true)
{
    return { bounds, bounds, scale, primary };
}

// What the hooks saw, from any thread.
class HookLog {
public:
    void add(std::string entry)
    {
        {
            std::lock_guard lock(m_mutex);
            m_entries.push_back(std::move(entry));
        }
        m_added.notify_all();
    }
    // Waits (up to 10 s) until this many entries are in.
    std::vector<std::string> wait_for(std::size_t count) const
    {
        std::unique_lock lock(m_mutex);
        m_added.wait_for(lock, std::chrono::seconds(10), [&] { return m_entries.size() >= count; });
        return m_entries;
    }
    std::vector<std::string> entries() const
    {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_added;
    std::vector<std::string> m_entries;
};

struct AssistantProgram {
    TemporaryFolder home;
    ScopedEnvironment environment;
    std::shared_ptr<displays::FakeDisplays> displays
        = std::make_shared<displays::FakeDisplays>(std::vector { display(full_hd) });
    std::shared_ptr<opener::FakeUrlOpener> opener = std::make_shared<opener::FakeUrlOpener>();
    std::shared_ptr<files::FakeFiles> files = std::make_shared<files::FakeFiles>();
    std::shared_ptr<HookLog> hooks_ran = std::make_shared<HookLog>();
    shell::Builder builder;
    // Smoke-test mode's check, when a test runs a real one; by default its start is only recorded.
    std::function<void(shell::App&, std::filesystem::path const&)> self_check;

    explicit AssistantProgram(std::optional<std::filesystem::path> smoke_report = std::nullopt,
        mini::AssistantWindows windows = mini::AssistantWindows::AtOnce)
    {
        environment.set("LOCALAPPDATA", (home / "local").string());
        builder.manage<displays::Displays>(displays)
            .manage<opener::UrlOpener>(opener)
            .manage<files::Files>(files)
            .setup(create_window({ .label = "main", .url = "index.html", .visible = false }))
            .invoke_handler(commands::table_handler(commands::CommandTable { mini::mini_commands() }));
        mini::install(builder, hooks(), { smoke_report, windows });
        builder.setup(create_window({ .label = "mini-card", .url = "mini/index.html?window=card" }));
    }

    mini::AssistantHooks hooks()
    {
        auto log = hooks_ran;
        return {
            .register_public_data = [log](shell::App&) -> Result<void> {
                log->add("public data");
                return {};
            },
            .load_offline_store
            = [log](shell::App&, std::filesystem::path const& folder,
                  bool smoke) { log->add("offline store " + folder.filename().string() + (smoke ? " smoke" : "")); },
            .load_card_state = [log](shell::App& app, mini::CardStart const& start) -> Result<void> {
                log->add(std::string("card state") + (start.smoke ? " smoke" : "")
                    + (app.state<mini::Runtime>() ? " after the runtime" : ""));
                return {};
            },
            // The test may choose its self-check after the program is made.
            .run_self_check =
                [this, log](shell::App& app, std::filesystem::path const& report) {
                    if (self_check)
                        self_check(app, report);
                    else
                        log->add("self-check " + report.string());
                },
            .cancel_public_requests = [log](shell::App&) { log->add("cancel"); },
        };
    }
};

inline std::shared_ptr<mini::Runtime> assistant(HeadlessApp& program) { return program.app().state<mini::Runtime>(); }

inline records::mini::MiniState mini_state(HeadlessApp& program) { return **assistant(program)->state.lock(); }

}
