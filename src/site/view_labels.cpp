/*
 * Builds a web view's label by prefixing a checked id: "abc" gives "workspace-abc", while "", a
 * 41-byte id or "a_b" gives the invalid-id error.
 */
#include "site/view_labels.h"

#include <algorithm>

namespace kavrion::site {

namespace {

    constexpr std::string_view label_prefix = "workspace-";

    bool is_id_byte(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    }

}

Result<std::string> workspace_label(std::string_view id)
{
    if (id.empty() || id.size() > workspace_id_max_bytes || !std::ranges::all_of(id, is_id_byte))
        return Error(invalid_workspace_id_text);
    return std::string(label_prefix) + std::string(id);
}

}
