/*
 * Checks a lineup's public detail JSON against one lineup id and pulls out what an offline copy
 * keeps: capped text fields, the image download candidates and the lineup object written compactly
 * with sorted keys. offline_entry_from_detail runs its checks in a fixed order (shape and id,
 * published status, title, map and side, then images, then size) and answers with the text of the
 * first one that fails. Image addresses go through normalize_media_url, and collect_image_sources
 * keeps only the elements that pass it, tagged with their original positions.
 */
#include "mini_offline/lineup_detail.h"

#include "records/utf8.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

namespace kavrion::mini_offline {

namespace {

    using records::JsonValue;

    // Caps in Unicode scalar values.
    constexpr std::size_t title_cap = 500;
    constexpr std::size_t side_cap = 8;
    constexpr std::size_t map_cap = 80;
    constexpr std::size_t agent_cap = 80;
    constexpr std::size_t ability_cap = 100;
    constexpr std::size_t site_cap = 16;
    constexpr std::size_t content_type_cap = 20;
    constexpr std::size_t updated_cap = 80;

    // After capping, side must equal one of these two values exactly, or the detail is
    // unrecognised.
    constexpr std::array<std::string_view, 2> sides { "进攻", "防守" };
    // Any other contentType, including a missing one (read as empty text), is stored as "utility".
    constexpr std::array<std::string_view, 2> named_content_types { "wallbang", "smoke" };
    constexpr std::string_view other_content_type = "utility";

    // The first cap scalar values of the member when it is a string; empty otherwise.
    std::string text_field(JsonValue const& lineup, char const* key, std::size_t cap)
    {
        auto const found = lineup.find(key);
        if (found == lineup.end() || !found->is_string())
            return {};
        std::string_view const text = found->get_ref<std::string const&>();
        std::size_t end = 0;
        // Each step moves past one UTF-8 sequence; a zero length moves one byte, so the loop
        // always advances and stops after cap steps or at the end of the text.
        for (std::size_t count = 0; count < cap && end < text.size(); ++count) {
            std::size_t const length = records::utf8_sequence_length(text.substr(end));
            end += length == 0 ? 1 : length;
        }
        return std::string(text.substr(0, end));
    }

    bool has_id(JsonValue const& lineup, std::uint32_t lineup_id)
    {
        auto const id = lineup.find("id");
        if (id == lineup.end())
            return false;
        // Unsigned and signed JSON numbers are compared separately; a float or string id never
        // matches, and a negative id can never equal a uint32_t.
        if (id->is_number_unsigned())
            return id->get<std::uint64_t>() == lineup_id;
        return id->is_number_integer() && id->get<std::int64_t>() == static_cast<std::int64_t>(lineup_id);
    }

    bool is_published(JsonValue const& lineup)
    {
        auto const status = lineup.find("status");
        // A missing status counts as published; a present one must be a string equal to
        // published_status.
        return status == lineup.end() || (status->is_string() && *status == published_status);
    }

    // Compact, keys sorted at every level; nothing when a string cannot be written as UTF-8.
    std::optional<std::string> sorted_compact(JsonValue const& lineup)
    {
        try {
            // Converting into nlohmann::json puts object keys in sorted order, and the strict
            // handler throws on a string that is not valid UTF-8, which becomes nullopt here.
            return nlohmann::json(lineup).dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
        } catch (nlohmann::json::exception const&) {
            return std::nullopt;
        }
    }

    std::string reduced_content_type(std::string const& text)
    {
        auto const named = std::ranges::find(named_content_types, text);
        return std::string(named == named_content_types.end() ? other_content_type : *named);
    }

    std::optional<ImageSource> image_source(JsonValue const& element, std::uint32_t position)
    {
        if (!element.is_object())
            return std::nullopt;
        auto const kind = element.find("kind");
        // An element without "kind" is taken as an image; one whose kind is not the string "image"
        // is dropped.
        if (kind != element.end() && !(kind->is_string() && *kind == "image"))
            return std::nullopt;
        auto const url = element.find("url");
        if (url == element.end() || !url->is_string())
            return std::nullopt;
        auto candidates = normalize_media_url(url->get_ref<std::string const&>());
        if (!candidates)
            return std::nullopt;
        return ImageSource { position, std::move(*candidates) };
    }

}

std::vector<ImageSource> collect_image_sources(JsonValue const& images)
{
    std::vector<ImageSource> sources;
    // Elements past image_element_limit are never looked at. Dropped elements before it still use
    // up positions, so index stays the element's place: elements [bad, good] give one source with
    // index 1.
    std::size_t const count = std::min(images.size(), image_element_limit);
    for (std::size_t position = 0; position < count; ++position) {
        if (auto source = image_source(images[position], static_cast<std::uint32_t>(position)))
            sources.push_back(std::move(*source));
    }
    return sources;
}

Result<ParsedDetail> offline_entry_from_detail(JsonValue const& detail, std::uint32_t lineup_id)
{
    // The const subscript below is only reached once contains has confirmed the key.
    if (!detail.is_object() || !detail.contains("lineup"))
        return Error(detail_unrecognised_text);
    JsonValue const& lineup = detail["lineup"];
    if (!lineup.is_object() || !has_id(lineup, lineup_id))
        return Error(detail_unrecognised_text);
    if (!is_published(lineup))
        return Error(detail_withdrawn_text);

    ParsedDetail parsed;
    parsed.title = text_field(lineup, "title", title_cap);
    parsed.side = text_field(lineup, "side", side_cap);
    parsed.map_id = text_field(lineup, "mapId", map_cap);
    // A title of only white space, an empty map id or a side outside the two accepted values makes
    // the detail unrecognised.
    if (records::trim_unicode_white_space(parsed.title).empty() || parsed.map_id.empty()
        || std::ranges::find(sides, parsed.side) == sides.end())
        return Error(detail_unrecognised_text);
    auto const images = lineup.find("images");
    if (images == lineup.end() || !images->is_array())
        return Error(detail_unrecognised_text);
    parsed.images = collect_image_sources(*images);
    // The preview is only read when no image element survived; a detail with neither usable images
    // nor a usable preview is refused.
    if (parsed.images.empty()) {
        auto const preview = lineup.find("previewImage");
        if (preview != lineup.end() && preview->is_string())
            parsed.preview = normalize_media_url(preview->get_ref<std::string const&>());
        if (!parsed.preview)
            return Error(detail_without_images_text);
    }
    auto written = sorted_compact(lineup);
    if (!written)
        return Error(detail_unrecognised_text);
    // The limit applies to the serialised text in bytes, after every other check has passed.
    if (written->size() > stored_detail_limit)
        return Error(detail_too_large_text);
    parsed.detail = std::move(*written);
    parsed.content_type = reduced_content_type(text_field(lineup, "contentType", content_type_cap));
    // An empty or missing site stays nullopt, never an empty string.
    if (auto site = text_field(lineup, "site", site_cap); !site.empty())
        parsed.site = std::move(site);
    parsed.agent_id = text_field(lineup, "agentId", agent_cap);
    parsed.ability_id = text_field(lineup, "abilityId", ability_cap);
    parsed.updated_at_iso = text_field(lineup, "updatedAtIso", updated_cap);
    return parsed;
}

}
