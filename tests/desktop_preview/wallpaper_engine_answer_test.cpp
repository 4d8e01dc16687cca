/*
 * Checks three parsers on plain strings: the path a Wallpaper Engine query prints, the preview
 * name taken from a project's JSON, and the computer name shown next to the preview. Each parser
 * returns either a value or an error whose text is one of the preview texts, and the tests compare
 * whichever one the case expects. Encoding, size limits and unsafe names are covered at their
 * boundaries.
 */
#include "desktop_preview/computer_name.h"
#include "desktop_preview/preview_texts.h"
#include "desktop_preview/wallpaper_engine_answer.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::desktop_preview;

namespace {

// UTF-16LE without a mark: low byte first, so u"C" becomes 43 00.
std::string utf16le(std::u16string_view text)
{
    std::string bytes;
    for (char16_t const unit : text) {
        bytes += static_cast<char>(unit & 0xff);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

template<typename Parse>
void expect_cases(Parse parse, std::string_view input, std::string_view expected, bool ok)
{
    auto const result = parse(input);
    // When success differs from what the case expects, the value or the error text is printed to
    // show what came back instead.
    ASSERT_EQ(result.ok(), ok) << (result.ok() ? *result : result.error().text());
    EXPECT_EQ(ok ? *result : result.error().text(), expected);
}

}

TEST(WallpaperEngineAnswer, ReadsThePathInEitherEncoding)
{
    struct Case {
        char const* name;
        std::string bytes;
        std::string_view expected;
        bool ok;
    };
    std::string const path = "C:\\Steam\\workshop\\431960\\1\\scene.pkg";
    // Byte order marks, blanks, quotes and line ends are stripped, and UTF-16LE is recognised even
    // without a mark. An odd byte count or a lone surrogate makes the answer unusable. 16,384
    // bytes is the most accepted, and one more gives the no-answer text. A lone quote or a network
    // path is not local.
    Case const cases[] = {
        { "utf-8", path, path, true },
        { "utf-8 with marks, blanks and quotes", "\xef\xbb\xbf\xef\xbb\xbf \"" + path + "\"\r\n", path, true },
        { "utf-16le with a mark, quotes and a line end",
            "\xff\xfe" + utf16le(u"\"C:\\Steam\\workshop\\431960\\1\\scene.pkg\"\r\n"), path, true },
        { "utf-16le without a mark", utf16le(u"C:\\Steam\\workshop\\431960\\1\\scene.pkg"), path, true },
        { "utf-16le of an odd length", "\xff\xfe" + utf16le(u"C:\\a") + "x", texts::engine_answer_unusable, false },
        { "utf-16le with a lone surrogate", "\xff\xfe" + utf16le(u"C:\\a") + std::string("\x00\xd8", 2),
            texts::engine_answer_unusable, false },
        { "broken utf-8", "C:\\a\xff.jpg", texts::engine_answer_unusable, false },
        { "empty", "", texts::engine_no_answer, false },
        { "16,384 bytes, the most there may be", path + std::string(16'384 - path.size(), ' '), path, true },
        { "16,385 bytes", path + std::string(16'385 - path.size(), ' '), texts::engine_no_answer, false },
        { "only one quote", "\"" + path, texts::engine_wallpaper_not_local, false },
        { "a network path", "\\\\server\\share\\scene.pkg", texts::engine_wallpaper_not_local, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        expect_cases(parse_wallpaper_engine_answer, c.bytes, c.expected, c.ok);
    }
}

TEST(WallpaperEngineAnswer, TakesAPlainRelativePictureNameFromTheProject)
{
    struct Case {
        char const* name;
        std::string bytes;
        std::string_view expected;
        bool ok;
    };
    // Empty and 131,073-byte inputs both get the too-large text. Forward slashes come back as
    // backslashes. Deep nesting fails as no JSON, and a non-string preview counts as missing.
    // Parent, rooted and device names are refused, as is a 1,025-character name (1,021 + ".png").
    // Videos and names without an extension are unsupported formats.
    Case const cases[] = {
        { "plain", R"({"title":"x","preview":"preview.jpg"})", "preview.jpg", true },
        { "with a mark and a folder", "\xef\xbb\xbf{\"preview\":\"shots/Preview.GIF\"}", "shots\\Preview.GIF", true },
        { "empty", "", texts::project_too_large, false },
        { "too long", std::string(131'073, ' '), texts::project_too_large, false },
        { "no json", "preview.jpg", texts::project_not_json, false },
        { "nested too deep", std::string(200, '[') + std::string(200, ']'), texts::project_not_json, false },
        { "an array", "[]", texts::project_without_preview, false },
        { "no preview", R"({"file":"scene.json"})", texts::project_without_preview, false },
        { "a number", R"({"preview":1})", texts::project_without_preview, false },
        { "a parent", R"({"preview":"../other/preview.jpg"})", texts::preview_name_unusable, false },
        { "absolute", R"({"preview":"\\preview.jpg"})", texts::preview_name_unusable, false },
        { "rooted", R"({"preview":"/preview.jpg"})", texts::preview_name_unusable, false },
        { "a device", R"({"preview":"nul.jpg"})", texts::preview_name_unusable, false },
        { "too long a name", "{\"preview\":\"" + std::string(1'021, 'a') + ".png\"}", texts::preview_name_unusable,
            false },
        { "a video", R"({"preview":"preview.webm"})", texts::preview_format_unsupported, false },
        { "no extension", R"({"preview":"preview"})", texts::preview_format_unsupported, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        expect_cases(parse_project_preview_name, c.bytes, c.expected, c.ok);
    }
}

TEST(ComputerName, KeepsOnlyAShowableName)
{
    struct Case {
        std::string host;
        std::optional<std::string> expected;
    };
    // Surrounding spaces and tabs are trimmed; empty or blank names, control characters and
    // invalid UTF-8 give no name. 255 bytes are kept and 256 are refused.
    Case const cases[] = {
        { "gaming-pc", "gaming-pc" },
        { "  gaming-pc \t", "gaming-pc" },
        { "", std::nullopt },
        { "   ", std::nullopt },
        { "pc\x01name", std::nullopt },
        { "p\xc2\x85"
          "c",
            std::nullopt },
        { "\xff", std::nullopt },
        { std::string(255, 'a'), std::string(255, 'a') },
        { std::string(256, 'a'), std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(normalize_computer_name(c.host), c.expected);
    }
}
