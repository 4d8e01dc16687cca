/*
 * Joins every module's command rows into one table, built on first use, and routes every invoke
 * request through it.
 */
#include "main/command_table.h"

#include "client_update/client_update_commands.h"
#include "cursor_skins/cursor_skins_commands.h"
#include "desktop/desktop_commands.h"
#include "desktop_preview/desktop_preview_commands.h"
#include "device_diagnostics/device_diagnostics_commands.h"
#include "embedded_workspaces/embedded_workspaces_commands.h"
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

namespace kavrion {

// The static table is built on the first call, which C++ makes thread-safe, and later calls return
// the same reference; a module whose rows are not listed here is not in the table that
// invoke_handler searches.
commands::CommandTable const& command_table()
{
    // Each module's rows, joined in this order; a module joins the table with one line here.
    static commands::CommandTable const joined {
        window_commands(),
        native_api::native_api_commands(),
        desktop_commands(),
        local_files::local_files_commands(),
        language::language_commands(),
        embedded_workspaces::embedded_workspaces_commands(),
        mini::mini_commands(),
        mini_card::mini_card_commands(),
        mini_public_data::mini_public_data_commands(),
        mini_offline::mini_offline_commands(),
        device_diagnostics::device_diagnostics_commands(),
        desktop_preview::desktop_preview_commands(),
        equipment_detection::equipment_detection_commands(),
        equipment_card::equipment_card_commands(),
        cursor_skins::cursor_skins_commands(),
        client_update::client_update_commands(),
    };
    return joined;
}

bool invoke_handler(shell::App& app, shell::InvokeRequest& request)
{
    // Returns whatever commands::handle returns for this request against the joined table, so an
    // unmatched name is left to the caller.
    return commands::handle(command_table(), app, request);
}

}
