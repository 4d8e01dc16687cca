/*
 * Tells whether an id appears in full_workspace_ids, by exact string comparison.
 */
#include "site/workspace_ids.h"

#include <algorithm>

namespace kavrion::site {

bool is_full_workspace_id(std::string_view id)
{
    return std::ranges::find(full_workspace_ids, id) != full_workspace_ids.end();
}

}
