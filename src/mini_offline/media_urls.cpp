/*
 * Accepts an image address from a lineup detail only when it resolves to an https URL on the media
 * host or a site host, with no user, password or port, and its path holds a plain key under the
 * image prefix. Root-relative paths are resolved against the primary site origin. The key is then
 * turned into three download addresses, and keys under the original-image folder get thumbnail
 * queries on each of them.
 */
#include "mini_offline/media_urls.h"

#include "common/url.h"
#include "mini_public_data/service_hosts.h"

#include <algorithm>
#include <cstddef>

namespace kavrion::mini_offline {

namespace {

    using mini_public_data::media_origin;
    using mini_public_data::primary_site_origin;
    using mini_public_data::secondary_site_origin;

    constexpr std::size_t longest_address = 4096;
    constexpr std::size_t shortest_key = 14;
    constexpr std::size_t longest_key = 300;
    constexpr std::string_view key_prefix = "lineups/image/";
    constexpr std::string_view original_prefix = "lineups/image/original/";
    constexpr std::string_view site_media_prefix = "/api/media/";
    constexpr std::string_view media_thumbnail_query = "?imageMogr2/thumbnail/1280x/format/webp";
    constexpr std::string_view site_thumbnail_query = "?variant=thumbnail&format=webp&width=1280";

    bool has_allowed_form(std::string_view text)
    {
        // Only absolute https addresses and root-relative paths pass; a leading "//" is refused
        // because it would name a host of its own.
        if (text.empty() || text.size() > longest_address || text.starts_with("//"))
            return false;
        return text.starts_with("/") || text.starts_with("https://");
    }

    // Below U+0020, U+007F to U+009F (C2 80 to C2 9F in UTF-8), or the backslash.
    bool has_refused_character(std::string_view text)
    {
        for (std::size_t i = 0; i < text.size(); ++i) {
            auto const byte = static_cast<unsigned char>(text[i]);
            if (byte < 0x20 || byte == 0x7F || byte == '\\')
                return true;
            // The i + 1 bound keeps the lookahead in range; a C2 byte at the very end is not
            // refused here.
            if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F)
                return true;
        }
        return false;
    }

    bool is_key_character(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
            || c == '_' || c == '/';
    }

    bool is_plain_key(std::string_view key)
    {
        // shortest_key equals the prefix's length of 14, so a key that is only the prefix passes
        // this test but fails below on its empty last segment.
        if (key.size() < shortest_key || key.size() > longest_key || !key.starts_with(key_prefix))
            return false;
        if (!std::ranges::all_of(key, is_key_character))
            return false;
        // Each "/"-separated segment must be non-empty and neither "." nor "..", so
        // "lineups/image//a" and "lineups/image/../x" are both refused.
        while (true) {
            auto const end = key.find('/');
            auto const name = key.substr(0, end);
            if (name.empty() || name == "." || name == "..")
                return false;
            if (end == std::string_view::npos)
                return true;
            key.remove_prefix(end + 1);
        }
    }

    // The path after the host's media prefix; nothing on any other host.
    std::optional<std::string> key_of(Url const& url)
    {
        // host() is set here, because normalize_media_url refuses URLs without a host before
        // calling this.
        auto const& host = *url.host();
        std::string path = url.path();
        if (mini_public_data::is_site_host(host) && path.starts_with(site_media_prefix))
            return path.substr(site_media_prefix.size());
        if (mini_public_data::is_media_host(host) && path.starts_with("/"))
            return path.substr(1);
        return std::nullopt;
    }

    ImageCandidates candidates_for(std::string const& key)
    {
        bool const original = key.starts_with(original_prefix);
        // Only originals get queries: "lineups/image/original/a.png" gets the thumbnail query on
        // all three addresses, while "lineups/image/a.png" gets none.
        std::string const media_query(original ? media_thumbnail_query : "");
        std::string const site_query(original ? site_thumbnail_query : "");
        auto const site
            = [&](std::string const& origin) { return origin + std::string(site_media_prefix) + key + site_query; };
        return { media_origin() + "/" + key + media_query, site(primary_site_origin()), site(secondary_site_origin()) };
    }

}

std::optional<ImageCandidates> normalize_media_url(std::string_view text)
{
    if (!has_allowed_form(text) || has_refused_character(text))
        return std::nullopt;
    // Parsed once, on first use, against the primary site origin; value() expects that origin to
    // form a valid URL.
    static Url const base = parse_url(primary_site_origin() + "/").value();
    auto const url = parse_url(text, base);
    if (!url || url->scheme() != "https" || !url->username().empty() || !url->password().empty() || url->port()
        || !url->host() || url->host()->empty())
        return std::nullopt;
    auto const key = key_of(*url);
    if (!key || !is_plain_key(*key))
        return std::nullopt;
    return candidates_for(*key);
}

}
