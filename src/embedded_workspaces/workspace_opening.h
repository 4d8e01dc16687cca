#pragma once

// Opening a full workspace: the only place that creates workspace views, registers them and copies
// the user's login into them.

#include "common/result.h"
#include "platform/files/files.h"
#include "records/workspace_records.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace kavrion {
struct ClientState;
}

namespace kavrion::shell {
class App;
}

namespace kavrion::native_api {
struct ApiState;
}

namespace kavrion::embedded_workspaces {

namespace open_text {
    inline constexpr std::string_view network_unavailable = "网络组件暂时不可用";
    inline constexpr std::string_view cache_unavailable = "工作区缓存目录不可用";
    inline constexpr std::string_view cache_not_created = "无法创建工作区缓存目录";
    inline constexpr std::string_view cannot_open = "完整工作区暂时无法打开";
    inline constexpr std::string_view login_changed = "登录状态已变化，请重新打开工作区";
    inline constexpr std::string_view closed_meanwhile = "工作区已关闭";
    inline constexpr std::string_view cannot_load = "完整工作区暂时无法加载";
}

inline constexpr std::string_view embedded_profiles_folder = "embedded-webview-v1";
inline constexpr std::string_view tactics_profiles_folder = "tactics-webview-v1";

struct OpenRequest {
    std::string id;
    std::string path; // site-relative
    records::Bounds bounds;
    std::string theme;
    bool legacy_top = false; // the legacy official host, without endpoint selection
};

// From a task. Verifies the login, reuses a current view or replaces an older one, then builds the
// view on the chosen host: its own data folder, registration, the login cookie, the navigation
// tracking, the first page, shown. Whatever fails after the view was added takes it down again.
Result<void> open_embedded_workspace(
    shell::App& app, native_api::ApiState& api, ClientState& client, files::Files& files, OpenRequest const& request);

// The view's data folder under the local data folder: one per account for the tactics board, one
// per account and workspace for the others. Creates nothing.
std::filesystem::path workspace_profile_dir(
    std::filesystem::path const& local_folder, std::string_view account_key, std::string_view id);

// Hands the navigation tracking to the main thread without waiting for it; fails only when the view
// is gone.
Result<void> attach_workspace_handlers(shell::App& app, std::string_view id, std::uint64_t generation);

}
