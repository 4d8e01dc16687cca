#pragma once

// The user's login copied into a workspace view's own cookies before its first page, and taken out
// of them again when the view is torn down.

#include "common/result.h"
#include "common/secret_memory.h"
#include "native_transport/endpoints.h"
#include "tasks/one_shot.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavrion::shell {
class App;
}

namespace kavrion::native_api {
struct VerifiedSession;
}

namespace kavrion::embedded_workspaces {

inline constexpr std::string_view session_cookie_name = "kavrion_session";

// Every failure of the cookie step. The runtime-version text has no cause on this platform, which
// has no cookie interface version to ask for; it stays with the others.
namespace cookie_text {
    inline constexpr std::string_view view_unreachable = "无法访问工作区窗口";
    inline constexpr std::string_view interrupted = "工作区会话同步被中断";
    inline constexpr std::string_view browser_unavailable = "无法访问工作区浏览器";
    inline constexpr std::string_view runtime_too_old = "WebView2 版本不支持安全会话同步";
    inline constexpr std::string_view sync_failed = "无法安全同步工作区登录状态";
    inline constexpr std::string_view old_session_kept = "无法清除旧工作区会话，打开已取消";
    inline constexpr std::string_view navigation_watch_failed = "无法监听工作区导航";
    inline constexpr std::string_view shortcut_watch_failed = "无法建立工作区快捷键";
}

// What the bootstrap is asked to do for one view.
struct CookieBootstrap {
    std::string id;
    std::optional<SecretText> token; // none: only the old cookies go
    native_transport::EndpointIndex host = native_transport::EndpointIndex::Primary;
    bool register_handlers = false;
    std::uint64_t generation = 0;
};

// "https://<host>/" of the official site's three hosts, in the order their cookies are deleted.
std::array<std::string, 3> const& official_cookie_origins();

// From a task: runs the bootstrap for the id's view on the main thread and waits for its one
// answer, holding no lock. Without a session it only deletes the old cookies.
Result<void> sync_workspace_cookie(shell::App& app, std::string_view id, native_api::VerifiedSession const* session,
    native_transport::EndpointIndex host, bool register_handlers, std::uint64_t generation);

// On the main thread: deletes every old login cookie of the three origins, sets the new one for the
// chosen host only, then (when asked) adds the view's remaining handlers; answers once, at the first
// failure or at the end. The token's copies are wiped whatever happens.
void bootstrap_workspace_webview(shell::App& app, CookieBootstrap job, tasks::OneShot<Result<void>>::Sender answer);

}
