#pragma once

#include "common/result.h"
#include "records/json_value.h"
#include "records/record_form.h"
#include "records/screen_point_form.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The records of the floating assistant.
namespace kavrion::records::mini {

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

MiniSettings default_mini_settings();
Result<SavedData> saved_data_from_text(std::string_view text);
std::string write_mini_settings_json(SavedData const& data);
std::string serialize_mini_state(MiniState const& state);

}

namespace kavrion::records {

template<>
struct RecordForm<mini::MiniSettings> {
    static constexpr std::string_view name = "MiniSettings";
    static constexpr bool defaulted = true;
    static constexpr auto fields = std::tuple {
        field("ballVisible", &mini::MiniSettings::ball_visible),
        field("snapToEdge", &mini::MiniSettings::snap_to_edge),
        field("opacity", &mini::MiniSettings::opacity),
        field("ballSize", &mini::MiniSettings::ball_size),
        field("hotkey", &mini::MiniSettings::hotkey),
        field("autostart", &mini::MiniSettings::autostart),
    };
};

template<>
struct RecordForm<mini::SettingsPatch> {
    static constexpr std::string_view name = "SettingsPatch";
    static constexpr auto fields = std::tuple {
        field("ballVisible", &mini::SettingsPatch::ball_visible),
        field("snapToEdge", &mini::SettingsPatch::snap_to_edge),
        field("opacity", &mini::SettingsPatch::opacity),
        field("ballSize", &mini::SettingsPatch::ball_size),
        field("hotkey", &mini::SettingsPatch::hotkey),
        field("autostart", &mini::SettingsPatch::autostart),
    };
};

template<>
struct RecordForm<mini::SavedPosition> : ScreenPointForm<mini::SavedPosition> {
    static constexpr std::string_view name = "SavedPosition";
};

template<>
struct RecordForm<mini::SavedData> {
    static constexpr std::string_view name = "SavedData";
    static constexpr bool defaulted = true;
    static constexpr UnknownKeys unknown_keys = UnknownKeys::Skip;
    static constexpr auto fields = std::tuple {
        field("settings", &mini::SavedData::settings),
        field("position", &mini::SavedData::position),
    };
};

template<>
struct RecordForm<mini::MiniState> {
    static constexpr std::string_view name = "MiniState";
    static constexpr auto fields = std::tuple {
        field("settings", &mini::MiniState::settings),
        field("hotkeyError", &mini::MiniState::hotkey_error),
        field("autostartError", &mini::MiniState::autostart_error),
        field("panelOpen", &mini::MiniState::panel_open),
        field("panelView", &mini::MiniState::panel_view),
    };
};

}
