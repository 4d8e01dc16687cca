#include "main/command_table.h"

#include "desktop/desktop_commands.h"
#include "desktop/trusted_caller.h"
#include "device_diagnostics/device_diagnostics_commands.h"
#include "device_diagnostics/frame_rows.h"
#include "embedded_workspaces/workspace_commands.h"
#include "language/language_commands.h"
#include "local_files/local_files_commands.h"
#include "main/window_commands.h"
#include "mini/mini_caller.h"
#include "mini/mini_commands.h"
#include "mini_card/mini_card_commands.h"
#include "mini_offline/mini_offline_commands.h"
#include "mini_public_data/mini_public_data_commands.h"
#include "native_api/native_api_commands.h"

#include <algorithm>
#include <array>

namespace kavrion {

namespace {

    using commands::CommandCall;
    using commands::CommandContext;
    using commands::CommandEntry;
    using commands::Runs;

    constexpr std::string_view failed_command_text = "the command failed unexpectedly";

    using device_diagnostics::DiagnosticsCommand;
    constexpr std::string_view diagnostics_name(DiagnosticsCommand command)
    {
        return device_diagnostics::frame_row(command).command;
    }

    constexpr std::array<std::string_view, 0> no_keys {};
    constexpr std::array<std::string_view, 1> window_action_keys { "action" };
    constexpr std::array<std::string_view, 1> api_request_keys { "request" };
    constexpr std::array<std::string_view, 1> set_desktop_preferences_keys { "preferences" };
    constexpr std::array<std::string_view, 1> export_tactics_draft_keys { "draft" };
    constexpr std::array<std::string_view, 1> open_external_keys { "url" };
    constexpr std::array<std::string_view, 1> set_language_keys { "locale" };
    constexpr std::array<std::string_view, 1> set_theme_keys { "theme" };
    constexpr std::array<std::string_view, 5> open_workspace_keys { "id", "path", "bounds", "theme", "entryMode" };
    constexpr std::array<std::string_view, 3> activate_workspace_keys { "id", "bounds", "theme" };
    constexpr std::array<std::string_view, 1> workspace_id_keys { "id" };
    constexpr std::array<std::string_view, 2> resize_workspace_keys { "bounds", "id" };
    constexpr std::array<std::string_view, 2> navigate_embedded_workspace_keys { "id", "path" };
    constexpr std::array<std::string_view, 1> navigate_tactics_workspace_keys { "path" };
    constexpr std::array<std::string_view, 2> workspace_action_keys { "id", "action" };
    constexpr std::array<std::string_view, 1> mini_panel_keys { "view" };
    constexpr std::array<std::string_view, 1> mini_update_settings_keys { "patch" };
    constexpr std::array<std::string_view, 1> mini_recording_keys { "recording" };
    constexpr std::array<std::string_view, 1> lineup_keys { "lineupId" };
    constexpr std::array<std::string_view, 1> fetch_public_json_keys { "path" };
    constexpr std::array<std::string_view, 3> offline_save_keys { "lineupId", "origin", "repair" };
    constexpr std::array<std::string_view, 1> offline_reconcile_keys { "published" };
    constexpr std::array<std::string_view, 2> offline_read_image_keys { "lineupId", "index" };
    constexpr std::array<std::string_view, 1> mini_card_set_size_keys { "size" };
    constexpr std::array<std::string_view, 1> mini_card_set_keys_keys { "keys" };
    constexpr std::array<std::string_view, 2> mini_card_open_keys { "lineupId", "step" };

    // Every command a page can call, one row each. A command joins when its owner is built; its
    // body and argument reader live in the owner's module.
    constexpr std::array table {
        CommandEntry { "window_action", window_action_keys, Runs::Async, "window commands", require_trusted_caller,
            read_window_action },
        CommandEntry { "api_request", api_request_keys, Runs::Async, "native API", require_trusted_caller,
            native_api::read_api_request },
        CommandEntry {
            "desktop_quit", no_keys, Runs::Sync, "desktop integration", require_trusted_caller, read_desktop_quit },
        CommandEntry { "get_desktop_preferences", no_keys, Runs::Sync, "desktop preferences", require_trusted_caller,
            read_get_desktop_preferences },
        CommandEntry { "set_desktop_preferences", set_desktop_preferences_keys, Runs::Async, "desktop preferences",
            require_trusted_caller, read_set_desktop_preferences },
        CommandEntry { "export_tactics_draft", export_tactics_draft_keys, Runs::Async, "draft export",
            require_trusted_caller, local_files::read_export_tactics_draft },
        CommandEntry { "open_external", open_external_keys, Runs::Async, "external links", require_trusted_caller,
            read_open_external },
        CommandEntry { "set_language", set_language_keys, Runs::Async, "theme and language", require_trusted_caller,
            language::read_set_language },
        CommandEntry { "set_theme", set_theme_keys, Runs::Async, "theme and language", require_trusted_caller,
            language::read_set_theme },
        CommandEntry { "open_workspace", open_workspace_keys, Runs::Async, "workspaces", require_trusted_caller,
            embedded_workspaces::read_open_workspace },
        CommandEntry { "activate_workspace", activate_workspace_keys, Runs::Async, "workspaces", require_trusted_caller,
            embedded_workspaces::read_activate_workspace },
        CommandEntry { "show_workspace", workspace_id_keys, Runs::Async, "workspaces", require_trusted_caller,
            embedded_workspaces::read_show_workspace },
        CommandEntry { "hide_workspace", workspace_id_keys, Runs::Async, "workspaces", require_trusted_caller,
            embedded_workspaces::read_hide_workspace },
        CommandEntry { "resize_workspace", resize_workspace_keys, Runs::Async, "workspaces", require_trusted_caller,
            embedded_workspaces::read_resize_workspace },
        CommandEntry { "navigate_embedded_workspace", navigate_embedded_workspace_keys, Runs::Async, "workspaces",
            require_trusted_caller, embedded_workspaces::read_navigate_embedded_workspace },
        CommandEntry { "navigate_tactics_workspace", navigate_tactics_workspace_keys, Runs::Async, "workspaces",
            require_trusted_caller, embedded_workspaces::read_navigate_tactics_workspace },
        CommandEntry { "workspace_action", workspace_action_keys, Runs::Async, "workspaces", require_trusted_caller,
            embedded_workspaces::read_workspace_action },
        CommandEntry { "get_embedded_location", workspace_id_keys, Runs::Async, "workspaces", require_trusted_caller,
            embedded_workspaces::read_get_embedded_location },
        CommandEntry { "native_status", no_keys, Runs::Sync, "workspaces", require_trusted_caller,
            embedded_workspaces::read_native_status },
        CommandEntry { "close_workspace", workspace_id_keys, Runs::Async, "workspaces", require_trusted_caller,
            embedded_workspaces::read_close_workspace },
        CommandEntry {
            "mini_get_state", no_keys, Runs::Sync, "assistant", mini::require_mini_caller, mini::read_mini_get_state },
        CommandEntry { "mini_quit", no_keys, Runs::Sync, "assistant", mini::require_mini_caller, mini::read_mini_quit },
        CommandEntry { "mini_start_drag", no_keys, Runs::Sync, "assistant", mini::require_mini_caller,
            mini::read_mini_start_drag },
        CommandEntry {
            "mini_snap_ball", no_keys, Runs::Sync, "assistant", mini::require_mini_caller, mini::read_mini_snap_ball },
        CommandEntry { "mini_open_panel", mini_panel_keys, Runs::Sync, "assistant", mini::require_mini_caller,
            mini::read_mini_open_panel },
        CommandEntry { "mini_close_panel", no_keys, Runs::Sync, "assistant", mini::require_mini_caller,
            mini::read_mini_close_panel },
        CommandEntry { "mini_toggle_panel", mini_panel_keys, Runs::Sync, "assistant", mini::require_mini_caller,
            mini::read_mini_toggle_panel },
        CommandEntry {
            "mini_show_menu", no_keys, Runs::Sync, "assistant", mini::require_mini_caller, mini::read_mini_show_menu },
        CommandEntry { "mini_open_external", open_external_keys, Runs::Sync, "assistant", mini::require_mini_caller,
            mini::read_mini_open_external },
        CommandEntry { "mini_update_settings", mini_update_settings_keys, Runs::Async, "assistant",
            mini::require_mini_caller, mini::read_mini_update_settings },
        CommandEntry { "mini_set_shortcut_recording", mini_recording_keys, Runs::Async, "assistant",
            mini::require_mini_caller, mini::read_mini_set_shortcut_recording },
        CommandEntry { "mini_card_state", no_keys, Runs::Sync, "lineup card", mini::require_mini_caller,
            mini_card::read_mini_card_state },
        CommandEntry { "mini_card_set_size", mini_card_set_size_keys, Runs::Sync, "lineup card",
            mini::require_mini_caller, mini_card::read_mini_card_set_size },
        CommandEntry { "mini_card_start_drag", no_keys, Runs::Sync, "lineup card", mini::require_mini_caller,
            mini_card::read_mini_card_start_drag },
        CommandEntry { "mini_card_set_keys", mini_card_set_keys_keys, Runs::Async, "lineup card",
            mini::require_mini_caller, mini_card::read_mini_card_set_keys },
        CommandEntry { "mini_card_close", no_keys, Runs::Async, "lineup card", mini::require_mini_caller,
            mini_card::read_mini_card_close },
        CommandEntry { "desktop_card_open", lineup_keys, Runs::Async, "lineup card", require_trusted_caller,
            mini_card::read_desktop_card_open },
        CommandEntry { "mini_card_open", mini_card_open_keys, Runs::Async, "lineup card", mini::require_mini_caller,
            mini_card::read_mini_card_open },
        CommandEntry { "fetch_public_json", fetch_public_json_keys, Runs::Async, "public lineup data",
            mini::require_mini_caller, mini_public_data::read_fetch_public_json },
        CommandEntry { "cancel_public_requests", no_keys, Runs::Sync, "public lineup data", mini::require_mini_caller,
            mini_public_data::read_cancel_public_requests },
        CommandEntry { "offline_status", no_keys, Runs::Async, "offline store", mini::require_mini_caller,
            mini_offline::read_offline_status },
        CommandEntry { "offline_save", offline_save_keys, Runs::Async, "offline store", mini::require_mini_caller,
            mini_offline::read_offline_save },
        CommandEntry { "offline_remove", lineup_keys, Runs::Async, "offline store", mini::require_mini_caller,
            mini_offline::read_offline_remove },
        CommandEntry { "offline_unfavorite", lineup_keys, Runs::Async, "offline store", mini::require_mini_caller,
            mini_offline::read_offline_unfavorite },
        CommandEntry { "offline_clear", no_keys, Runs::Async, "offline store", mini::require_mini_caller,
            mini_offline::read_offline_clear },
        CommandEntry { "offline_cancel", no_keys, Runs::Async, "offline store", mini::require_mini_caller,
            mini_offline::read_offline_cancel },
        CommandEntry { "offline_reconcile", offline_reconcile_keys, Runs::Async, "offline store",
            mini::require_mini_caller, mini_offline::read_offline_reconcile },
        CommandEntry { "offline_read_detail", lineup_keys, Runs::Async, "offline store", mini::require_mini_caller,
            mini_offline::read_offline_read_detail },
        CommandEntry { "offline_read_image", offline_read_image_keys, Runs::Async, "offline store",
            mini::require_mini_caller, mini_offline::read_offline_read_image },
        CommandEntry { diagnostics_name(DiagnosticsCommand::PowerStatus), no_keys, Runs::Async, "power plans",
            require_trusted_caller, device_diagnostics::read_diagnostics_power_status },
        CommandEntry { diagnostics_name(DiagnosticsCommand::SetBalanced), no_keys, Runs::Async, "power plans",
            require_trusted_caller, device_diagnostics::read_diagnostics_set_balanced },
        CommandEntry { diagnostics_name(DiagnosticsCommand::RestorePower), no_keys, Runs::Async, "power plans",
            require_trusted_caller, device_diagnostics::read_diagnostics_restore_power },
    };

    // Lets find_command turn most unknown names away by their length alone.
    constexpr auto name_length = [](CommandEntry const& entry) { return entry.name.size(); };
    constexpr std::size_t shortest_name = std::ranges::min(table, {}, name_length).name.size();
    constexpr std::size_t longest_name = std::ranges::max(table, {}, name_length).name.size();

    // Arguments first, then the caller check, then the body: a malformed argument is reported even
    // to a page that the check would refuse, and no body runs for a refused caller.
    void execute(CommandEntry const& entry, shell::App& app, shell::InvokeRequest const& request)
    {
        auto const& responder = request.responder;
        try {
            auto bound = entry.read(CommandCall(app, entry.name, entry.keys, request.arguments));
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

std::span<CommandEntry const> command_table() { return table; }

CommandEntry const* find_command(std::string_view name)
{
    if (name.size() < shortest_name || name.size() > longest_name)
        return nullptr;
    for (auto const& entry : table) {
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
