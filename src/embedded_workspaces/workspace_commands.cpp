/*
 * Turns front-end command calls into bound commands for the embedded workspaces. Each read_*
 * function parses its positional arguments and the shared states named "api" and "state", stopping
 * at the first failure. It returns a BoundCommand that captures those values and later runs the
 * matching operation, replying null on success or with the error. Each operation above them,
 * except hide_workspace, runs inside with_login_and_workspace_lock; hide_workspace holds only the
 * client's command_lock.
 */
#include "embedded_workspaces/workspace_commands.h"

#include "commands/command_reply.h"
#include "desktop/client_state.h"
#include "embedded_workspaces/link_policy.h"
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

    using commands::BoundCommand;
    using commands::CommandCall;
    using commands::CommandContext;

    // The active workspace id; none when there is none or the lock is poisoned.
    std::optional<std::string> active_workspace(ClientState& client)
    {
        // A failed lock gives none, which callers treat the same as no active workspace.
        auto status = client.status.lock();
        if (!status)
            return std::nullopt;
        return (*status)->active_workspace;
    }

    // Shared pointers keep both states alive inside a bound command until it runs.
    struct WorkspaceStates {
        std::shared_ptr<native_api::ApiState> api;
        std::shared_ptr<ClientState> client;
    };

    Result<WorkspaceStates> read_states(CommandCall const& call)
    {
        // The api state is read before the client state, and the first failure is returned.
        auto api = call.state<native_api::ApiState>("api");
        if (!api)
            return api.error();
        auto client = call.state<ClientState>("state");
        if (!client)
            return client.error();
        return WorkspaceStates { std::move(*api), std::move(*client) };
    }

}

Result<void> activate_workspace(shell::App& app, native_api::ApiState& api, ClientState& client, std::string const& id,
    records::Bounds const& bounds, std::string const& theme)
{
    // Only validates that the id maps to a view label; the label itself is not used here.
    if (auto const label = site::workspace_label(id); !label)
        return label.error();
    if (!language::is_ui_theme(theme))
        return Error(std::string(language::invalid_theme_text));
    // The rectangle is checked against the current main window before the lock is taken, so an
    // invalid one fails without waiting for it.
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
        // The target and theme are copied out, so the status lock is released before the view is
        // shown.
        std::string target;
        std::string theme;
        {
            auto status = workspace_state_lock_error(client.status.lock());
            if (!status)
                return status.error();
            auto& data = **status;
            // With no id and no active workspace there is nothing to show, and that is success.
            if (!id && !data.active_workspace)
                return {};
            auto resolved = resolve_workspace_label(data, id);
            if (!resolved)
                return resolved.error();
            target = std::move(*resolved);
            theme = data.theme;
        }
        // No rectangle is passed; the theme comes from the stored status.
        return show_workspace_view(app, target, std::nullopt, theme);
    });
}

Result<void> hide_workspace(shell::App& app, ClientState& client, std::optional<std::string> const& id)
{
    // The command lock is held for the whole call, so hiding does not overlap other workspace
    // commands.
    auto const workspace = client.command_lock.lock();
    if (id) {
        if (auto const label = site::workspace_label(*id); !label)
            return label.error();
        auto status = workspace_state_lock_error(client.status.lock());
        if (!status)
            return status.error();
        // A given id hides views only when it names the active workspace; otherwise nothing
        // changes and the call succeeds.
        if ((*status)->active_workspace != *id)
            return {};
    }
    return hide_other_workspace_views(app, std::nullopt);
}

Result<void> resize_workspace(shell::App& app, native_api::ApiState& api, ClientState& client,
    records::Bounds const& bounds, std::optional<std::string> const& id)
{
    // Fitted before taking the lock, as in activate_workspace.
    auto const fitted = fit_workspace_bounds(app, bounds);
    if (!fitted)
        return fitted.error();
    return with_login_and_workspace_lock(app, api, client, [&]() -> Result<void> {
        // Without an id the active workspace is used; with neither, nothing happens and the call
        // succeeds.
        auto const target = id ? id : active_workspace(client);
        if (!target)
            return {};
        auto const label = site::workspace_label(*target);
        if (!label)
            return label.error();
        // A view that was never created is not an error; there is simply nothing to place.
        if (!app.runtime().child_views().exists(*label))
            return {};
        // Goes through apply_workspace_bounds so a running training presentation can keep the view
        // over the whole window.
        return apply_workspace_bounds(app, *label, *fitted);
    });
}

Result<BoundCommand> read_activate_workspace(CommandCall const& call)
{
    // Argument order: id, bounds, theme; the states are read only after all three parse.
    auto id = call.argument<std::string>(0);
    if (!id)
        return id.error();
    auto bounds = call.argument<records::Bounds>(1);
    if (!bounds)
        return bounds.error();
    auto theme = call.argument<std::string>(2);
    if (!theme)
        return theme.error();
    auto states = read_states(call);
    if (!states)
        return states.error();
    // Every parsed value is moved into the capture, so the command owns its inputs when it runs
    // later.
    return BoundCommand([id = std::move(*id), bounds = *bounds, theme = std::move(*theme), states = std::move(*states)](
                            CommandContext const& context) {
        return commands::reply_null(activate_workspace(context.app, *states.api, *states.client, id, bounds, theme));
    });
}

Result<BoundCommand> read_show_workspace(CommandCall const& call)
{
    // A null first argument means the active workspace.
    auto id = call.argument<std::optional<std::string>>(0);
    if (!id)
        return id.error();
    auto states = read_states(call);
    if (!states)
        return states.error();
    return BoundCommand([id = std::move(*id), states = std::move(*states)](CommandContext const& context) {
        return commands::reply_null(show_workspace(context.app, *states.api, *states.client, id));
    });
}

Result<BoundCommand> read_hide_workspace(CommandCall const& call)
{
    auto id = call.argument<std::optional<std::string>>(0);
    if (!id)
        return id.error();
    // Hiding needs only the client state, not the api state.
    auto client = call.state<ClientState>("state");
    if (!client)
        return client.error();
    return BoundCommand([id = std::move(*id), client = std::move(*client)](CommandContext const& context) {
        return commands::reply_null(hide_workspace(context.app, *client, id));
    });
}

Result<BoundCommand> read_resize_workspace(CommandCall const& call)
{
    // Unlike the other commands, the bounds come first and the optional id second.
    auto bounds = call.argument<records::Bounds>(0);
    if (!bounds)
        return bounds.error();
    auto id = call.argument<std::optional<std::string>>(1);
    if (!id)
        return id.error();
    auto states = read_states(call);
    if (!states)
        return states.error();
    return BoundCommand(
        [bounds = *bounds, id = std::move(*id), states = std::move(*states)](CommandContext const& context) {
            return commands::reply_null(resize_workspace(context.app, *states.api, *states.client, bounds, id));
        });
}

Result<BoundCommand> read_navigate_embedded_workspace(CommandCall const& call)
{
    auto id = call.argument<std::string>(0);
    if (!id)
        return id.error();
    auto path = call.argument<std::string>(1);
    if (!path)
        return path.error();
    auto states = read_states(call);
    if (!states)
        return states.error();
    return BoundCommand(
        [id = std::move(*id), path = std::move(*path), states = std::move(*states)](CommandContext const& context) {
            return commands::reply_null(navigate_workspace(context.app, *states.api, *states.client, id, path));
        });
}

// The path always goes to the tactics workspace; no id is read from the call.
Result<BoundCommand> read_navigate_tactics_workspace(CommandCall const& call)
{
    auto path = call.argument<std::string>(0);
    if (!path)
        return path.error();
    auto states = read_states(call);
    if (!states)
        return states.error();
    return BoundCommand([path = std::move(*path), states = std::move(*states)](CommandContext const& context) {
        return commands::reply_null(
            navigate_workspace(context.app, *states.api, *states.client, site::full_tactics, path));
    });
}

Result<BoundCommand> read_workspace_action(CommandCall const& call)
{
    // A null id means the active workspace.
    auto id = call.argument<std::optional<std::string>>(0);
    if (!id)
        return id.error();
    auto action = call.argument<std::string>(1);
    if (!action)
        return action.error();
    auto states = read_states(call);
    if (!states)
        return states.error();
    return BoundCommand(
        [id = std::move(*id), action = std::move(*action), states = std::move(*states)](CommandContext const& context) {
            return commands::reply_null(workspace_action(context.app, *states.api, *states.client, id, action));
        });
}

Result<BoundCommand> read_get_embedded_location(CommandCall const& call)
{
    auto id = call.argument<std::string>(0);
    if (!id)
        return id.error();
    auto states = read_states(call);
    if (!states)
        return states.error();
    return BoundCommand(
        [id = std::move(*id), states = std::move(*states)](CommandContext const& context) -> commands::CommandReply {
            auto location = get_embedded_location(context.app, *states.api, *states.client, id);
            if (!location)
                return location.error();
            return std::move(*location);
        });
}

Result<BoundCommand> read_native_status(CommandCall const& call)
{
    auto client = call.state<ClientState>("state");
    if (!client)
        return client.error();
    // The status is read from the client state alone; the context is unused.
    return BoundCommand([client = std::move(*client)](CommandContext const&) -> commands::CommandReply {
        auto status = native_status(*client);
        if (!status)
            return status.error();
        return std::move(*status);
    });
}

Result<BoundCommand> read_open_workspace(CommandCall const& call)
{
    // The request is filled in only after every argument and state has parsed.
    OpenRequest request;
    auto id = call.argument<std::string>(0);
    if (!id)
        return id.error();
    auto path = call.argument<std::string>(1);
    if (!path)
        return path.error();
    auto bounds = call.argument<records::Bounds>(2);
    if (!bounds)
        return bounds.error();
    auto theme = call.argument<std::string>(3);
    if (!theme)
        return theme.error();
    auto entry_mode = call.argument<std::optional<records::EntryMode>>(4);
    if (!entry_mode)
        return entry_mode.error();
    auto states = read_states(call);
    if (!states)
        return states.error();
    // legacy_top is true only for a given LegacyTop; an absent entry mode compares unequal, so it
    // gives false.
    request = { .id = std::move(*id),
        .path = std::move(*path),
        .bounds = *bounds,
        .theme = std::move(*theme),
        .legacy_top = *entry_mode == records::EntryMode::LegacyTop };
    return BoundCommand([request = std::move(request), states = std::move(*states)](
                            CommandContext const& context) -> commands::CommandReply {
        // The id is checked when the command runs, so an unknown workspace fails with the link
        // error before anything opens.
        if (!site::is_full_workspace_id(request.id))
            return commands::reply_null(Error(std::string(link_text::unknown_workspace)));
        return commands::reply_null(open_embedded_workspace(context.app, *states.api, *states.client, request));
    });
}

Result<BoundCommand> read_close_workspace(CommandCall const& call)
{
    auto id = call.argument<std::string>(0);
    if (!id)
        return id.error();
    auto client = call.state<ClientState>("state");
    if (!client)
        return client.error();
    // Closing captures only the client state, as hiding does.
    return BoundCommand([id = std::move(*id), client = std::move(*client)](CommandContext const& context) {
        return commands::reply_null(close_workspace(context.app, *client, id));
    });
}

}
