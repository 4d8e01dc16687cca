/*
 * Implements the main page's workspace commands and the table that binds them to command names.
 * Each public function first checks what it can without locks, such as the id's label, the theme
 * and the fitted bounds. It then does its work inside with_login_and_workspace_lock, or, for
 * hiding, under ClientState's command lock alone. The run_ wrappers pass a command's parsed
 * arguments and states to these functions and turn the results into replies, and the rows table
 * gives each command its name, run mode, caller check and argument names.
 */
#include "embedded_workspaces/embedded_workspaces_commands.h"

#include "commands/command_reply.h"
#include "commands/trusted_caller.h"
#include "desktop/client_state.h"
#include "embedded_workspaces/link_policy.h"
#include "embedded_workspaces/open_views.h"
#include "embedded_workspaces/workspace_actions.h"
#include "embedded_workspaces/workspace_bounds.h"
#include "embedded_workspaces/workspace_location.h"
#include "embedded_workspaces/workspace_locks.h"
#include "embedded_workspaces/workspace_navigation.h"
#include "embedded_workspaces/workspace_opening.h"
#include "embedded_workspaces/workspace_teardown.h"
#include "embedded_workspaces/workspace_views.h"
#include "language/ui_choices.h"
#include "native_api/api_state.h"
#include "platform/shell/app.h"
#include "platform/shell/child_views.h"
#include "site/view_labels.h"
#include "site/workspace_ids.h"

#include <memory>

namespace kavrion::embedded_workspaces {

namespace {

    // The active workspace id; none when there is none or the lock is poisoned.
    std::optional<std::string> active_workspace(shell::App& app)
    {
        // The view lock is held only while the id is copied; the returned optional carries no
        // lock.
        auto views = lock_workspace_views(app);
        if (!views)
            return std::nullopt;
        return (*views)->active_workspace;
    }

}

Result<void> activate_workspace(shell::App& app, native_api::ApiState& api, ClientState& client, std::string const& id,
    records::Bounds const& bounds, std::string const& theme)
{
    // An id without a view label is rejected before the theme or the bounds are looked at.
    if (auto const label = site::workspace_label(id); !label)
        return label.error();
    if (!language::is_ui_theme(theme))
        return Error(language::invalid_theme_text);
    // The bounds are fitted before the lock is taken, so a bad rectangle fails without waiting on
    // other commands.
    auto const fitted = fit_workspace_bounds(app, bounds);
    if (!fitted)
        return fitted.error();
    return with_login_and_workspace_lock(
        app, api, client, [&] { return show_workspace_view(app, id, *fitted, theme); });
}

Result<void> show_workspace(
    shell::App& app, native_api::ApiState& api, ClientState& client, std::optional<std::string> const& id)
{
    return with_login_and_workspace_lock(app, api, client, [&]() -> Result<void> {
        // The theme comes from the stored client settings, since this command takes none of its
        // own.
        auto const settings = read_client_status(client);
        if (!settings)
            return settings.error();
        std::string target;
        {
            // The enclosing braces release the views lock before show_workspace_view runs, so it
            // is not held while the view is shown.
            auto views = lock_workspace_views(app);
            if (!views)
                return views.error();
            // With no id and no active workspace there is nothing to show, and that counts as
            // success.
            if (!id && !(*views)->active_workspace)
                return {};
            auto resolved = resolve_workspace_label(**views, id);
            if (!resolved)
                return resolved.error();
            target = std::move(*resolved);
        }
        return show_workspace_view(app, target, std::nullopt, settings->theme);
    });
}

Result<void> hide_workspace(shell::App& app, ClientState& client, std::optional<std::string> const& id)
{
    // Hiding takes only the command lock and skips with_login_and_workspace_lock.
    auto const workspace = client.command_lock.lock();
    if (id) {
        if (auto const label = site::workspace_label(*id); !label)
            return label.error();
        auto views = lock_workspace_views(app);
        if (!views)
            return views.error();
        // An id that is not the active workspace leaves every view as it is.
        if ((*views)->active_workspace != *id)
            return {};
    }
    // With no view excluded, every workspace view is hidden.
    return hide_other_workspace_views(app, std::nullopt);
}

Result<void> resize_workspace(shell::App& app, native_api::ApiState& api, ClientState& client,
    records::Bounds const& bounds, std::optional<std::string> const& id)
{
    auto const fitted = fit_workspace_bounds(app, bounds);
    if (!fitted)
        return fitted.error();
    return with_login_and_workspace_lock(app, api, client, [&]() -> Result<void> {
        // The active id is read under the views lock, which active_workspace takes and releases
        // itself.
        auto const target = id ? id : active_workspace(app);
        if (!target)
            return {};
        auto const label = site::workspace_label(*target);
        if (!label)
            return label.error();
        // A label with no child view yet is not an error; the resize is simply dropped.
        if (!app.runtime().child_views().exists(*label))
            return {};
        return apply_workspace_bounds(app, *label, *fitted);
    });
}

namespace {

    using namespace commands;

    constexpr auto api_state = state<native_api::ApiState>("api");
    constexpr auto client_state = state<ClientState>("state");

    CommandReply run_open(CommandContext const& context, std::string const& id, std::string const& path,
        records::Bounds const& bounds, std::string const& theme, std::optional<records::EntryMode> const& entry_mode,
        native_api::ApiState& api, ClientState& client, files::Files& files)
    {
        // Only full workspace ids may be opened. Any other id gets the unknown-workspace error
        // before a request is built.
        if (!site::is_full_workspace_id(id))
            return reply_null(Error(link_text::unknown_workspace));
        // legacy_top is true only for an explicit LegacyTop, so an absent entryMode opens on the
        // normal path.
        OpenRequest const request { .id = id,
            .path = path,
            .bounds = bounds,
            .theme = theme,
            .legacy_top = entry_mode == records::EntryMode::LegacyTop };
        return reply_null(open_embedded_workspace(context.app, api, client, files, request));
    }

    CommandReply run_activate(CommandContext const& context, std::string const& id, records::Bounds const& bounds,
        std::string const& theme, native_api::ApiState& api, ClientState& client)
    {
        return reply_null(activate_workspace(context.app, api, client, id, bounds, theme));
    }

    CommandReply run_show(CommandContext const& context, std::optional<std::string> const& id,
        native_api::ApiState& api, ClientState& client)
    {
        return reply_null(show_workspace(context.app, api, client, id));
    }

    CommandReply run_hide(CommandContext const& context, std::optional<std::string> const& id, ClientState& client)
    {
        return reply_null(hide_workspace(context.app, client, id));
    }

    CommandReply run_resize(CommandContext const& context, records::Bounds const& bounds,
        std::optional<std::string> const& id, native_api::ApiState& api, ClientState& client)
    {
        return reply_null(resize_workspace(context.app, api, client, bounds, id));
    }

    CommandReply run_navigate(CommandContext const& context, std::string const& id, std::string const& path,
        native_api::ApiState& api, ClientState& client)
    {
        return reply_null(navigate_workspace(context.app, api, client, id, path));
    }

    CommandReply run_navigate_tactics(
        CommandContext const& context, std::string const& path, native_api::ApiState& api, ClientState& client)
    {
        return reply_null(navigate_workspace(context.app, api, client, site::full_tactics, path));
    }

    CommandReply run_action(CommandContext const& context, std::optional<std::string> const& id,
        std::string const& action, native_api::ApiState& api, ClientState& client)
    {
        return reply_null(workspace_action(context.app, api, client, id, action));
    }

    CommandReply run_location(
        CommandContext const& context, std::string const& id, native_api::ApiState& api, ClientState& client)
    {
        // The location is returned as the reply's value, and an error becomes the error reply.
        auto location = get_embedded_location(context.app, api, client, id);
        if (!location)
            return location.error();
        return std::move(*location);
    }

    CommandReply run_status(CommandContext const& context)
    {
        // The status follows the same rule as the location: a value becomes the reply and an error
        // becomes the error reply.
        auto status = native_status(context.app);
        if (!status)
            return status.error();
        return std::move(*status);
    }

    CommandReply run_close(CommandContext const& context, std::string const& id, ClientState& client)
    {
        return reply_null(close_workspace(context.app, client, id));
    }

    // Every row carries the same caller check. native_status alone runs synchronously, and
    // navigate_tactics_workspace fixes the id to site::full_tactics.
    constexpr CommandEntry rows[] = {
        { "open_workspace", Runs::Async, require_trusted_caller,
            bind<&run_open>(arg<std::string>("id"), arg<std::string>("path"), arg<records::Bounds>("bounds"),
                arg<std::string>("theme"), arg<std::optional<records::EntryMode>>("entryMode"), api_state, client_state,
                state<files::Files>("files")) },
        { "activate_workspace", Runs::Async, require_trusted_caller,
            bind<&run_activate>(arg<std::string>("id"), arg<records::Bounds>("bounds"), arg<std::string>("theme"),
                api_state, client_state) },
        { "show_workspace", Runs::Async, require_trusted_caller,
            bind<&run_show>(arg<std::optional<std::string>>("id"), api_state, client_state) },
        { "hide_workspace", Runs::Async, require_trusted_caller,
            bind<&run_hide>(arg<std::optional<std::string>>("id"), client_state) },
        { "resize_workspace", Runs::Async, require_trusted_caller,
            bind<&run_resize>(
                arg<records::Bounds>("bounds"), arg<std::optional<std::string>>("id"), api_state, client_state) },
        { "navigate_embedded_workspace", Runs::Async, require_trusted_caller,
            bind<&run_navigate>(arg<std::string>("id"), arg<std::string>("path"), api_state, client_state) },
        { "navigate_tactics_workspace", Runs::Async, require_trusted_caller,
            bind<&run_navigate_tactics>(arg<std::string>("path"), api_state, client_state) },
        { "workspace_action", Runs::Async, require_trusted_caller,
            bind<&run_action>(
                arg<std::optional<std::string>>("id"), arg<std::string>("action"), api_state, client_state) },
        { "get_embedded_location", Runs::Async, require_trusted_caller,
            bind<&run_location>(arg<std::string>("id"), api_state, client_state) },
        { "native_status", Runs::Sync, require_trusted_caller, bind<&run_status>() },
        { "close_workspace", Runs::Async, require_trusted_caller,
            bind<&run_close>(arg<std::string>("id"), client_state) },
    };

}

// The span views the static rows array, so it stays valid for the whole run of the program.
std::span<commands::CommandEntry const> embedded_workspaces_commands() { return rows; }

}
