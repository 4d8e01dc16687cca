#pragma once

#include "common/result.h"
#include "records/json_value.h"
#include "records/record_form.h"
#include "records/screen_point_form.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavrion::records {

// The user's assistant settings. The member initialisers are the defaults; a stored record
// takes them for every key it lacks. Allowed values are checked by the assistant, not here.
struct MiniSettings {
    bool ball_visible = true;
    bool snap_to_edge = true;
    double opacity = 0.92;
    std::string ball_size = "medium";
    std::string hotkey = "Alt+Z";
    bool autostart = false;
    bool operator==(MiniSettings const&) const = default;
};

// A change of settings from the assistant's page; an empty key leaves its setting as it is.
struct SettingsPatch {
    std::optional<bool> ball_visible;
    std::optional<bool> snap_to_edge;
    std::optional<double> opacity;
    std::optional<std::string> ball_size;
    std::optional<std::string> hotkey;
    std::optional<bool> autostart;
    bool operator==(SettingsPatch const&) const = default;
};

// The saved place of the floating ball, in physical screen pixels.
struct SavedPosition {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(SavedPosition const&) const = default;
};

// The content of the assistant's settings file.
struct SavedData {
    MiniSettings settings;
    std::optional<SavedPosition> position;
    bool operator==(SavedData const&) const = default;
};

// The assistant's state as its pages see it.
struct MiniState {
    MiniSettings settings;
    std::optional<std::string> hotkey_error; // why the summon hotkey is not registered
    std::optional<std::string> autostart_error; // why the autostart entry could not be read or changed
    bool panel_open = false;
    std::string panel_view; // "home" or "settings"
};

template<>
struct RecordForm<MiniSettings> {
    static constexpr std::string_view name = "MiniSettings";
    static constexpr bool defaulted = true;
    static constexpr auto fields = std::tuple {
        field("ballVisible", &MiniSettings::ball_visible),
        field("snapToEdge", &MiniSettings::snap_to_edge),
        field("opacity", &MiniSettings::opacity),
        field("ballSize", &MiniSettings::ball_size),
        field("hotkey", &MiniSettings::hotkey),
        field("autostart", &MiniSettings::autostart),
    };
};

template<>
struct RecordForm<SettingsPatch> {
    static constexpr std::string_view name = "SettingsPatch";
    static constexpr auto fields = std::tuple {
        field("ballVisible", &SettingsPatch::ball_visible),
        field("snapToEdge", &SettingsPatch::snap_to_edge),
        field("opacity", &SettingsPatch::opacity),
        field("ballSize", &SettingsPatch::ball_size),
        field("hotkey", &SettingsPatch::hotkey),
        field("autostart", &SettingsPatch::autostart),
    };
};

template<>
struct RecordForm<SavedPosition> : ScreenPointForm<SavedPosition> {
    static constexpr std::string_view name = "SavedPosition";
};

template<>
struct RecordForm<SavedData> {
    static constexpr std::string_view name = "SavedData";
    static constexpr bool defaulted = true;
    static constexpr UnknownKeys unknown_keys = UnknownKeys::Skip;
    static constexpr auto fields = std::tuple {
        field("settings", &SavedData::settings),
        field("position", &SavedData::position),
    };
};

template<>
struct RecordForm<MiniState> {
    static constexpr std::string_view name = "MiniState";
    static constexpr auto fields = std::tuple {
        field("settings", &MiniState::settings),
        field("hotkeyError", &MiniState::hotkey_error),
        field("autostartError", &MiniState::autostart_error),
        field("panelOpen", &MiniState::panel_open),
        field("panelView", &MiniState::panel_view),
    };
};

MiniSettings default_mini_settings();
Result<SettingsPatch> settings_patch_from_arg(
    std::string_view command, std::string_view key, JsonValue const& arguments);
Result<SavedData> saved_data_from_text(std::string_view text);
std::string write_mini_settings_json(SavedData const& data);
std::string serialize_mini_state(MiniState const& state);

}
