/*
 * Table-driven check of content_type_for. Text kinds such as pages, style sheets, scripts and JSON
 * are chosen by the path's extension. Images and fonts are chosen by their leading bytes, so a
 * file whose name and bytes disagree gets the type its bytes show. Empty or unrecognised bytes
 * fall back to application/octet-stream, even under an image extension.
 */
#include "assets/content_type.h"

#include <gtest/gtest.h>

namespace kavrion::assets {
namespace {

    using namespace std::string_view_literals;

    struct Case {
        char const* name;
        std::string_view path;
        std::string_view bytes;
        char const* type;
    };

    // The sv suffix keeps the embedded NUL bytes; a plain literal turned into a string_view would
    // stop at the first one.
    constexpr std::string_view png = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"sv;

    // "other riff" shares the RIFF prefix and the .webp name with the webp case but lacks its form
    // type, so neither the prefix nor the extension alone makes an image.
    Case const cases[] = {
        { "page", "/index.html", "<!doctype html>", "text/html" },
        { "style sheet", "/styles.css", "body{}", "text/css" },
        { "script", "/ui.js", "export {}", "text/javascript" },
        { "json", "/mini/build-source.json", "{}", "application/json" },
        { "icon", "/assets/icon.ico", "\0\0\1\0"sv, "image/vnd.microsoft.icon" },
        { "video", "/assets/scenes/sign-in.mp4",
            "\0\0\0\x20"
            "ftypisom"sv,
            "video/mp4" },
        { "png", "/assets/maps/bind.png", png, "image/png" },
        { "png named otherwise", "/assets/maps/bind.webp", png, "image/png" },
        { "jpeg", "/assets/equipment/x.jpg", "\xFF\xD8\xFF\xE0", "image/jpeg" },
        { "gif", "/a.gif", "GIF89a....", "image/gif" },
        { "webp", "/a.webp", "RIFF\x10\0\0\0WEBPVP8 "sv, "image/webp" },
        { "other riff", "/a.webp", "RIFF\x10\0\0\0WAVEfmt "sv, "application/octet-stream" },
        { "woff2 font", "/assets/fonts/title.woff2", "wOF2\0\1\0\0"sv, "font/woff2" },
        { "unknown", "/assets/data.bin", "\1\2\3", "application/octet-stream" },
        { "empty", "/assets/empty.png", "", "application/octet-stream" },
    };

    TEST(ContentType, ByExtensionForTextKindsAndBySignatureForImagesAndFonts)
    {
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(content_type_for(c.path, c.bytes), c.type);
        }
    }

}
}
