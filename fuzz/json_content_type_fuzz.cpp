// Reply headers as lines of "name: value"; whatever they hold, a reply declares JSON only through
// its first Content-Type, and only when that value names application/json before any ";".
#include "native_transport/json_content_type.h"
#include "round_trip.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>

using namespace kavrion;
using namespace kavrion::native_transport;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view const input(reinterpret_cast<char const*>(data), size);
    HttpHeaders headers;
    std::size_t start = 0;
    while (start < input.size()) {
        // find returns npos for a last line with no line feed, and min turns that into the input's
        // end.
        auto const end = std::min(input.find('\n', start), input.size());
        auto const line = input.substr(start, end - start);
        auto const colon = line.find(':');
        // Lines without a colon add nothing; the name stays as written while the value is trimmed
        // of spaces and tabs, so "Content-Type:  application/json" stores "application/json".
        if (colon != std::string_view::npos)
            headers.emplace_back(
                std::string(line.substr(0, colon)), std::string(trim_spaces_and_tabs(line.substr(colon + 1))));
        // Steps past the line feed; after the last line, start passes the input's size and the
        // loop ends.
        start = end + 1;
    }
    if (!has_json_content_type(headers))
        return 0;
    auto const first = first_header(headers, "content-type");
    if (!first || !is_header_text(*first))
        fuzz::fault("JSON declared without a Content-Type that is text", input);
    // Only the text before the first ';' is checked, lowercased byte by byte: "Application/JSON;
    // charset=utf-8" becomes "application/json".
    std::string essence(first->substr(0, first->find(';')));
    std::ranges::transform(
        essence, essence.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (essence.find("application/json") == std::string::npos)
        fuzz::fault("JSON declared by a Content-Type that does not name it", *first);
    return 0;
}
