#include "platform/downloads/download_names.h"

#include "common/trim.h"
#include "common/url_encoding.h"

namespace kavrion::downloads {

namespace {

    constexpr std::size_t max_extension_bytes = 16; // the dot included; a longer tail is no extension
    constexpr std::string_view trimmed_at_ends = " .";

    bool is_forbidden(unsigned char c) { return c == '/' || c == '\\' || c < 0x20 || c == 0x7f; }

    // Where the extension starts ("." included), or the name's end when it has none. A leading dot
    // starts no extension.
    std::size_t extension_start(std::string_view name)
    {
        auto const dot = name.rfind('.');
        if (dot == std::string_view::npos || dot == 0 || name.size() - dot > max_extension_bytes)
            return name.size();
        return dot;
    }

    // At most size bytes of text, never ending inside a UTF-8 sequence.
    std::string_view utf8_prefix(std::string_view text, std::size_t size)
    {
        if (size >= text.size())
            return text;
        while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80)
            --size;
        return text.substr(0, size);
    }

    std::string_view trim(std::string_view text) { return trimmed(text, trimmed_at_ends); }

}

std::string download_file_name(std::string_view suggested)
{
    std::string name = url_detail::utf8_with_replacement(suggested);
    for (char& c : name)
        if (is_forbidden(static_cast<unsigned char>(c)))
            c = '_';
    name = std::string(trim(name));
    if (name.size() > max_name_bytes) {
        auto const extension = std::string_view(name).substr(extension_start(name));
        auto const stem = trim(utf8_prefix(name, max_name_bytes - extension.size()));
        name = std::string(stem) + std::string(extension);
    }
    if (trim(name.substr(0, extension_start(name))).empty())
        return std::string(fallback_name);
    return name;
}

std::string numbered_name(std::string_view name, unsigned n)
{
    if (n == 0)
        return std::string(name);
    auto const split = extension_start(name);
    return std::string(name.substr(0, split)) + " (" + std::to_string(n) + ")" + std::string(name.substr(split));
}

}
