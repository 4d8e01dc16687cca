#include "main/command_table.h"

#include "client_update/client_update_commands.h"
#include "cursor_skins/cursor_skins_commands.h"
#include "desktop/desktop_commands.h"
#include "desktop_preview/desktop_preview_commands.h"
#include "device_diagnostics/device_diagnostics_commands.h"
#include "embedded_workspaces/workspace_commands.h"
#include "equipment_card/equipment_card_commands.h"
#include "equipment_detection/equipment_detection_commands.h"
#include "language/language_commands.h"
#include "local_files/local_files_commands.h"
#include "main/window_commands.h"
#include "mini/mini_commands.h"
#include "mini_card/mini_card_commands.h"
#include "mini_offline/mini_offline_commands.h"
#include "mini_public_data/mini_public_data_commands.h"
#include "native_api/native_api_commands.h"

#include <algorithm>
#include <span>
#include <vector>

namespace kavrion {

namespace {

    using commands::CommandCall;
    using commands::CommandContext;
    using commands::CommandEntry;
    using commands::Runs;

    constexpr std::string_view failed_command_text = "the command failed unexpectedly";

    using ModuleRows = std::span<CommandEntry const> (*)();

    // Each module's rows, joined in this order; a module joins the table with one line here.
    constexpr ModuleRows module_rows[] = {
        window_commands,
        native_api::native_api_commands,
        desktop_commands,
        local_files::local_files_commands,
        language::language_commands,
        embedded_workspaces::workspace_commands,
        mini::mini_commands,
        mini_card::mini_card_commands,
        mini_public_data::mini_public_data_commands,
        mini_offline::mini_offline_commands,
        device_diagnostics::device_diagnostics_commands,
        desktop_preview::desktop_preview_commands,
        equipment_detection::equipment_detection_commands,
        equipment_card::equipment_card_commands,
        cursor_skins::cursor_skins_commands,
        client_update::client_update_commands,
    };

    struct Table {
        std::vector<CommandEntry> entries;
        // Let find_command turn most unknown names away by their length alone.
        std::size_t shortest_name = 0;
        std::size_t longest_name = 0;
    };

    Table join_rows()
    {
        Table table;
        for (auto const module : module_rows) {
            auto const rows = module();
            table.entries.insert(table.entries.end(), rows.begin(), rows.end());
        }
        constexpr auto name_length = [](CommandEntry const& entry) { return entry.name.size(); };
        table.shortest_name = std::ranges::min(table.entries, {}, name_length).name.size();
        table.longest_name = std::ranges::max(table.entries, {}, name_length).name.size();
        return table;
    }

    Table const& table()
    {
        static Table const joined = join_rows();
        return joined;
    }

    // Arguments first, then the caller check, then the body: a malformed argument is reported even
    // to a page that the check would refuse, and no body runs for a refused caller.
    void execute(CommandEntry const& entry, shell::App& app, shell::InvokeRequest const& request)
    {
        auto const& responder = request.responder;
        try {
            auto const& binding = entry.binding;
            auto bound = binding.read(CommandCall(app, entry.name, binding.parameters(), request.arguments));
            if (!bound) {
                responder.reject(bound.error().text());
                return;
            }
            if (auto allowed = entry.caller(app, request.origin); !allowed) {
                responder.reject(allowed.error().text());
                return;
            }
            auto reply = (*bound)(CommandContext { app, request.origin });
            if (reply)
                responder.resolve(std::move(reply->text), reply->form);
            else
                responder.reject(reply.error().text());
        } catch (...) {
            responder.reject(std::string(failed_command_text));
        }
    }

}

std::span<CommandEntry const> command_table() { return table().entries; }

CommandEntry const* find_command(std::string_view name)
{
    auto const& joined = table();
    if (name.size() < joined.shortest_name || name.size() > joined.longest_name)
        return nullptr;
    for (auto const& entry : joined.entries) {
        if (entry.name.size() == name.size() && entry.name == name)
            return &entry;
    }
    return nullptr;
}

void dispatch(CommandEntry const& entry, shell::App& app, shell::InvokeRequest& request)
{
    if (entry.runs == Runs::Sync) {
        execute(entry, app, request);
        return;
    }
    app.tasks().spawn([&entry, &app, request = std::move(request)] { execute(entry, app, request); });
}

bool invoke_handler(shell::App& app, shell::InvokeRequest& request)
{
    CommandEntry const* entry = find_command(request.command);
    if (!entry)
        return false;
    dispatch(*entry, app, request);
    return true;
}

}
