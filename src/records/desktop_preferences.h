/*
 * Declares the desktop preferences record and its JSON form, with the camel-case keys
 * quickOpenEnabled and stayInTray, together with a reader from text.
 */
#pragma once

#include "common/result.h"
#include "records/json_value.h"
#include "records/record_form.h"

#include <string>
#include <string_view>

namespace kavrion::records {

// The user's two desktop preferences; both keys are required wherever the record is read.
struct DesktopPreferences {
    bool quick_open_enabled = false;
    bool stay_in_tray = false;
    bool operator==(DesktopPreferences const&) const = default;
};

template<>
struct RecordForm<DesktopPreferences> {
    static constexpr std::string_view name = "DesktopPreferences";
    static constexpr auto fields = std::tuple {
        field("quickOpenEnabled", &DesktopPreferences::quick_open_enabled),
        field("stayInTray", &DesktopPreferences::stay_in_tray),
    };
};

// Delegates to read_record_text, whose Result carries either the record or the reason it was
// refused.
Result<DesktopPreferences> desktop_preferences_from_text(std::string_view text);

}
