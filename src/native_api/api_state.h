#pragma once

#include "common/guarded.h"
#include "common/result.h"
#include "native_transport/endpoint_table.h"
#include "native_transport/https_client.h"
#include "platform/files/files.h"
#include "platform/protect/data_protection.h"
#include "records/stored_records.h"
#include "tasks/task_lock.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace kavrion::shell {
class App;
}

namespace kavrion::native_api {

inline constexpr std::string_view session_unavailable_text = "登录状态暂时不可用";
inline constexpr std::string_view session_changed_text = "登录状态已变化，请重新登录";

// The failure of a command result that carries text: every failure of the native API is one text.
inline Error native_error_from_text(std::string_view text) { return Error(text); }

// Whole seconds since the Unix epoch: the clock of every session expiry.
using UnixClock = std::function<std::int64_t()>;

// The service account the session was last confirmed for, and the generation it was confirmed at.
struct ConfirmedAccount {
    std::string account_key;
    std::uint64_t confirmed_generation = 0;
};

// The login session and what is known about it; behind the session record lock.
struct SessionRecord {
    std::optional<records::Session> session; // its token is exactly 64 hexadecimal digits
    std::optional<std::filesystem::path> session_path; // none when the data folder was unavailable
    std::shared_ptr<files::Files> files; // writes the stored copy, whenever there is a session path
    std::unique_ptr<protect::DataProtection> protection; // seals the stored copy
    std::optional<std::string> pending_warning; // about the stored session, for the pages
    std::optional<ConfirmedAccount> account;
    std::uint64_t generation = 0; // one more with every invalidation; never stored

    SessionRecord() = default;
    SessionRecord(SessionRecord&&) = default;
    SessionRecord& operator=(SessionRecord&&) = delete;
    ~SessionRecord();
};

// Empties the session, its token wiped first.
void drop_session(SessionRecord& record);
// The session becomes new_session; the old token is wiped, the new one moved in without a copy.
void set_session(SessionRecord& record, records::Session&& new_session);
// A session is present and now is earlier than its expiry.
bool holds_live_session(SessionRecord const& record, std::int64_t now);

// The native API's one state: the endpoints and the HTTPS client of the transport, the login
// session under its record lock, and the session-change lock that serialises whole session
// changes. Lock order: the session-change lock, then the record lock.
struct ApiState {
    ApiState(
        std::optional<native_transport::HttpsClient> https_client, SessionRecord session_record, UnixClock unix_clock);

    native_transport::EndpointTable endpoints;
    std::optional<native_transport::HttpsClient> client; // none when it could not be built
    Guarded<SessionRecord> record;
    tasks::TaskLock session_change_lock;
    UnixClock now;
    std::jthread expiry_watcher; // declared last: stopped and joined before what it uses goes
};

// The session seen at generation still holds: the same generation, a live session, and its
// account confirmed at that generation. False when the record lock is poisoned.
bool session_still_current(ApiState& state, std::uint64_t generation);

// The confirmed account of a live session; none otherwise.
std::optional<std::string> confirmed_account_key(SessionRecord const& record, std::int64_t now);

// Records the account for the session of generation while that session lives; otherwise fails
// with session_changed_text. The caller holds the record lock.
Result<void> confirm_session_account(
    SessionRecord& record, std::uint64_t generation, std::string account_key, std::int64_t now);

}
