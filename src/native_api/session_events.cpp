/*
 * Publishes a change of the login session: emit_native_session_changed writes a JSON payload and
 * sends it to the main window, and announce_session_change always sends that event before calling
 * the workspace hook.
 */
#include "native_api/session_events.h"

#include "common/window_labels.h"
#include "native_api/session_hooks.h"
#include "platform/shell/app.h"
#include "platform/shell/app_hooks.h"
#include "platform/shell/window_requests.h"
#include "records/json_writer.h"

namespace kavrion::native_api {

void emit_native_session_changed(shell::App& app, ApiState& state, std::string_view reason, bool persistent)
{
    bool authenticated = false;
    // The lock is held only long enough to see whether a session is present.
    if (auto record = state.record.lock())
        authenticated = (*record)->session.has_value();

    records::JsonWriter payload;
    payload.begin_object();
    payload.key("authenticated");
    payload.boolean(authenticated);
    payload.key("persistent");
    payload.boolean(persistent);
    payload.key("reason");
    payload.string(reason);
    payload.end_object();
    shell::emit_to(app.runtime(), main_window_label, session_changed_event, payload.take());
}

Result<void> announce_session_change(shell::App& app, ApiState& state, std::string_view reason, bool persistent)
{
    emit_native_session_changed(app, state, reason, persistent);
    // The event has already gone out when the hook fails; only the hook's result is returned.
    return shell::call_hook(app, &SessionHooks::invalidate_all_workspaces);
}

}
