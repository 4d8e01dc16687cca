/*
 * Tests two text helpers with tables of cases. device_text_from_utf16 reads a UTF-16 buffer up to
 * a unit limit and yields trimmed UTF-8 text, or nothing when the text is empty, too long or
 * malformed. filter_device_manufacturer drops maker texts that name no actual maker. Each case
 * runs under SCOPED_TRACE, so a failure names the case that broke.
 */
#include "equipment_detection/device_text.h"

#include <gtest/gtest.h>

using namespace kavrion::equipment_detection;

namespace {

// buffer holds the UTF-16 units as read and limit is the most units the reader may take. text is
// the expected result, with nullopt meaning the buffer is refused.
struct TextCase {
    char const* name;
    std::u16string buffer;
    std::size_t limit;
    std::optional<std::string> text;
};

}

TEST(DeviceText, ReadsTrimmedPrintableTextsAndRefusesTheRest)
{
    // There are 126 units and no terminator. With a limit of 126 the reader takes the whole
    // buffer, so reaching the limit ends the text just as a zero unit does.
    std::u16string const full_product(126, u'x');
    // Reading stops at the first zero unit or at the limit. Tab, U+0085 and U+3000 are trimmed at
    // the ends, and a text left empty is refused. The 256-unit case passes and the 257-unit case
    // is refused even under a limit of 300. A control character inside the text refuses all of it,
    // but U+00A0 inside stays. An unpaired surrogate refuses the text, while a pair becomes one
    // character. A resource reference, a device path or a network path is refused, but a single
    // leading backslash is kept.
    TextCase const cases[] = {
        { "terminated text", std::u16string(u"Acme Glide Pro\0junk", 19), 64, "Acme Glide Pro" },
        { "two spaces at each end", u"  Acme Glide Pro  ", 64, "Acme Glide Pro" },
        { "126 units without terminator read in full", full_product, 126, std::string(126, 'x') },
        { "the limit cuts the text", u"Acme Glide", 4, "Acme" },
        { "first unit zero", std::u16string(u"\0Acme", 5), 64, std::nullopt },
        { "empty buffer", u"", 64, std::nullopt },
        { "only white space", u" \t\u3000 ", 64, std::nullopt },
        { "256 units", std::u16string(256, u'a'), 300, std::string(256, 'a') },
        { "257 units", std::u16string(257, u'a'), 300, std::nullopt },
        { "tab between words", u"Acme\tGlide", 64, std::nullopt },
        { "U+0085 between words", u"Acme\u0085Glide", 64, std::nullopt },
        { "tab and U+0085 at the ends", u"\tAcme Glide\u0085", 64, "Acme Glide" },
        { "delete character", u"Acme\u007FGlide", 64, std::nullopt },
        { "C1 control U+009F", u"Acme\u009FGlide", 64, std::nullopt },
        { "U+00A0 inside stays", u"Acme\u00A0Glide", 64, "Acme\u00A0Glide" },
        { "unpaired high surrogate", u"Acme \xD83D", 64, std::nullopt },
        { "unpaired low surrogate", u"\xDE00 Acme", 64, std::nullopt },
        { "a pair is one character", u"Acme \U0001F5B1", 64, "Acme 🖱" },
        { "Chinese name", u" 罗技无线鼠标 ", 64, "罗技无线鼠标" },
        { "resource reference", u"@input.inf,%hid_device%;HID Keyboard", 64, std::nullopt },
        { "device path", u"Port \\Device\\HarddiskVolume1", 64, std::nullopt },
        { "network path", u"\\\\server\\share", 64, std::nullopt },
        { "one backslash is a name", u"\\Acme", 64, "\\Acme" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(device_text_from_utf16(c.buffer, c.limit), c.text);
    }
}

TEST(DeviceText, DropsMakerTextsThatNameNoMaker)
{
    struct Case {
        char const* text;
        bool kept;
    };
    // Texts in parentheses are dropped, and so are generic words in English or Chinese and a
    // USB-audio phrase even when other words surround it. Any casing of unknown, with or without
    // trailing punctuation, is dropped too. The operating-system maker's name is dropped alone or
    // with Corporation, but kept with Ltd.
    Case const cases[] = {
        { "(Standard system devices)", false },
        { "(标准键盘)", false },
        { "Generic", false },
        { "通用串行总线", false },
        { "USB Audio", false },
        { "Acme USB 音频", false },
        { "Microsoft Corporation", false },
        { "Microsoft", false },
        { "unknown", false },
        { "UNKNOWN!", false },
        { "Microsoft Ltd", true },
        { "Acme Inc.", true },
        { "Logitech", true },
        { "罗技", true },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        auto const filtered = filter_device_manufacturer(std::string(c.text));
        EXPECT_EQ(filtered, c.kept ? std::optional<std::string>(c.text) : std::nullopt);
    }
    // A missing maker goes through as missing rather than being filtered.
    EXPECT_EQ(filter_device_manufacturer(std::nullopt), std::nullopt);
}
