/*
 * Opens a full workspace in a child view of the main window. open_embedded_workspace checks the
 * link, label, theme and bounds without taking locks, then verifies the login under the
 * session-change lock. It then either shows again a view whose session is still current, or tears
 * the old view down and calls build_view under the workspace lock. build_view registers a new
 * generation and creates the view hidden, with its own data folder and init script. It then syncs
 * the cookie, rechecks the login, records the first page and attaches navigation tracking before
 * it navigates and shows the view.
 */
#include "embedded_workspaces/workspace_opening.h"

#include "common/window_labels.h"
#include "desktop/client_state.h"
#include "desktop/main_window.h"
#include "embedded_workspaces/cookie_bootstrap.h"
#include "embedded_workspaces/embedded_state.h"
#include "embedded_workspaces/init_script.h"
#include "embedded_workspaces/link_policy.h"
#include "embedded_workspaces/navigation_hooks.h"
#include "embedded_workspaces/open_views.h"
#include "embedded_workspaces/workspace_bounds.h"
#include "embedded_workspaces/workspace_teardown.h"
#include "embedded_workspaces/workspace_views.h"
#include "language/ui_choices.h"
#include "native_api/api_state.h"
#include "native_api/login_checks.h"
#include "native_transport/endpoint_selection.h"
#include "platform/folders/folders.h"
#include "platform/shell/app.h"
#include "platform/shell/child_views.h"
#include "platform/shell/on_main.h"
#include "platform/shell/window_requests.h"
#include "site/app_identity.h"
#include "site/view_labels.h"
#include "site/workspace_ids.h"

namespace kavrion::embedded_workspaces {

namespace {

    using native_transport::EndpointIndex;

    Result<EndpointIndex> choose_host(native_api::ApiState& api, bool legacy_top)
    {
        // A legacy top request always uses the legacy endpoint and needs no client; otherwise an
        // API client must exist before an endpoint can be selected.
        if (legacy_top)
            return EndpointIndex::Legacy;
        if (!api.client)
            return Error(open_text::network_unavailable);
        return native_transport::select_api_endpoint(api.endpoints, *api.client);
    }

    Result<std::filesystem::path> prepare_profile(
        files::Files& files, std::string_view account_key, std::string_view id)
    {
        auto const local = folders::local_app_folder(site::identifier);
        if (!local)
            return Error(open_text::cache_unavailable);
        // The folder depends on the account key, so two accounts never share a workspace's data
        // folder.
        auto folder = workspace_profile_dir(*local, account_key, id);
        if (files.make_folders(folder))
            return Error(open_text::cache_not_created);
        return folder;
    }

    Result<std::uint64_t> register_view(shell::App& app, std::string const& id, std::uint64_t login, EndpointIndex host)
    {
        auto const state = app.state<EmbeddedState>();
        // A missing state and a poisoned lock both give the same unavailable error.
        auto data = state ? state->data.lock() : std::nullopt;
        if (!data)
            return Error(client_state_unavailable_text);
        // The legacy flag stored with the registration is derived from the chosen host.
        return register_embedded_workspace(**data, id, login, host == EndpointIndex::Legacy);
    }

    Result<void> mark_ready(shell::App& app, std::string const& id)
    {
        auto const state = app.state<EmbeddedState>();
        auto data = state ? state->data.lock() : std::nullopt;
        if (!data)
            return Error(client_state_unavailable_text);
        auto found = (*data)->workspaces.find(id);
        if (found == (*data)->workspaces.end())
            return Error(open_text::closed_meanwhile);
        // ready is set only while the workspace is still registered; a close in the meantime gives
        // closed_meanwhile.
        found->second.ready = true;
        return {};
    }

    Result<void> record_view(shell::App& app, std::string const& id, std::string url)
    {
        auto views = lock_workspace_views(app);
        if (!views)
            return views.error();
        (*views)->workspaces.insert_or_assign(id, WorkspaceView { std::move(url), std::nullopt, false });
        return {};
    }

    // The view comes down again with the reason; the teardown's own failure gives way to text.
    Error abandon(shell::App& app, std::string const& id, std::string_view reason, Error text)
    {
        (void)close_workspace_session(app, id, reason);
        return text;
    }

    // Steps under the workspace lock: from the data folder to the view shown on its first page.
    Result<void> build_view(shell::App& app, native_api::ApiState& api, ClientState& client, files::Files& files,
        OpenRequest const& request, native_api::VerifiedSession const& login, EndpointIndex host, Url const& page,
        records::Bounds const& fitted)
    {
        std::string const& id = request.id;
        std::string const label = workspace_view_label(id);
        auto& views = app.runtime().child_views();
        // The caller closed any old view during an earlier hold of the workspace lock. This check
        // catches a view that appeared after that hold was released.
        if (views.exists(label)) {
            if (auto replaced = close_workspace_session(app, id, close_reason::replaced); !replaced)
                return replaced;
        }
        auto const folder = prepare_profile(files, login.account_key, id);
        if (!folder)
            return folder.error();
        // Registration comes before the view exists, so the hooks built from context carry the new
        // generation.
        auto const generation = register_view(app, id, login.generation, host);
        if (!generation)
            return generation.error();
        auto const settings = read_client_status(client);
        if (!settings)
            return settings.error();
        // The view is created inside the main window, so that window must still exist.
        if (!shell::window_exists(app.runtime(), main_window_label))
            return Error(main_window_unavailable_text);

        WorkspaceHookContext const context { &app, id, *generation };
        auto const created = views.create({ .label = label,
            .window_label = std::string(main_window_label),
            .bounds = { fitted.x, fitted.y, fitted.width, fitted.height },
            .data_folder = *folder,
            .init_script = build_workspace_init_script(id, request.theme, settings->language),
            .hooks = workspace_view_hooks(context) });
        if (!created)
            return abandon(app, id, close_reason::create_failed, Error(open_text::cannot_open));
        (void)views.hide(label);
        if (auto synced = sync_workspace_cookie(app, id, &login, host, true, *generation); !synced)
            return abandon(app, id, close_reason::bootstrap_failed, synced.error());
        // Rechecked after the cookie sync: if the verified login's generation is no longer
        // current, the view is closed and login_changed is returned.
        if (!native_api::session_still_current(api, login.generation))
            return abandon(app, id, close_reason::session_changed, Error(open_text::login_changed));
        // A failure to mark it ready, or to record it, returns without closing the view.
        if (auto ready = mark_ready(app, id); !ready)
            return ready;
        if (auto recorded = record_view(app, id, page.href()); !recorded)
            return recorded;
        if (auto attached = attach_workspace_handlers(app, id, *generation); !attached)
            return abandon(app, id, close_reason::bootstrap_failed, attached.error());
        // Navigation is only started here; the view is shown at the fitted bounds without waiting
        // for the page.
        if (!views.navigate(label, page.href()))
            return abandon(app, id, close_reason::navigation_failed, Error(open_text::cannot_load));
        return show_workspace_view(app, id, fitted, request.theme);
    }

}

std::filesystem::path workspace_profile_dir(
    std::filesystem::path const& local_folder, std::string_view account_key, std::string_view id)
{
    // Tactics data is kept per account only, for example local/tactics_profiles_folder/key, while
    // other workspaces get local/embedded_profiles_folder/key/id.
    if (id == site::full_tactics)
        return local_folder / tactics_profiles_folder / account_key;
    return local_folder / embedded_profiles_folder / account_key / id;
}

Result<void> attach_workspace_handlers(shell::App& app, std::string_view id, std::uint64_t generation)
{
    if (!app.runtime().child_views().exists(workspace_view_label(id)))
        return Error(shell::child_view_failure::no_view);
    WorkspaceHookContext context { &app, std::string(id), generation };
    // Tracking is posted to the event loop rather than run here; a refused post means the loop is
    // gone.
    if (!app.runtime().post([context = std::move(context)] { track_workspace_navigation(context); }))
        return Error(shell::event_loop_gone_text);
    return {};
}

// The login is verified before any workspace lock: a clear that the check starts takes that lock.
// The verified token is wiped on every way out.
Result<void> open_embedded_workspace(
    shell::App& app, native_api::ApiState& api, ClientState& client, files::Files& files, OpenRequest const& request)
{
    auto const address = validate_workspace_link(request.id, request.path);
    if (!address)
        return address.error();
    auto const label = site::workspace_label(request.id);
    if (!label)
        return label.error();
    if (!language::is_ui_theme(request.theme))
        return Error(language::invalid_theme_text);
    auto const fitted = fit_workspace_bounds(app, request.bounds);
    if (!fitted)
        return fitted.error();

    // Held for the rest of the call, so the verified login cannot change while the view is
    // replaced or built.
    auto const session_change = api.session_change_lock.lock();
    auto const login = native_api::verify_login_session(app, api);
    if (!login)
        return login.error();
    auto& views = app.runtime().child_views();
    // The session is checked once without the workspace lock and again under it, since it may
    // change between the two. A view that is still current is only shown again at the new bounds
    // and theme.
    if (views.exists(*label) && workspace_session_current(app, request.id)) {
        auto const workspace = client.command_lock.lock();
        if (workspace_session_current(app, request.id))
            return show_workspace_view(app, request.id, *fitted, request.theme);
    }
    // A view that exists here has a session that is not current or stopped being current; it is
    // closed as replaced during its own hold of the workspace lock.
    if (views.exists(*label)) {
        auto const workspace = client.command_lock.lock();
        if (auto replaced = close_workspace_session(app, request.id, close_reason::replaced); !replaced)
            return replaced;
    }
    // The host is chosen only after any old view is gone, and the link is then moved onto that
    // host.
    auto const host = choose_host(api, request.legacy_top);
    if (!host)
        return host.error();
    auto const page = workspace_link_on_host(*address, *host);
    if (!page)
        return page.error();
    // The workspace lock is taken again for the whole build, because the hold used for the close
    // above has ended.
    auto const workspace = client.command_lock.lock();
    return build_view(app, api, client, files, request, *login, *host, *page, *fitted);
}

}
