/*
 * Picks a response content type for a served file, first by the path's extension and then by
 * signatures at the start of its bytes, with application/octet-stream when neither matches. Both
 * tables are scanned in order and the first match wins.
 */
#include "assets/content_type.h"

namespace kavrion::assets {

namespace {

    struct ByExtension {
        std::string_view extension;
        std::string_view type;
    };

    constexpr ByExtension extension_types[] = {
        { ".html", "text/html" },
        { ".css", "text/css" },
        { ".js", "text/javascript" }, // module scripts need a JavaScript type
        { ".json", "application/json" },
        { ".ico", "image/vnd.microsoft.icon" },
        { ".mp4", "video/mp4" },
    };

    // A signature is a prefix, and for container formats a tag further in.
    struct BySignature {
        std::string_view prefix;
        std::string_view type;
        std::size_t tag_offset = 0;
        std::string_view tag = {};
    };

    constexpr BySignature signature_types[] = {
        { "\x89PNG\r\n\x1a\n", "image/png" },
        { "\xFF\xD8\xFF", "image/jpeg" },
        { "GIF87a", "image/gif" },
        { "GIF89a", "image/gif" },
        { "RIFF", "image/webp", 8, "WEBP" },
        { "wOF2", "font/woff2" },
        { "wOFF", "font/woff" },
    };

    constexpr std::string_view unknown_type = "application/octet-stream";

    bool has_signature(std::string_view bytes, BySignature const& entry)
    {
        // A tagged entry also needs its tag at tag_offset. The size check keeps substr from
        // throwing on bytes shorter than the offset, and a RIFF file without the tag at offset 8
        // is not taken as webp.
        return bytes.starts_with(entry.prefix)
            && (entry.tag.empty()
                || (bytes.size() >= entry.tag_offset && bytes.substr(entry.tag_offset).starts_with(entry.tag)));
    }

}

std::string_view content_type_for(std::string_view path, std::string_view bytes)
{
    // Extensions are matched case-sensitively and before the bytes are looked at, so "/a.HTML"
    // falls through to the signatures.
    for (auto const& entry : extension_types) {
        if (path.ends_with(entry.extension))
            return entry.type;
    }
    for (auto const& entry : signature_types) {
        if (has_signature(bytes, entry))
            return entry.type;
    }
    return unknown_type;
}

}
