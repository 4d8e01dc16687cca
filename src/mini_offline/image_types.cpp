/*
 * Finds an image's format by matching its leading bytes against a fixed table of signatures. Each
 * signature is one or two byte runs at fixed offsets, and the first row whose runs all match gives
 * the MIME type returned.
 */
#include "mini_offline/image_types.h"

#include <array>

namespace kavrion::mini_offline {

namespace {

    using namespace std::string_view_literals;

    // A run of bytes that must stand at an offset; an empty run stands anywhere.
    struct Mark {
        std::size_t offset = 0;
        std::string_view bytes;
    };

    // A MIME type and up to two runs that must both be present; the defaulted second run is empty
    // and so matches any input.
    struct Signature {
        std::string_view mime;
        Mark first;
        Mark second {};
    };

    // Tried in this order; the first that matches wins.
    constexpr std::array signatures {
        Signature { "image/webp", { 0, "RIFF" }, { 8, "WEBP" } },
        Signature { "image/png", { 0, "\x89PNG\r\n\x1a\n"sv } },
        Signature { "image/jpeg", { 0, "\xff\xd8\xff"sv } },
        Signature { "image/gif", { 0, "GIF87a" } },
        Signature { "image/gif", { 0, "GIF89a" } },
        Signature { "image/avif", { 4, "ftyp" }, { 8, "avif" } },
        Signature { "image/avif", { 4, "ftyp" }, { 8, "avis" } },
    };

    bool has(std::string_view bytes, Mark const& mark)
    {
        // The length check comes first so substr never starts past the end: a 10-byte input cannot
        // hold "WEBP" at offset 8 (that needs 12 bytes), so the WebP row fails instead of
        // throwing.
        return bytes.size() >= mark.offset + mark.bytes.size()
            && bytes.substr(mark.offset, mark.bytes.size()) == mark.bytes;
    }

}

std::optional<std::string_view> sniff_image_type(std::string_view bytes)
{
    for (auto const& signature : signatures) {
        if (has(bytes, signature.first) && has(bytes, signature.second))
            return signature.mime;
    }
    // Empty input matches no row, since every row's first run is non-empty.
    return std::nullopt;
}

}
