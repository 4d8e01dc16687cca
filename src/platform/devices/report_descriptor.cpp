#include "platform/devices/report_descriptor.h"

#include <cstdint>

namespace kavrion::devices {

namespace {

    // Item prefixes without their size bits: tag in the high nibble, type in bits 2 and 3.
    constexpr std::uint8_t usage_page_item = 0x04; // global item, tag 0
    constexpr std::uint8_t usage_item = 0x08; // local item, tag 0
    constexpr std::uint8_t collection_item = 0xA0; // main item, tag 10
    constexpr std::uint8_t long_item_prefix = 0xFE;
    constexpr std::size_t long_item_header = 3; // prefix, data size, tag

    constexpr std::size_t data_size(std::uint8_t prefix)
    {
        constexpr std::size_t sizes[] = { 0, 1, 2, 4 };
        return sizes[prefix & 0x03];
    }

    std::uint32_t little_endian(std::string_view bytes)
    {
        std::uint32_t value = 0;
        for (std::size_t at = bytes.size(); at-- > 0;)
            value = (value << 8) | static_cast<std::uint8_t>(bytes[at]);
        return value;
    }

}

std::optional<HidUsage> top_level_usage(std::string_view descriptor)
{
    if (descriptor.size() > longest_report_descriptor)
        return std::nullopt;
    std::optional<std::uint16_t> page;
    std::optional<HidUsage> usage; // its page only when the item gave one
    std::size_t at = 0;
    while (at < descriptor.size()) {
        auto const prefix = static_cast<std::uint8_t>(descriptor[at]);
        if (prefix == long_item_prefix) {
            if (descriptor.size() - at < long_item_header)
                return std::nullopt;
            at += long_item_header + static_cast<std::uint8_t>(descriptor[at + 1]);
            continue;
        }
        auto const size = data_size(prefix);
        if (descriptor.size() - at - 1 < size)
            return std::nullopt;
        auto const data = little_endian(descriptor.substr(at + 1, size));
        auto const item = static_cast<std::uint8_t>(prefix & 0xFC);
        if (item == collection_item) {
            auto top = usage.value_or(HidUsage {});
            if (top.page == 0)
                top.page = page.value_or(0);
            return top;
        }
        if (item == usage_page_item && !page)
            page = static_cast<std::uint16_t>(data);
        // A four-byte usage is an extended one: its high half is the page.
        if (item == usage_item && !usage)
            usage
                = HidUsage { static_cast<std::uint16_t>(size == 4 ? data >> 16 : 0), static_cast<std::uint16_t>(data) };
        at += 1 + size;
    }
    return std::nullopt;
}

}
