/*
 * Loads one of a workspace's links in its open view. navigate_workspace validates the link before
 * any lock is taken. navigate_open_view then runs inside the login-and-workspace lock frame: it
 * checks the session, the view and the host the view was opened on, and moves the link onto that
 * host before handing it to the view.
 */
#include "embedded_workspaces/workspace_navigation.h"

#include "embedded_workspaces/embedded_state.h"
#include "embedded_workspaces/link_policy.h"
#include "site/view_labels.h"
#include "embedded_workspaces/workspace_locks.h"
#include "platform/shell/app.h"
#include "platform/shell/child_views.h"

namespace kavrion::embedded_workspaces {

namespace {

    Result<void> navigate_open_view(shell::App& app, std::string_view id, Url const& url)
    {
        // A view whose login is no longer current is treated as not open.
        if (!workspace_session_current(app, id))
            return Error(open_full_workspace_first_text);
        auto const label = site::workspace_label(id);
        if (!label)
            return label.error();
        auto& views = app.runtime().child_views();
        if (!views.exists(*label))
            return Error(open_full_workspace_first_text);
        // With no recorded host the call reports switching.
        auto const host = workspace_host_index(app, id);
        if (!host)
            return Error(workspace_switching_text);
        auto const moved = workspace_link_on_host(url, *host);
        if (!moved)
            return moved.error();
        // A false result means loading never began; the page itself is not awaited.
        if (!views.navigate(*label, moved->href()))
            return Error(navigation_not_started_text);
        return {};
    }

}

Result<void> navigate_workspace(
    shell::App& app, native_api::ApiState& api, ClientState& client, std::string_view id, std::string_view link)
{
    auto const url = validate_workspace_link(id, link);
    if (!url)
        return url.error();
    return with_login_and_workspace_lock(app, api, client, [&] { return navigate_open_view(app, id, *url); });
}

}
