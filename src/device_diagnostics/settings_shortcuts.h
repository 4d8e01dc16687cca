#pragma once

#include "common/result.h"
#include "platform/settings_pages/settings_pages.h"

#include <string_view>

namespace kavrion::device_diagnostics {

// The settings page of a section key ("power" ...), matched whole and by case; an unknown key is
// refused with its text.
Result<std::string_view> diagnostics_settings_uri(std::string_view section);

// Opens the page of a section's address.
Result<void> diagnostics_open_settings_blocking(settings_pages::SettingsPages& pages, std::string_view uri);

}
