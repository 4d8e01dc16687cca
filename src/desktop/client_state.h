#pragma once

#include "common/guarded.h"
#include "tasks/task_lock.h"

#include <string>
#include <string_view>

namespace kavrion {

inline constexpr std::string_view initial_theme = "light";
inline constexpr std::string_view initial_language = "zh-CN";
// What the commands answer once a holder of ClientState's lock, or of the workspace views' lock, failed.
inline constexpr std::string_view client_state_unavailable_text = "工作区状态不可用";

struct ClientStatus {
    std::string theme { initial_theme };
    std::string language { initial_language };
};

// The user-interface theme and language.
struct ClientState {
    Guarded<ClientStatus> status;
    // Held for their whole run by the workspace commands and the theme and language commands, so the
    // open views do not change while one of them stores a value and reaches the views.
    tasks::TaskLock command_lock;
};

}
