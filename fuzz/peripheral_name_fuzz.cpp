// Reads arbitrary bytes as the UTF-16LE units of a device text, as a USB device may report any, and
// runs the name rules on what is read. A text that is read is trimmed, printable and no system
// reference; it is one of three kinds, and a headphone is never a receiver; its colour ends it.
#include "equipment_detection/device_text.h"
#include "equipment_detection/name_colour.h"
#include "equipment_detection/peripheral_names.h"
#include "round_trip.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    using namespace kavrion::equipment_detection;
    using kavrion::fuzz::fault;
    std::u16string units(size / 2, u'\0');
    for (std::size_t at = 0; at < units.size(); ++at)
        units[at] = static_cast<char16_t>(data[2 * at] | (data[2 * at + 1] << 8));
    auto const text = device_text_from_utf16(units, units.size());
    if (!text)
        return 0;
    if (text->empty() || text->front() == ' ' || text->back() == ' ' || text->front() == '@')
        fault("a text read untrimmed, empty or as a reference", *text);
    for (char const c : *text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            fault("a control character read", *text);
    }
    auto const maker = filter_device_manufacturer(*text);
    if (maker && maker != text)
        fault("a maker text changed", *text);
    auto const kind = classify_peripheral_name(*text, maker);
    if (kind != model_identification && kind != generic_identification && kind != receiver_identification)
        fault("an unknown identification", *text);
    PeripheralCandidate candidate { audio_key(*text), *text, maker, std::string(audio_source), std::nullopt,
        PeripheralKind::Headphones };
    if (candidate_identification(candidate) == receiver_identification)
        fault("a headphone read as a receiver", *text);
    if (auto const colour = name_colour(*text); colour && text->find(*colour) == std::string::npos)
        fault("a colour that the name does not hold", *text);
    return 0;
}
