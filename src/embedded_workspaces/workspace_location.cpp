/*
 * Answers two questions from the main page: where a full workspace's view is now, and what the
 * client's status is. get_embedded_location checks the id, then runs read_location inside the
 * shared login-and-workspace lock frame. read_location requires a current session and an existing
 * view, reads the address from the live view rather than the stored one, and attaches the stored
 * title only when it was stored for that same address. native_status builds its reply from the
 * view map alone, under the view lock, and writes it once that lock is released.
 */
#include "embedded_workspaces/workspace_location.h"

#include "site/app_identity.h"
#include "embedded_workspaces/embedded_state.h"
#include "embedded_workspaces/link_policy.h"
#include "embedded_workspaces/open_views.h"
#include "site/view_labels.h"
#include "site/workspace_ids.h"
#include "embedded_workspaces/workspace_locks.h"
#include "embedded_workspaces/workspace_navigation.h"
#include "embedded_workspaces/workspace_views.h"
#include "platform/shell/app.h"
#include "platform/shell/child_views.h"
#include "records/record_io.h"
#include "records/workspace_records.h"

namespace kavrion::embedded_workspaces {

namespace {

    // The view's live address. A view that has not committed to a page yet is on its blank start
    // page, which no workspace may show.
    Result<Url> live_address(shell::App& app, std::string_view id, std::string const& label)
    {
        // A no_page failure means the view has not committed to any page yet; it is reported as
        // switching rather than as unreadable.
        auto const address = app.runtime().child_views().url(label);
        if (!address) {
            if (address.error().text() == shell::child_view_failure::no_page)
                return Error(workspace_switching_text);
            return Error(unreadable_location_text);
        }
        auto url = parse_url(*address);
        // An address that fails to parse, or that this workspace may not show, is also reported as
        // switching, so such an address is never returned.
        if (!url || !is_workspace_url_allowed(app, id, *url))
            return Error(workspace_switching_text);
        return std::move(*url);
    }

    // The title recorded for id when it was recorded for exactly address; none otherwise, and none
    // when the view lock is poisoned.
    std::optional<std::string> recorded_title(shell::App& app, std::string_view id, std::string const& address)
    {
        auto views = lock_workspace_views(app);
        if (!views)
            return std::nullopt;
        auto const& workspaces = (*views)->workspaces;
        auto const found = workspaces.find(std::string(id));
        // Comparing against address keeps a title stored for an earlier page from being paired
        // with the current one.
        if (found == workspaces.end() || found->second.url != address)
            return std::nullopt;
        return found->second.title;
    }

    Result<std::string> read_location(shell::App& app, std::string const& id)
    {
        // The session check comes first, so a view left over from an ended login is reported as
        // not loaded even while it still exists.
        if (!workspace_session_current(app, id))
            return Error(workspace_not_loaded_text);
        auto const label = site::workspace_label(id);
        if (!label)
            return label.error();
        if (!app.runtime().child_views().exists(*label))
            return Error(workspace_not_loaded_text);
        auto const url = live_address(app, id, *label);
        if (!url)
            return url.error();
        records::WorkspaceLocation location { .id = id, .url = url->href() };
        location.title = recorded_title(app, id, location.url);
        // The generation is attached only while the workspace is registered.
        if (auto const registered = workspace_generation(app, id); registered.registered)
            location.generation = registered.generation;
        return records::workspace_location_to_json(location);
    }

}

Result<std::string> get_embedded_location(
    shell::App& app, native_api::ApiState& api, ClientState& client, std::string const& id)
{
    // Unknown ids are refused before any lock is taken.
    if (!site::is_full_workspace_id(id))
        return Error(link_text::unknown_workspace);
    return with_login_and_workspace_lock(app, api, client, [&] { return read_location(app, id); });
}

Result<std::string> native_status(shell::App& app)
{
    // reply is declared outside the block so that the view lock is released before the JSON is
    // written.
    records::JsonValue reply;
    {
        auto views = lock_workspace_views(app);
        if (!views)
            return views.error();
        auto& data = **views;
        auto workspaces = records::JsonValue::array();
        for (auto const& [id, view] : data.workspaces)
            workspaces.push_back(records::serialize_workspace_summary({ id, view.url, view.title, view.visible }));
        reply = {
            { "activeId", data.active_workspace ? records::JsonValue(*data.active_workspace) : records::JsonValue() },
            { "channel", status_channel },
            { "platform", status_platform },
            { "signed", false },
            { "version", site::version_text },
            { "workspaces", std::move(workspaces) },
        };
    }
    return records::write_record_compact(reply);
}

}
