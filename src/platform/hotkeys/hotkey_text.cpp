/*
 * Turns hotkey text into a Shortcut: split_at_plus cuts the text at each '+', and every part is
 * read as a modifier or, once and last, as the key. Key names are matched after ASCII lowering, in
 * a fixed order: a single letter with an optional "key" prefix, then a prefix-and-number run such
 * as "f12" or "numpad3", then the named-key table. All tables are constexpr arrays searched
 * linearly, so lookups need no set-up and share no state.
 */
#include "platform/hotkeys/hotkey_text.h"

#include "common/trim.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <utility>
#include <vector>

namespace kavrion::hotkeys {

namespace {

    // Looked up only with lowered text, by exact match. Several spellings give the same bit, and
    // parse_hotkey ORs the bits, so "ctrl+control+x" is the same shortcut as "ctrl+x".
    constexpr auto modifier_names = std::to_array<std::pair<std::string_view, Modifier>>({
        { "alt", alt },
        { "option", alt },
        { "ctrl", control },
        { "control", control },
        { "shift", shift },
        { "super", super },
        { "cmd", super },
        { "command", super },
        // The "command on a Mac, else control" family: this client never runs on a Mac.
        { "cmdorctrl", control },
        { "cmdorcontrol", control },
        { "commandorctrl", control },
        { "commandorcontrol", control },
    });

    // The names of the keys outside the numbered runs, in lower case.
    constexpr auto key_names = std::to_array<std::pair<std::string_view, Key>>({
        { "`", Key::Backquote },
        { "backquote", Key::Backquote },
        { "\\", Key::Backslash },
        { "backslash", Key::Backslash },
        { "[", Key::BracketLeft },
        { "bracketleft", Key::BracketLeft },
        { "]", Key::BracketRight },
        { "bracketright", Key::BracketRight },
        { ",", Key::Comma },
        { "comma", Key::Comma },
        { "=", Key::Equal },
        { "equal", Key::Equal },
        { "-", Key::Minus },
        { "minus", Key::Minus },
        { ".", Key::Period },
        { "period", Key::Period },
        { "'", Key::Quote },
        { "quote", Key::Quote },
        { ";", Key::Semicolon },
        { "semicolon", Key::Semicolon },
        { "/", Key::Slash },
        { "slash", Key::Slash },
        { "backspace", Key::Backspace },
        { "capslock", Key::CapsLock },
        { "enter", Key::Enter },
        { "space", Key::Space },
        { "tab", Key::Tab },
        { "delete", Key::Delete },
        { "end", Key::End },
        { "home", Key::Home },
        { "insert", Key::Insert },
        { "pagedown", Key::PageDown },
        { "pageup", Key::PageUp },
        { "printscreen", Key::PrintScreen },
        { "scrolllock", Key::ScrollLock },
        { "pause", Key::Pause },
        { "pausebreak", Key::Pause },
        { "escape", Key::Escape },
        { "esc", Key::Escape },
        { "arrowup", Key::ArrowUp },
        { "up", Key::ArrowUp },
        { "arrowdown", Key::ArrowDown },
        { "down", Key::ArrowDown },
        { "arrowleft", Key::ArrowLeft },
        { "left", Key::ArrowLeft },
        { "arrowright", Key::ArrowRight },
        { "right", Key::ArrowRight },
        { "numlock", Key::NumLock },
        { "numpadadd", Key::NumpadAdd },
        { "numadd", Key::NumpadAdd },
        { "numpadplus", Key::NumpadAdd },
        { "numplus", Key::NumpadAdd },
        { "numpaddecimal", Key::NumpadDecimal },
        { "numdecimal", Key::NumpadDecimal },
        { "numpaddivide", Key::NumpadDivide },
        { "numdivide", Key::NumpadDivide },
        { "numpadenter", Key::NumpadEnter },
        { "numenter", Key::NumpadEnter },
        { "numpadequal", Key::NumpadEqual },
        { "numequal", Key::NumpadEqual },
        { "numpadmultiply", Key::NumpadMultiply },
        { "nummultiply", Key::NumpadMultiply },
        { "numpadsubtract", Key::NumpadSubtract },
        { "numsubtract", Key::NumpadSubtract },
        { "audiovolumeup", Key::AudioVolumeUp },
        { "volumeup", Key::AudioVolumeUp },
        { "audiovolumedown", Key::AudioVolumeDown },
        { "volumedown", Key::AudioVolumeDown },
        { "audiovolumemute", Key::AudioVolumeMute },
        { "volumemute", Key::AudioVolumeMute },
        { "mediaplay", Key::MediaPlay },
        { "mediapause", Key::MediaPause },
        { "mediaplaypause", Key::MediaPlayPause },
        { "mediastop", Key::MediaStop },
        { "mediatracknext", Key::MediaTrackNext },
        { "mediatrackprev", Key::MediaTrackPrev },
        { "mediatrackprevious", Key::MediaTrackPrev },
    });

    // Runs of keys named by a prefix and a number: "F1" to "F24", "Numpad0" to "Numpad9".
    struct NumberedRun {
        std::string_view prefix;
        Key first;
        // Inclusive bounds of the number after the prefix; number n gives the key n - lowest
        // places after first, so "f3" is two places after F1.
        unsigned lowest;
        unsigned highest;
    };

    // The empty prefix takes a bare number, so "7" and "digit7" both give Digit7. A name that fits
    // a prefix but not a number, such as "numpad5" against "" or "num", just moves on to the next
    // run, so the order of the entries does not change the result.
    constexpr auto numbered_runs = std::to_array<NumberedRun>({
        { "digit", Key::Digit0, 0, 9 },
        { "", Key::Digit0, 0, 9 },
        { "f", Key::F1, 1, 24 },
        { "numpad", Key::Numpad0, 0, 9 },
        { "num", Key::Numpad0, 0, 9 },
    });

    std::string lower(std::string_view text)
    {
        std::string result(text);
        // ASCII only: bytes outside A-Z, including those of multi-byte UTF-8 characters, pass
        // through unchanged, so no locale affects the result.
        std::ranges::transform(
            result, result.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; });
        return result;
    }

    std::string_view trim(std::string_view text)
    {
        constexpr std::string_view blanks = " \t\n\v\f\r";
        return trimmed(text, blanks);
    }

    std::optional<Key> letter_key(std::string_view name)
    {
        // "keyq" and "q" both give Q; "key" alone leaves an empty name and fails the size check
        // below.
        if (name.starts_with("key"))
            name.remove_prefix(3);
        if (name.size() != 1 || name[0] < 'a' || name[0] > 'z')
            return std::nullopt;
        // Relies on the letters following each other from Key::A: "c" is two places after A.
        return key_after(Key::A, static_cast<std::size_t>(name[0] - 'a'));
    }

    // Only plain decimal numbers: no sign, no leading zero.
    std::optional<Key> numbered_key(std::string_view name)
    {
        for (auto const& run : numbered_runs) {
            if (!name.starts_with(run.prefix))
                continue;
            auto const digits = name.substr(run.prefix.size());
            unsigned number = 0;
            auto const [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
            // Rejects "f" (no digits), "fx" and "f1x" (not all digits), "f07" (leading zero,
            // though "0" alone passes), values too large for unsigned, and "f0" or "f25" (outside
            // the run); a rejected run moves on to the next rather than failing.
            if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()
                || (digits.size() > 1 && digits[0] == '0') || number < run.lowest || number > run.highest)
                continue;
            return key_after(run.first, number - run.lowest);
        }
        return std::nullopt;
    }

    std::optional<Modifier> modifier_from_name(std::string_view lowered)
    {
        auto const found = std::ranges::find(modifier_names, lowered, &std::pair<std::string_view, Modifier>::first);
        if (found == modifier_names.end())
            return std::nullopt;
        return found->second;
    }

    std::vector<std::string_view> split_at_plus(std::string_view text)
    {
        std::vector<std::string_view> tokens;
        // Always yields at least one token: "" gives one empty token, "ctrl++" gives "ctrl", ""
        // and "". Empty tokens are kept, and parse_hotkey rejects them.
        for (;;) {
            auto const plus = text.find('+');
            tokens.push_back(text.substr(0, plus));
            if (plus == std::string_view::npos)
                return tokens;
            text.remove_prefix(plus + 1);
        }
    }

}

std::optional<Key> key_from_name(std::string_view name)
{
    // Lowered once; letters are tried first, so "f" is the letter F and only "f1" to "f24" reach
    // the function keys.
    auto const lowered = lower(name);
    if (auto key = letter_key(lowered))
        return key;
    if (auto key = numbered_key(lowered))
        return key;
    auto const found
        = std::ranges::find(key_names, std::string_view(lowered), &std::pair<std::string_view, Key>::first);
    if (found == key_names.end())
        return std::nullopt;
    return found->second;
}

std::optional<Shortcut> parse_hotkey(std::string_view text)
{
    auto const tokens = split_at_plus(text);
    // A single token takes the untrimmed text, so " F9" fails here while "ctrl+ F9" passes; a lone
    // modifier such as "alt" is no key name and fails too.
    if (tokens.size() == 1) {
        auto const key = key_from_name(text);
        if (!key)
            return std::nullopt;
        return make_shortcut(0, *key);
    }
    Modifiers modifiers = 0;
    std::optional<Key> key;
    for (auto const token : tokens) {
        auto const name = trim(token);
        // Fails on an empty part ("alt++z") and on any part after the key ("z+alt" takes z as the
        // key, then meets alt).
        if (name.empty() || key)
            return std::nullopt;
        // A part is tried as a modifier first; key_from_name gets the trimmed part with its case
        // and lowers it itself.
        if (auto const modifier = modifier_from_name(lower(name)))
            modifiers |= *modifier;
        else if (!(key = key_from_name(name)))
            return std::nullopt;
    }
    // "ctrl+shift" has only modifiers and gives none.
    if (!key)
        return std::nullopt;
    return make_shortcut(modifiers, *key);
}

}
