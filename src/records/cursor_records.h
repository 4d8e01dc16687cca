#pragma once

#include "records/record_form.h"
#include "records/registry_value.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The records of the pointer skins.
namespace kavrion::records::cursor_skins {

// One pointer role of a pack: which atlas cells make its frames and where its hot spot is.
struct RoleDef {
    std::string role; // the value name under the user's pointer settings ("Arrow", "Help" ...)
    std::string file; // ".ani" for animated roles, ".cur" for single-frame roles
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    std::uint32_t jiffies = 0; // sixtieths of a second per frame, 0 for single-frame roles
    std::array<std::uint32_t, 2> hotspot {}; // x, y in pixels of a master-size cell
    bool operator==(RoleDef const&) const = default;
};

struct PackDef {
    std::string id;
    std::map<std::string, std::string> names; // display name by language code
    std::array<std::uint8_t, 3> accent {}; // red, green, blue
    std::string atlas; // path among the embedded assets
    std::vector<RoleDef> roles;
    bool operator==(PackDef const&) const = default;
};

// The pointer packs the program can apply; the reader checks only the forms.
struct Manifest {
    std::uint8_t version = 0;
    std::uint32_t master = 0; // edge of one atlas cell in pixels
    std::uint32_t columns = 0; // atlas cells per row
    std::vector<std::uint32_t> sizes;
    std::vector<PackDef> packs;
    bool operator==(Manifest const&) const = default;
};

// What the program changed in the user's pointer settings, kept so that it can be undone.
struct SavedState {
    std::uint8_t version = 0;
    std::string pack;
    std::string dir;
    std::string scheme;
    std::map<std::string, Value> backup; // by registry value name, before the change
    std::map<std::string, Value> written; // by registry value name, as the program wrote them
    bool operator==(SavedState const&) const = default;
};

// The reply of the pointer commands.
struct CursorSkinStatus {
    std::optional<std::string> pack;
    bool active = false;
    bool changed_outside = false;
    std::optional<std::uint32_t> pointer_size;
    bool windows_style = false;
};

std::string cursor_status_to_json(CursorSkinStatus const& status);

// The manifest of the packs built into the program: compact JSON ending in a line feed.
std::string_view embedded_cursor_manifest();

}

namespace kavrion::records {

template<>
struct RecordForm<cursor_skins::RoleDef> {
    static constexpr std::string_view name = "RoleDef";
    static constexpr auto fields = std::tuple {
        field("role", &cursor_skins::RoleDef::role),
        field("file", &cursor_skins::RoleDef::file),
        field("first", &cursor_skins::RoleDef::first),
        field("count", &cursor_skins::RoleDef::count),
        field("jiffies", &cursor_skins::RoleDef::jiffies),
        field("hotspot", &cursor_skins::RoleDef::hotspot),
    };
};

template<>
struct RecordForm<cursor_skins::PackDef> {
    static constexpr std::string_view name = "PackDef";
    static constexpr auto fields = std::tuple {
        field("id", &cursor_skins::PackDef::id),
        field("names", &cursor_skins::PackDef::names),
        field("accent", &cursor_skins::PackDef::accent),
        field("atlas", &cursor_skins::PackDef::atlas),
        field("roles", &cursor_skins::PackDef::roles),
    };
};

template<>
struct RecordForm<cursor_skins::Manifest> {
    static constexpr std::string_view name = "Manifest";
    static constexpr auto fields = std::tuple {
        field("version", &cursor_skins::Manifest::version),
        field("master", &cursor_skins::Manifest::master),
        field("columns", &cursor_skins::Manifest::columns),
        field("sizes", &cursor_skins::Manifest::sizes),
        field("packs", &cursor_skins::Manifest::packs),
    };
};

template<>
struct RecordForm<cursor_skins::SavedState> {
    static constexpr std::string_view name = "SavedState";
    static constexpr auto fields = std::tuple {
        field("version", &cursor_skins::SavedState::version),
        field("pack", &cursor_skins::SavedState::pack),
        field("dir", &cursor_skins::SavedState::dir),
        field("scheme", &cursor_skins::SavedState::scheme),
        field("backup", &cursor_skins::SavedState::backup),
        field("written", &cursor_skins::SavedState::written),
    };
};

template<>
struct RecordForm<cursor_skins::CursorSkinStatus> {
    static constexpr std::string_view name = "CursorSkinStatus";
    static constexpr auto fields = std::tuple {
        field("pack", &cursor_skins::CursorSkinStatus::pack),
        field("active", &cursor_skins::CursorSkinStatus::active),
        field("changedOutside", &cursor_skins::CursorSkinStatus::changed_outside),
        field("pointerSize", &cursor_skins::CursorSkinStatus::pointer_size),
        field("windowsStyle", &cursor_skins::CursorSkinStatus::windows_style),
    };
};

}
