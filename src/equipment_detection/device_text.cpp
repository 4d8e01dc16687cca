/*
 * Turns raw device strings into display text and drops maker texts that name a driver or a
 * placeholder. Both property readers in the enumeration pass their buffers through
 * device_text_from_utf16. The Plug and Play name reader passes each manufacturer through
 * filter_device_manufacturer.
 */
#include "equipment_detection/device_text.h"

#include "equipment_detection/unicode_text.h"
#include "local_files/text_filters.h"

#include <algorithm>
#include <array>

namespace kavrion::equipment_detection {

namespace {

    constexpr std::size_t longest_device_text = 256;

    // Lower-cased maker texts containing one of these come from a system driver, not the maker.
    constexpr std::array<std::string_view, 6> driver_manufacturer_words { "standard", "标准", "generic", "通用",
        "usb audio", "usb 音频" };
    // Maker texts whose letters and digits are exactly one of these.
    constexpr std::array<std::string_view, 4> placeholder_manufacturers { "generic", "unknown", "microsoft",
        "microsoftcorporation" };

    bool is_control(char c)
    {
        auto const byte = static_cast<unsigned char>(c);
        // Every byte of a multi-byte UTF-8 sequence is 0x80 or above, so only ASCII controls match
        // here.
        return byte < 0x20 || byte == 0x7F;
    }

    // U+0080 to U+009F: C2 80 to C2 9F in UTF-8.
    bool has_c1_control(std::string_view text)
    {
        for (std::size_t at = 0; at + 1 < text.size(); ++at) {
            // For a C1 control the byte after C2 is 80 to 9F. A0 and above are ordinary
            // characters, such as the no-break space.
            if (static_cast<unsigned char>(text[at]) == 0xC2 && static_cast<unsigned char>(text[at + 1]) <= 0x9F)
                return true;
        }
        return false;
    }

    bool is_system_reference(std::string_view text)
    {
        return text.starts_with("@") || text.find("\\Device\\") != std::string_view::npos || text.starts_with("\\\\");
    }

}

std::optional<std::string> device_text_from_utf16(std::u16string_view buffer, std::size_t limit)
{
    auto const looked_at = buffer.substr(0, std::min(limit, buffer.size()));
    // Without a zero unit, the whole looked-at span is the text.
    auto const count = std::min(looked_at.find(u'\0'), looked_at.size());
    // The count is in UTF-16 units, taken before trimming, so 257 units are refused even if most
    // of them are spaces.
    if (count == 0 || count > longest_device_text)
        return std::nullopt;
    auto const decoded = utf8_from_utf16(looked_at.substr(0, count));
    if (!decoded)
        return std::nullopt;
    auto text = trim_unicode_white_space(*decoded);
    if (text.empty() || std::ranges::any_of(text, is_control) || has_c1_control(text) || is_system_reference(text))
        return std::nullopt;
    return text;
}

std::optional<std::string> filter_device_manufacturer(std::optional<std::string> text)
{
    if (!text)
        return std::nullopt;
    auto const lower = unicode_lower(*text);
    for (auto const word : driver_manufacturer_words) {
        if (lower.find(word) != std::string::npos)
            return std::nullopt;
    }
    auto const letters = local_files::keep_alnum_lowercase(*text);
    // For example, "Microsoft Corporation" becomes microsoftcorporation and is dropped, while
    // "Microsoft Xbox" becomes microsoftxbox and is kept.
    if (std::ranges::find(placeholder_manufacturers, letters) != placeholder_manufacturers.end())
        return std::nullopt;
    return text;
}

}
