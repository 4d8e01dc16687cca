#include "equipment_detection/name_colour.h"

#include "equipment_detection/unicode_text.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kavrion::equipment_detection {

namespace {

    // Tried in this order; the first that the name ends with wins.
    constexpr std::array<std::string_view, 19> colour_words { "black", "white", "pink", "red", "blue", "green",
        "silver", "gray", "grey", "purple", "黑色", "白色", "粉色", "红色", "蓝色", "绿色", "银色", "灰色", "紫色" };

    constexpr std::array<std::pair<std::string_view, std::string_view>, 3> brackets { {
        { "(", ")" },
        { "[", "]" },
        { "（", "）" },
    } };

    std::string ascii_lower(std::string_view text)
    {
        std::string lower(text);
        std::ranges::transform(
            lower, lower.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        return lower;
    }

    bool is_ascii(std::string_view text)
    {
        return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    }

    // Where the word stands in the (lower-cased) name when one of the rules finds it at its end.
    std::optional<std::size_t> colour_position(std::string_view lower, std::string_view word)
    {
        for (auto const& [open, close] : brackets) {
            if (lower.ends_with(std::string(open) + std::string(word) + std::string(close)))
                return lower.size() - close.size() - word.size();
        }
        if (lower.ends_with(" " + std::string(word)))
            return lower.size() - word.size();
        if (!is_ascii(word) && lower.ends_with(word) && lower.size() > word.size())
            return lower.size() - word.size();
        return std::nullopt;
    }

}

std::optional<std::string> name_colour(std::string_view name)
{
    auto const trimmed = trim_unicode_white_space(name);
    // Only ASCII letters change, so every byte stays where it was.
    auto const lower = ascii_lower(trimmed);
    for (auto const word : colour_words) {
        if (auto const at = colour_position(lower, word))
            return trimmed.substr(*at, word.size());
    }
    return std::nullopt;
}

}
