#pragma once

#include "common/result.h"
#include "common/secret_memory.h"
#include "native_api/api_state.h"
#include "platform/protect/data_protection.h"
#include "records/stored_records.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace kavrion::native_api {

inline constexpr std::string_view session_file_name = "native-session-v1.dpapi";
// Beside the session file, named after it with the extension "invalid": while it exists, the
// stored session counts for nothing.
inline constexpr std::string_view marker_extension = "invalid";
inline constexpr std::string_view marker_content = "invalidated\n";
// Bound to every sealed session, both ways; a file sealed with another text cannot be opened.
inline constexpr std::string_view session_entropy = "KavrionDesktop.NativeSession.v1.2024";
static_assert(session_entropy.size() == 36);

inline constexpr std::string_view no_storage_text = "本机安全存储不可用，登录未开始";
inline constexpr std::string_view save_failure_text
    = "未能安全保存登录状态，本次登录未完成，请检查磁盘空间或目录权限后重试";

std::filesystem::path session_marker_path(std::filesystem::path const& session_path);

enum class Sealing : bool { Protect, Unprotect };

// The session bytes sealed for this user, or opened again, always with session_entropy. None
// when the data protection refuses.
std::optional<SecretText> protect_session_bytes(
    protect::DataProtection& protection, std::string_view bytes, Sealing direction);

// The stored session text: the literal null is no session, anything else the record form.
Result<std::optional<records::Session>> parse_session_json(std::string_view text);

// The first step of every change of the login session: in memory the session, the account and
// the pending warning are emptied and the generation moves on, whatever happens on disk; then the
// marker is written and flushed. A failure's text is also left as the pending warning. The caller
// holds the record lock.
Result<void> invalidate_native_session_file(SessionRecord& record);

// Removes the stored session file; a failure, a missing file included, is ignored.
void remove_session_file(SessionRecord const& record);

// Invalidates, then: without a new session removes the stored file (also when the invalidation
// failed: without a marker, the file would come back at the next start); with a session not to
// be remembered removes the file and keeps the session in memory; with one to be remembered seals
// it into the file (through a temporary of its own), removes the marker and keeps it in memory. A
// failed remembered save keeps nothing and answers save_failure_text, also as the pending warning.
// The caller holds the record lock.
Result<void> save_native_session(SessionRecord& record, std::optional<records::Session> new_session, bool persistent);

}
