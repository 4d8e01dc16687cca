#pragma once

#include "native_api/api_state.h"
#include "native_transport/unix_time.h"
#include "platform/protect/data_protection.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace kavrion::native_api {

inline constexpr std::string_view storage_unavailable_text = "本机安全存储不可用，暂时无法登录";
inline constexpr std::string_view unrecoverable_session_text = "本机登录状态无法恢复，请重新登录";
inline constexpr std::size_t session_file_limit = 65'536;
inline constexpr std::chrono::milliseconds expiry_check_period { 5'000 };

// Where the login session is stored, through what and how it is sealed.
struct SessionStorage {
    std::optional<std::filesystem::path> folder; // the application data folder; none when unavailable
    std::shared_ptr<files::Files> files; // none: no storage, as without the folder
    std::unique_ptr<protect::DataProtection> protection;
};

// A record with the storage's session path and what the session file restores: a session that
// still lives, or nothing; a file that is there but cannot be used leaves a pending warning. A
// marker beside the file restores nothing without a warning. Nothing on disk is changed.
SessionRecord restore_session_record(SessionStorage storage, std::int64_t now);

struct ApiStateSetup {
    SessionStorage storage;
    UnixClock now = native_transport::unix_now_secs;
    std::chrono::milliseconds expiry_check_period = native_api::expiry_check_period;
};

// The state with the restored session, a fresh endpoint table and the HTTPS client (none when it
// cannot be built).
std::shared_ptr<ApiState> build_api_state(SessionStorage storage, UnixClock now);

// Once, in the set-up step: builds the state, registers it and starts the expiry watcher. Never
// fails: storage problems become the pending warning.
void load_api_state(shell::App& app, ApiStateSetup setup);

}
