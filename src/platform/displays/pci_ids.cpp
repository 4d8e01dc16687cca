/*
 * Looks up a vendor and device name in text laid out like pci.ids: vendors at column zero, their
 * devices after one tab, subsystems after two. The scan goes line by line, finds the vendor, then
 * searches only that vendor's device lines until the next unindented line. A name not found is
 * written as four lowercase hex digits.
 */
#include "platform/displays/pci_ids.h"

#include <charconv>
#include <optional>

namespace kavrion::displays {

namespace {

    constexpr std::size_t id_digits = 4;

    // "<4 hex digits><blanks><name>": the id and the name.
    std::optional<std::pair<std::uint16_t, std::string_view>> id_line(std::string_view line)
    {
        // Four digits alone, with no separator or name, are refused.
        if (line.size() <= id_digits)
            return std::nullopt;
        std::uint16_t id = 0;
        auto const [end, error] = std::from_chars(line.data(), line.data() + id_digits, id, 16);
        // from_chars stops early at a non-hex character, so checking the end point refuses ids
        // shorter than four digits.
        if (error != std::errc() || end != line.data() + id_digits
            || (line[id_digits] != ' ' && line[id_digits] != '\t'))
            return std::nullopt;
        auto const name_start = line.find_first_not_of(" \t", id_digits);
        if (name_start == std::string_view::npos)
            return std::nullopt;
        auto name = line.substr(name_start);
        // Strips the carriage return of a CRLF line and trailing spaces.
        while (!name.empty() && (name.back() == '\r' || name.back() == ' '))
            name.remove_suffix(1);
        return std::pair { id, name };
    }

    std::string hex_id(std::uint16_t id)
    {
        char digits[id_digits] {};
        auto const [end, error] = std::to_chars(digits, digits + id_digits, id, 16);
        // Pads to four digits: 0x1f prints as "1f" and becomes "001f".
        std::string text(id_digits - static_cast<std::size_t>(end - digits), '0');
        return text.append(digits, end);
    }

}

std::string pci_device_description(std::string_view pci_ids, std::uint16_t vendor, std::uint16_t device)
{
    std::optional<std::string_view> vendor_name;
    std::optional<std::string_view> device_name;
    // The scan stops as soon as the device is found.
    while (!pci_ids.empty() && !device_name) {
        auto const end = pci_ids.find('\n');
        auto const line = pci_ids.substr(0, end);
        // A last line without a line feed is still read, and the text then counts as empty.
        pci_ids = end == std::string_view::npos ? std::string_view() : pci_ids.substr(end + 1);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() != '\t') {
            // A vendor, or the list of device classes after the last vendor.
            if (vendor_name)
                break;
            auto const entry = id_line(line);
            if (entry && entry->first == vendor)
                vendor_name = entry->second;
            continue;
        }
        // A second tab marks a subsystem line, which is skipped.
        if (vendor_name && line.size() > 1 && line[1] != '\t') {
            auto const entry = id_line(line.substr(1));
            if (entry && entry->first == device)
                device_name = entry->second;
        }
    }
    // For vendor 0x1234 and device 0x5678, neither listed, the result is "1234 5678".
    std::string description = vendor_name ? std::string(*vendor_name) : hex_id(vendor);
    description += ' ';
    description += device_name ? std::string(*device_name) : hex_id(device);
    return description;
}

}
