// Serves arbitrary request paths from the embedded table: every request must be answered (the
// table has a root page) with a path that is in the table, and only pages carry a policy.
#include "assets/embedded_asset_table.h"
#include "assets/request_path.h"
#include "assets/serve_app_asset.h"
#include "config/app_context.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace kavrion;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static auto const context = config::build_app_context(assets::embedded_asset_table());
    std::string_view const request(reinterpret_cast<char const*>(data), size);

    auto const requested = assets::requested_asset_path(request);
    if (requested.empty())
        std::abort();
    auto const served = assets::serve_app_asset(context.assets, context.config.security_policy, request);
    if (!served || !assets::lookup_asset(context.assets, served->path))
        std::abort();
    bool const page = served->path.ends_with(".html");
    if (page != served->content_security_policy.has_value())
        std::abort();
    return 0;
}
