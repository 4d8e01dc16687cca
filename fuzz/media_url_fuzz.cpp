// Judges arbitrary bytes as a lineup image address. An accepted address gives three https download
// addresses that depend only on its key, so each of them, judged again, gives the same three.
#include "common/url.h"
#include "mini_offline/media_urls.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace kavrion;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    auto const candidates = mini_offline::normalize_media_url(text);
    if (!candidates)
        return 0;
    for (auto const& candidate : *candidates) {
        auto const url = parse_url(candidate);
        if (!url || url->scheme() != "https" || url->href() != candidate)
            std::abort();
        if (mini_offline::normalize_media_url(candidate) != candidates)
            std::abort();
    }
    return 0;
}
