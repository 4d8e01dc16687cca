// Reads arbitrary bytes as the data of a pointer setting, of each registry type the program tells
// apart, and as a path text to compare. A value read and written back must read as the same
// value; the normal form of any text must be UTF-8.
#include "common/url_encoding.h"
#include "cursor_skins/cursor_paths.h"
#include "cursor_skins/cursor_registry.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace kavrion::cursor_skins;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    for (std::uint32_t const type : { 1u, 2u, 3u, 4u }) {
        kavrion::registry::RawValue const raw { type, { data, data + size } };
        auto const value = cursor_value_from_raw(raw);
        if (cursor_value_from_raw(cursor_value_to_raw(value)) != value)
            std::abort();
    }
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    auto const normal = cursor_path_normalize(text);
    if (!kavrion::url_detail::is_valid_utf8(normal))
        std::abort();
    (void)cursor_path_in_folder(text, { Value::Sz { normal } });
    return 0;
}
