#pragma once

// The store registered in an application on the headless runtime, with the assistant's three
// windows and the main window showing their pages, its hooks and commands. No save worker runs,
// so requests stay in the queue.

#include "commands/command_table.h"
#include "mini_offline/mini_offline_commands.h"
#include "mini_offline/offline_install.h"
#include "mini_offline/offline_state.h"
#include "mini_offline/store_fixture.h"
#include "records/json_value.h"
#include "support/headless_app.h"
#include "support/windows.h"

#include <memory>
#include <string>
#include <vector>

namespace kavrion::testing {

class OfflineAppFixture : public StoreFixture {
protected:
    std::shared_ptr<mini_offline::Offline> offline;
    std::unique_ptr<HeadlessApp> program;
    std::optional<std::uint32_t> card_lineup; // the lineup the open card shows

    // Opens the store on what the test stored, gives it the waiting requests and starts the program.
    void start(std::vector<mini_offline::SaveRequest> const& queue = {}, bool with_folder = true)
    {
        program.reset();
        offline
            = mini_offline::open_offline_store({ with_folder ? std::optional(app_folder) : std::nullopt, system() });
        files->forget_calls();
        (*offline->lists.lock())->queue.assign(queue.begin(), queue.end());
        shell::Builder builder;
        builder.setup(create_window({ .label = "main", .url = "index.html", .visible = false }));
        for (auto const* label : { "mini-ball", "mini-panel", "mini-card" })
            builder.setup(create_window({ .label = label, .url = "mini/index.html" }));
        builder.manage(offline).invoke_handler(
            commands::table_handler(commands::CommandTable { mini_offline::mini_offline_commands() }));
        mini_offline::install(builder, { .open_card_lineup = [this](shell::App&) { return card_lineup; } });
        program = std::make_unique<HeadlessApp>(builder);
        ASSERT_TRUE(program->built()) << program->error();
    }

    shell::App& app() { return program->app(); }

    std::vector<mini_offline::SaveRequest> queue()
    {
        auto lists = offline->lists.lock();
        return { (*lists)->queue.begin(), (*lists)->queue.end() };
    }

    // The "mini:offline" events sent to the panel so far, as "<state> <lineupId>".
    std::vector<std::string> events()
    {
        program->settle();
        return panel_events();
    }

    // The same without waiting for work still posted to the main thread.
    std::vector<std::string> panel_events()
    {
        std::vector<std::string> found;
        for (auto const& sent : program->runtime().emitted()) {
            if (sent.window_label != "mini-panel" || sent.event != "mini:offline")
                continue;
            auto const payload = records::parse_json_value(sent.payload).value();
            found.push_back(
                payload["state"].get<std::string>() + " " + std::to_string(payload["lineupId"].get<std::uint32_t>()));
        }
        return found;
    }
};

}
