// Judges arbitrary bytes as a public lineup data path; an allowed path is the catalogue or one
// lineup whose id reads back as a non-zero 32-bit number.
#include "mini_public_data/public_fetch.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace kavrion::mini_public_data;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view const path(reinterpret_cast<char const*>(data), size);
    if (!parse_public_data_path(path) || path == catalogue_path)
        return 0;
    if (!path.starts_with(lineup_path_prefix))
        std::abort();
    std::string const digits(path.substr(lineup_path_prefix.size()));
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
        std::abort();
    auto const id = std::strtoull(digits.c_str(), nullptr, 10);
    if (id == 0 || id > UINT32_MAX)
        std::abort();
    return 0;
}
