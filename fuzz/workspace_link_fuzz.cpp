// Checks arbitrary bytes as a link a page asks a workspace to open. Every link accepted must land
// on the primary official host over https, and its workspace must accept it exactly when the route
// table names that workspace for its path.
#include "embedded_workspaces/link_policy.h"
#include "site/official_links.h"
#include "site/workspace_ids.h"
#include "site/workspace_routes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace kavrion;
using namespace kavrion::embedded_workspaces;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view const link(reinterpret_cast<char const*>(data), size);
    auto const url = parse_workspace_link(link);
    if (!url)
        return 0;
    if (official_host_index(*url) != native_transport::EndpointIndex::Primary || !site::is_official_https_url(*url))
        std::abort();
    auto const owner = site::workspace_for_path(url->path());
    for (auto const id : site::full_workspace_ids) {
        if (validate_workspace_link(id, link).ok() != (owner == id))
            std::abort();
    }
    static_cast<void>(is_login_path(*url));
    return 0;
}
