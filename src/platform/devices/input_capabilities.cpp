/*
 * Turns the kernel's printed event bitmaps into vectors of words and tests single bits in them to
 * judge whether a device acts as a mouse or a keyboard. parse reads each space-separated group as
 * one hexadecimal long and inserts it at the front, so the last printed group, the least
 * significant, ends up at index 0. has then finds a bit by dividing its number by the word width.
 */
#include "platform/devices/input_capabilities.h"

#include <array>
#include <climits>
#include <linux/input-event-codes.h>

namespace kavrion::devices {

namespace {

    constexpr std::size_t bits_per_word = sizeof(unsigned long) * CHAR_BIT;
    // Four bits per hex digit, so a 64-bit long holds at most 16 digits.
    constexpr std::size_t hex_digits_per_word = bits_per_word / 4;
    // The key bitmap is the largest (KEY_MAX + 1 bits); anything longer is no bitmap of ours.
    constexpr std::size_t most_words = (KEY_MAX + bits_per_word) / bits_per_word;

    constexpr std::array<unsigned, 26> letter_keys { KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I,
        KEY_J, KEY_K, KEY_L, KEY_M, KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y,
        KEY_Z };

    std::optional<unsigned> hex_digit(char c)
    {
        if (c >= '0' && c <= '9')
            return static_cast<unsigned>(c - '0');
        if (c >= 'a' && c <= 'f')
            return static_cast<unsigned>(c - 'a' + 10);
        return std::nullopt;
    }

    std::optional<unsigned long> parse_word(std::string_view text)
    {
        // An empty group comes from a leading, trailing or doubled space. A group with more digits
        // than a word holds would overflow the shift below.
        if (text.empty() || text.size() > hex_digits_per_word)
            return std::nullopt;
        unsigned long word = 0;
        for (char const c : text) {
            auto const digit = hex_digit(c);
            if (!digit)
                return std::nullopt;
            // Digits accumulate most significant first: "1f" gives 0x1 and then 0x1f. Upper-case
            // digits are refused by hex_digit.
            word = (word << 4) | *digit;
        }
        return word;
    }

}

std::optional<CapabilityBits> CapabilityBits::parse(std::string_view text)
{
    // Only one line end is dropped; any other trailing character fails the word parse.
    if (text.ends_with('\n'))
        text.remove_suffix(1);
    CapabilityBits bits;
    for (;;) {
        // The check runs before each word, so at most most_words words are accepted.
        if (bits.m_words.size() == most_words)
            return std::nullopt;
        auto const space = text.find(' ');
        auto const word = parse_word(text.substr(0, space));
        if (!word)
            return std::nullopt;
        // With 64-bit longs, "3 0" stores 0 and then 3, so bits 64 and 65 are set.
        bits.m_words.insert(bits.m_words.begin(), *word);
        if (space == std::string_view::npos)
            return bits;
        text.remove_prefix(space + 1);
    }
}

bool CapabilityBits::has(unsigned bit) const
{
    auto const word = bit / bits_per_word;
    // Bits beyond the stored words count as clear, so a short bitmap simply lacks the high codes.
    return word < m_words.size() && ((m_words[word] >> (bit % bits_per_word)) & 1) != 0;
}

bool is_mouse_capable(CapabilityBits const& keys, CapabilityBits const& relative_axes)
{
    return relative_axes.has(REL_X) && relative_axes.has(REL_Y) && keys.has(BTN_LEFT);
}

bool is_keyboard_capable(CapabilityBits const& keys)
{
    for (auto const key : letter_keys) {
        if (!keys.has(key))
            return false;
    }
    return true;
}

}
