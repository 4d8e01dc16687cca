#pragma once

#include "records/record_form.h"

#include <optional>
#include <string>

namespace kavrion {

// The desktop preferences with the state of the shortcut, the tray and the preferences file: what
// the settings view shows, and the reply of both preference commands.
struct DesktopStatus {
    bool quick_open_enabled = true;
    bool stay_in_tray = true;
    bool shortcut_registered = false;
    std::optional<std::string> shortcut_error;
    bool tray_available = false;
    std::optional<std::string> tray_error;
    std::optional<std::string> preferences_error;
};

// Compact, every key always written, an absent text as null.
std::string desktop_status_json(DesktopStatus const& status);

}

namespace kavrion::records {

template<>
struct RecordForm<DesktopStatus> {
    static constexpr std::string_view name = "DesktopStatus";
    static constexpr auto fields = std::tuple {
        field("quickOpenEnabled", &DesktopStatus::quick_open_enabled),
        field("stayInTray", &DesktopStatus::stay_in_tray),
        field("shortcutRegistered", &DesktopStatus::shortcut_registered),
        field("shortcutError", &DesktopStatus::shortcut_error),
        field("trayAvailable", &DesktopStatus::tray_available),
        field("trayError", &DesktopStatus::tray_error),
        field("preferencesError", &DesktopStatus::preferences_error),
    };
};

}
