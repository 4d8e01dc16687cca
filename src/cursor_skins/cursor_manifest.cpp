/*
 * Checks the embedded pointer-pack manifest against fixed rules and loads it once per process.
 * cursor_manifest_validate checks the header (version, master size, columns) first, then the size
 * list, then each pack in turn through pack_valid. One id set is shared across all packs, so a
 * repeated id fails. Each rule maps to a Broken word that is appended to the invalid prefix.
 * load_manifest_once parses and checks the text under std::call_once and stores either the shared
 * manifest or an error, so every concurrent or later caller receives the same outcome.
 */
#include "cursor_skins/cursor_manifest.h"

#include "cursor_skins/cursor_roles.h"
#include "records/record_io.h"

#include <algorithm>
#include <set>

namespace kavrion::cursor_skins {

namespace {

    constexpr std::string_view corrupt_text = "指针包清单损坏";
    constexpr std::string_view invalid_prefix = "指针包清单无效：";

    enum class Broken { Version, Sizes, Id, Name, Role, NoArrow };
    // Indexed by the Broken value, so this order must match the enum's order.
    constexpr std::array<std::string_view, 6> broken_words { "版本", "尺寸", "特工编号", "名称", "角色",
        "缺少正常选择指针" };

    constexpr std::uint8_t manifest_version = 1;
    constexpr std::uint32_t master_size = 64;
    constexpr std::uint32_t smallest_size = 16;
    constexpr std::uint32_t largest_size = 256;
    constexpr std::size_t longest_id = 24;
    constexpr std::size_t longest_name = 64;
    constexpr std::string_view name_language = "zh-CN";
    constexpr std::string_view forbidden_in_name = ",\\";
    constexpr std::string_view atlas_folder = "assets/cursors/";
    constexpr std::string_view atlas_extension = ".png";
    constexpr std::size_t longest_file = 24;
    constexpr std::string_view animated_extension = "ani";
    constexpr std::string_view static_extension = "cur";
    constexpr std::uint32_t most_frames = 64;
    constexpr std::uint32_t fewest_jiffies = 3;
    constexpr std::uint32_t most_jiffies = 60;
    constexpr std::string_view required_role = "Arrow";

    Error broken(Broken rule)
    {
        return Error(std::string(invalid_prefix) + std::string(broken_words[static_cast<std::size_t>(rule)]));
    }

    bool is_lower_word(std::string_view text)
    {
        return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= 'a' && c <= 'z'; });
    }

    bool sizes_valid(std::vector<std::uint32_t> const& sizes)
    {
        auto const in_range = [](std::uint32_t size) { return size >= smallest_size && size <= largest_size; };
        // Sizes must be non-empty, each within 16..256, and strictly increasing. adjacent_find
        // with greater_equal finds any neighbouring pair whose first member is not smaller, so
        // both {16, 32, 32} and {32, 16} fail.
        return !sizes.empty() && std::ranges::all_of(sizes, in_range)
            && std::ranges::adjacent_find(sizes, std::greater_equal {}) == sizes.end();
    }

    bool name_valid(PackDef const& pack)
    {
        // Only the zh-CN name is checked. It must exist, be non-empty, be at most 64 bytes, and
        // hold no comma or backslash.
        auto const name = pack.names.find(std::string(name_language));
        return name != pack.names.end() && !name->second.empty() && name->second.size() <= longest_name
            && name->second.find_first_of(forbidden_in_name) == std::string::npos;
    }

    bool role_valid(RoleDef const& role)
    {
        if (std::ranges::find(pointer_role_names, role.role) == pointer_role_names.end())
            return false;
        std::string_view const file = role.file;
        // The first dot splits the name, so "arrow.ani" gives base "arrow" and extension "ani",
        // while "a.b.cur" gives extension "b.cur" and fails.
        std::size_t const dot = file.find('.');
        if (file.size() > longest_file || dot == std::string_view::npos || !is_lower_word(file.substr(0, dot)))
            return false;
        std::string_view const extension = file.substr(dot + 1);
        // An ani file needs at least two frames and a cur file exactly one; any other extension
        // fails.
        bool const frames_fit = extension == animated_extension ? role.count >= 2
            : extension == static_extension                     ? role.count == 1
                                                                : false;
        if (!frames_fit || role.count < 1 || role.count > most_frames)
            return false;
        // The jiffies count is checked only for animated roles, and must be 3..60.
        if (role.count >= 2 && (role.jiffies < fewest_jiffies || role.jiffies > most_jiffies))
            return false;
        // The hotspot must lie inside the 64×64 master cell.
        return role.hotspot[0] < master_size && role.hotspot[1] < master_size;
    }

    Result<void> pack_valid(PackDef const& pack, std::set<std::string>& ids)
    {
        // The id is inserted into the shared set only after its length and letters pass, so a
        // failed insert means an earlier pack used the same id.
        if (pack.id.size() > longest_id || !is_lower_word(pack.id) || !ids.insert(pack.id).second)
            return broken(Broken::Id);
        // The atlas path must match the id exactly: id "neon" requires "assets/cursors/neon.png".
        if (pack.atlas != std::string(atlas_folder) + pack.id + std::string(atlas_extension))
            return broken(Broken::Id);
        if (!name_valid(pack))
            return broken(Broken::Name);
        std::set<std::string> roles;
        // A role name repeated within one pack also fails as a Role error.
        for (RoleDef const& role : pack.roles) {
            if (!role_valid(role) || !roles.insert(role.role).second)
                return broken(Broken::Role);
        }
        if (!roles.contains(std::string(required_role)))
            return broken(Broken::NoArrow);
        return {};
    }

}

Result<void> cursor_manifest_validate(Manifest const& manifest)
{
    // The Version error also covers a wrong master size or a zero column count.
    if (manifest.version != manifest_version || manifest.master != master_size || manifest.columns == 0)
        return broken(Broken::Version);
    if (!sizes_valid(manifest.sizes))
        return broken(Broken::Sizes);
    std::set<std::string> ids;
    for (PackDef const& pack : manifest.packs) {
        // The first failing pack's error is returned, and later packs are not checked.
        if (auto valid = pack_valid(pack, ids); !valid)
            return valid;
    }
    return {};
}

ManifestOutcome load_manifest_once(StoredManifest& stored, std::string_view (*text)())
{
    std::call_once(stored.once, [&] {
        auto manifest = records::read_record_text<Manifest>(text());
        if (!manifest) {
            // A parse failure gives the generic corrupt text, not a rule word.
            stored.outcome = Error(corrupt_text);
            return;
        }
        if (auto valid = cursor_manifest_validate(*manifest); !valid) {
            stored.outcome = valid.error();
            return;
        }
        stored.outcome = std::make_shared<Manifest const>(std::move(*manifest));
    });
    // Every branch of the lambda assigns outcome, so it is always set once call_once returns.
    return *stored.outcome;
}

ManifestOutcome cursor_manifest_load()
{
    // A function-local static, giving one stored outcome for the whole process.
    static StoredManifest stored;
    return load_manifest_once(stored, records::cursor_skins::embedded_cursor_manifest);
}

}
