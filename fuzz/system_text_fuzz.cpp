// Fixed UTF-16 buffers the system fills, as raw little-endian bytes: a text given is UTF-8 without
// control characters, blanks at its ends or doubled blanks, whatever the capacity.
#include "device_diagnostics/system_text.h"
#include "records/utf8.h"
#include "round_trip.h"

#include <cstddef>
#include <cstdint>

namespace {

// An absent text is allowed; a given one must be non-empty, with no space at either end and no two
// spaces in a row.
void check(std::optional<std::string> const& text, std::string_view input)
{
    using kavrion::fuzz::fault;
    if (!text)
        return;
    if (text->empty() || text->front() == ' ' || text->back() == ' ' || text->find("  ") != std::string::npos)
        fault("blanks left over", *text);
    // Steps one whole UTF-8 sequence at a time, so each check below sees the lead byte of a
    // character.
    for (std::size_t at = 0; at < text->size();) {
        auto const length = kavrion::records::utf8_sequence_length(std::string_view(*text).substr(at));
        if (length == 0)
            fault("a text that is not UTF-8", input);
        auto const byte = static_cast<unsigned char>((*text)[at]);
        // C1 controls U+0080 to U+009F encode as 0xC2 then 0x80 to 0x9F, so U+0085 arrives as 0xC2
        // 0x85.
        bool const c1 = byte == 0xC2 && length == 2 && static_cast<unsigned char>((*text)[at + 1]) <= 0x9F;
        if (byte < 0x20 || byte == 0x7F || c1)
            fault("a control character", input);
        at += length;
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    using namespace kavrion;
    std::u16string units;
    // Each byte pair becomes one unit, low byte first: 0x41 0x00 gives 'A'; an odd last byte is
    // dropped.
    for (std::size_t at = 0; at + 1 < size; at += 2)
        units += static_cast<char16_t>(data[at] | (data[at + 1] << 8));
    std::string_view const input(reinterpret_cast<char const*>(data), size);
    // The same units are tried with an exact, a halved and an over-large capacity.
    check(device_diagnostics::clean_system_text(units, units.size()), input);
    check(device_diagnostics::clean_system_text(units, units.size() / 2), input);
    check(device_diagnostics::clean_system_text(units, units.size() + 8), input);
    return 0;
}
