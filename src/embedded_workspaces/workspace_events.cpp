/*
 * Turns what the workspace views report about their pages into events for the main window. A page
 * change is first stored in the shared view map under the view lock, and a workspace missing from
 * that map produces no event. A blocked navigation is sorted by choose_event into a sign-in
 * request, an open request for another workspace or the site root, or a plain block; a sign-in
 * request also spawns a clear of the login the view was opened under. Payloads are compact records
 * keyed by the RecordForm specialisations below, and carry the registered generation only when
 * there is one.
 */
#include "embedded_workspaces/workspace_events.h"

#include "common/window_labels.h"
#include "embedded_workspaces/embedded_state.h"
#include "embedded_workspaces/link_policy.h"
#include "embedded_workspaces/open_views.h"
#include "embedded_workspaces/training_presentation.h"
#include "native_api/api_state.h"
#include "native_api/session_watchers.h"
#include "platform/shell/app.h"
#include "records/record_io.h"
#include "records/workspace_records.h"
#include "site/workspace_routes.h"

namespace kavrion::records {

namespace workspace_events {
    // Payload of a policy event: target_id is set only when the address maps to another
    // workspace's page, and generation only while the workspace is registered.
    struct WorkspacePolicyEvent {
        std::optional<std::uint64_t> generation;
        std::string id;
        bool popup = false;
        std::optional<std::string> target_id;
        std::string url;
    };
    // Payload of workspace-error; url stays empty when the caller passes none.
    struct WorkspaceErrorEvent {
        std::string code;
        std::string id;
        std::string message;
        std::optional<std::string> url;
    };
    struct QuickOpen {
        std::string source;
    };
}

// The single key is source, which holds the id of the view where the shortcut was pressed.
template<>
struct RecordForm<workspace_events::QuickOpen> {
    static constexpr std::string_view name = "QuickOpen";
    static constexpr auto fields = std::tuple { field("source", &workspace_events::QuickOpen::source) };
};

template<>
struct RecordForm<workspace_events::WorkspacePolicyEvent> {
    static constexpr std::string_view name = "WorkspacePolicyEvent";
    // targetId is the only key whose name differs from its member's name; the keys are listed in
    // ascending order.
    static constexpr auto fields = std::tuple {
        field("generation", &workspace_events::WorkspacePolicyEvent::generation),
        field("id", &workspace_events::WorkspacePolicyEvent::id),
        field("popup", &workspace_events::WorkspacePolicyEvent::popup),
        field("targetId", &workspace_events::WorkspacePolicyEvent::target_id),
        field("url", &workspace_events::WorkspacePolicyEvent::url),
    };
};

template<>
struct RecordForm<workspace_events::WorkspaceErrorEvent> {
    static constexpr std::string_view name = "WorkspaceErrorEvent";
    static constexpr auto fields = std::tuple {
        field("code", &workspace_events::WorkspaceErrorEvent::code),
        field("id", &workspace_events::WorkspaceErrorEvent::id),
        field("message", &workspace_events::WorkspaceErrorEvent::message),
        field("url", &workspace_events::WorkspaceErrorEvent::url),
    };
};

}

namespace kavrion::embedded_workspaces {

namespace {

    // Turns the lookup into an optional, so an id that is not registered gives no generation at
    // all rather than whatever number the lookup carries.
    std::optional<std::uint64_t> registered_generation(shell::App& app, std::string_view id)
    {
        auto const registered = workspace_generation(app, id);
        return registered.registered ? std::optional(registered.generation) : std::nullopt;
    }

    void emit_to_main(shell::App& app, std::string_view event, std::string const& payload)
    {
        // Every event in this unit goes through here, and so only to the main window's label.
        app.runtime().emit(main_window_label, event, payload);
    }

    // Stores the page under the view lock; false when the lock is poisoned or the workspace is not open.
    bool store_page(
        shell::App& app, std::string_view id, std::string const& url, std::optional<std::string> const& title)
    {
        auto views = lock_workspace_views(app);
        if (!views)
            return false;
        auto found = (*views)->workspaces.find(std::string(id));
        if (found == (*views)->workspaces.end())
            return false;
        WorkspaceView& view = found->second;
        // The change is measured before the assignment. A new address with no title drops the old
        // title, which belonged to the old page. The same address with no title keeps the stored
        // title.
        bool const changed = view.url != url;
        view.url = url;
        if (title)
            view.title = title;
        else if (changed)
            view.title.reset();
        return true;
    }

    bool workspace_open(shell::App& app, std::string_view id)
    {
        auto views = lock_workspace_views(app);
        // A poisoned lock reads as not open, so errors are then dropped.
        return views && (*views)->workspaces.contains(std::string(id));
    }

    struct Choice {
        std::string_view event;
        std::optional<std::string> target;
    };

    Choice choose_event(std::string const& text)
    {
        // Order matters: an unparsable address is blocked first, and the sign-in path check runs
        // before the host check, so a sign-in path is reported as login_required whatever its
        // host.
        auto const url = parse_url(text);
        if (!url)
            return { workspace_event::navigation_blocked, std::nullopt };
        if (is_login_path(*url))
            return { workspace_event::login_required, std::nullopt };
        // A site link needs both an official host and a relative form that parses as a workspace
        // link; if either is missing the result is navigation_blocked.
        bool const site_link = official_host_index(*url) && parse_workspace_link(url_relative_form(*url));
        if (!site_link)
            return { workspace_event::navigation_blocked, std::nullopt };
        // A path that maps to a workspace becomes an open request naming it; the bare root "/"
        // becomes an open request with no target; any other site path is blocked.
        if (auto const target = site::workspace_for_path(url->path()))
            return { workspace_event::open_request, std::string(*target) };
        if (url->path() == "/")
            return { workspace_event::open_request, std::nullopt };
        return { workspace_event::navigation_blocked, std::nullopt };
    }

    // Only while the workspace is registered, and with the login the view was opened under: the
    // clear itself ends nothing newer.
    void start_reauthentication_clear(shell::App& app, std::string_view id)
    {
        // With no entry the workspace is no longer registered, and nothing is cleared.
        auto const entry = embedded_entry(app, id);
        if (!entry)
            return;
        // The generation is captured by value now, so the task clears only the login the view was
        // opened under even if the entry changes before the task runs. app is captured by
        // reference and must outlive the task; a missing ApiState makes the task do nothing.
        app.tasks().spawn([&app, generation = entry->session_generation] {
            if (auto const api = app.state<native_api::ApiState>())
                native_api::reauth_session_clear(app, *api, generation);
        });
    }

}

void report_workspace_page(
    shell::App& app, std::string_view id, Url const& url, std::optional<std::string> title, std::string_view event)
{
    // href is computed once, so the stored address and the emitted one are the same string.
    std::string const href = url.href();
    // Nothing is emitted for a workspace missing from the view map, or when the view lock is
    // poisoned.
    if (!store_page(app, id, href, title))
        return;
    // Only a finished load, not a navigation start, may enter the pending training presentation,
    // and only after the page is stored.
    if (event == workspace_event::loaded)
        enter_training_presentation_if_pending(app, id, url);
    // title is moved into the record only after store_page has copied it.
    records::WorkspaceLocation const location {
        .id = std::string(id), .url = href, .title = std::move(title), .generation = registered_generation(app, id)
    };
    emit_to_main(app, event, records::workspace_location_to_json(location));
}

void report_blocked_navigation(shell::App& app, std::string_view id, std::string const& url, bool popup)
{
    // The choice's target is moved into the payload, so choice is read only for its event
    // afterwards.
    auto choice = choose_event(url);
    records::workspace_events::WorkspacePolicyEvent const payload { .generation = registered_generation(app, id),
        .id = std::string(id),
        .popup = popup,
        .target_id = std::move(choice.target),
        .url = url };
    emit_to_main(app, choice.event, records::write_record_compact(payload));
    // The event is emitted before the clear is started.
    if (choice.event == workspace_event::login_required)
        start_reauthentication_clear(app, id);
}

void emit_workspace_error(shell::App& app, std::string_view id, std::string_view code, std::string_view message,
    std::optional<std::string> url)
{
    // Errors for a workspace that has closed or was never opened are dropped.
    if (!workspace_open(app, id))
        return;
    records::workspace_events::WorkspaceErrorEvent const payload {
        .code = std::string(code), .id = std::string(id), .message = std::string(message), .url = std::move(url)
    };
    emit_to_main(app, workspace_event::error, records::write_record_compact(payload));
}

void emit_quick_open(shell::App& app, std::string_view id)
{
    // The payload is always the one key source, for example a source of full-maps for a press in
    // the maps view.
    emit_to_main(app, workspace_event::quick_open,
        records::write_record_compact(records::workspace_events::QuickOpen { .source = std::string(id) }));
}

}
