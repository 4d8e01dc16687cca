#pragma once

#include "common/result.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kavrion::site {

inline constexpr std::string_view invalid_workspace_id_text = "工作区编号无效";
inline constexpr std::size_t workspace_id_max_bytes = 40;

// The label of a workspace's web view, "workspace-" followed by the id: the only place it is built.
// The id is 1 to 40 bytes of ASCII letters, digits and "-"; it need not be one of the full workspaces.
Result<std::string> workspace_label(std::string_view id);

}
