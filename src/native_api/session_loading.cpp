/*
 * Restores the stored login session at start-up and builds the shared API state around it.
 * read_session_file looks at the marker beside the session file first, then reads, unseals and
 * parses the file. Every failure becomes an unusable result, which restore_session_record turns
 * into a pending warning. load_api_state registers the built state and starts the expiry watcher
 * thread on it.
 */
#include "native_api/session_loading.h"

#include "native_api/session_cookie.h"
#include "native_api/session_storage.h"
#include "native_api/session_watchers.h"
#include "platform/shell/app.h"

namespace kavrion::native_api {

namespace {

    enum class MarkerState : std::uint8_t { Absent, Present, Unknown };

    // An entry that exists is Present and a missing one Absent; any other status is Unknown, which
    // read_session_file treats as unusable rather than reading the file.
    MarkerState marker_state(files::Files& files, std::filesystem::path const& session_path)
    {
        auto const marker = files.status(session_marker_path(session_path));
        if (marker.exists())
            return MarkerState::Present;
        return marker.kind == files::EntryKind::Missing ? MarkerState::Absent : MarkerState::Unknown;
    }

    struct Restored {
        std::optional<records::Session> session;
        bool unusable = false;
    };

    Restored unusable() { return { std::nullopt, true }; }

    Restored read_session_file(
        files::Files& files, std::filesystem::path const& session_path, protect::DataProtection& protection)
    {
        switch (marker_state(files, session_path)) {
        case MarkerState::Present:
            // A marker voids the file, so nothing is restored and no warning is raised.
            return {};
        case MarkerState::Unknown:
            return unusable();
        case MarkerState::Absent:
            break;
        }
        auto read = files.read(session_path, session_file_limit, files::FileLinks::Refuse);
        SecretText const sealed(std::move(read.bytes));
        // No file means no session was stored: no warning.
        if (read.status == files::FileReadStatus::Missing)
            return {};
        if (!read.ok())
            return unusable();
        auto const plain = protect_session_bytes(protection, sealed.view(), Sealing::Unprotect);
        if (!plain)
            return unusable();
        auto parsed = parse_session_json(plain->view());
        if (!parsed)
            return unusable();
        // An empty parse result means the file holds no session; a stored token that is not 64
        // hexadecimal digits is wiped and the file counts as unusable.
        if (*parsed && !is_session_token((*parsed)->token)) {
            wipe((*parsed)->token);
            return unusable();
        }
        return { std::move(*parsed), false };
    }

}

SessionRecord restore_session_record(SessionStorage storage, std::int64_t now)
{
    SessionRecord record;
    record.protection = std::move(storage.protection);
    // Without a folder or file access there is no session path, so later saves fail; the
    // protection is still kept.
    if (!storage.folder || !storage.files) {
        record.pending_warning = std::string(storage_unavailable_text);
        return record;
    }
    record.session_path = *storage.folder / session_file_name;
    record.files = std::move(storage.files);
    auto restored = read_session_file(*record.files, *record.session_path, *record.protection);
    if (restored.unusable)
        record.pending_warning = std::string(unrecoverable_session_text);
    if (restored.session)
        set_session(record, std::move(*restored.session));
    // A session that has run out is dropped quietly; its file stays for the next change to replace.
    if (record.session && !holds_live_session(record, now))
        drop_session(record);
    return record;
}

std::shared_ptr<ApiState> build_api_state(SessionStorage storage, UnixClock now)
{
    // The clock is read once, for the restored session's expiry test.
    auto record = restore_session_record(std::move(storage), now());
    return std::make_shared<ApiState>(native_transport::HttpsClient::create(), std::move(record), std::move(now));
}

void load_api_state(shell::App& app, ApiStateSetup setup)
{
    auto state = build_api_state(std::move(setup.storage), std::move(setup.now));
    app.states().manage(state);
    // The thread is stored in the state and watches it by reference; a jthread requests stop and
    // joins when it is destroyed.
    state->expiry_watcher
        = std::jthread([&app, &watched = *state, period = setup.expiry_check_period](
                           std::stop_token stop) { session_expiry_watcher(stop, app, watched, period); });
}

}
