/*
 * Builds the paths of the store's index and per-lineup folders under the store root, and
 * recognises the folder names the store makes. A copy folder is named by the lineup id in decimal,
 * and sibling_folder derives its ".old" and ".partial" siblings from the same id.
 * is_copy_folder_name accepts only these shapes, plus a bare trailing ".".
 */
#include "mini_offline/store_layout.h"

#include <algorithm>

namespace kavrion::mini_offline {

namespace {

    constexpr std::string_view unread_index_prefix = "index.json.unread-";
    constexpr std::string_view old_suffix = "old";
    constexpr std::string_view partial_suffix = "partial";
    constexpr std::string_view image_suffix = ".img";
    // Ten is the digit count of the largest uint32_t, 4294967295; the name check below bounds only
    // the length, not the value.
    constexpr std::size_t longest_id_digits = 10;

    std::filesystem::path sibling_folder(
        std::filesystem::path const& root, std::uint32_t lineup_id, std::string_view suffix)
    {
        // For example, lineup 42 with old_suffix gives root/"42.old".
        return root / (std::to_string(lineup_id) + '.' + std::string(suffix));
    }

}

std::filesystem::path store_root(std::filesystem::path const& app_data_folder)
{
    return app_data_folder / store_folder_name;
}

std::filesystem::path index_path(std::filesystem::path const& root) { return root / index_file_name; }

std::filesystem::path unread_index_path(std::filesystem::path const& root, std::uint64_t now_ms)
{
    // For example, now_ms 1234 gives root/"index.json.unread-1234"; each distinct time gives a
    // distinct name.
    return root / (std::string(unread_index_prefix) + std::to_string(now_ms));
}

std::filesystem::path copy_folder(std::filesystem::path const& root, std::uint32_t lineup_id)
{
    return root / std::to_string(lineup_id);
}

std::filesystem::path old_copy_folder(std::filesystem::path const& root, std::uint32_t lineup_id)
{
    return sibling_folder(root, lineup_id, old_suffix);
}

std::filesystem::path staging_folder(std::filesystem::path const& root, std::uint32_t lineup_id)
{
    return sibling_folder(root, lineup_id, partial_suffix);
}

std::string step_image_name(std::uint32_t index) { return std::to_string(index) + std::string(image_suffix); }

// When there is no '.', find returns npos and substr keeps the whole name.
std::string_view name_base(std::string_view name) { return name.substr(0, name.find('.')); }

bool is_copy_folder_name(std::string_view name)
{
    auto const base = name_base(name);
    if (base.empty() || base.size() > longest_id_digits
        || !std::ranges::all_of(base, [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // The name has no dot at all.
    if (base.size() == name.size())
        return true;
    // The rest skips the first dot. "42." leaves an empty rest and is accepted, while "42.old.x"
    // leaves "old.x" and is refused.
    auto const rest = name.substr(base.size() + 1);
    return rest.empty() || rest == old_suffix || rest == partial_suffix;
}

}
