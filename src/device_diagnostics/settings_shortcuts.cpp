/*
 * Maps a fixed set of section keys to ms-settings page addresses and asks the platform to open
 * one; an unknown key or a failed open gives an error text.
 */
#include "device_diagnostics/settings_shortcuts.h"

#include <array>
#include <string>

namespace kavrion::device_diagnostics {

namespace {

    constexpr std::string_view unsupported_section_text = "不支持这个系统设置入口";
    constexpr std::string_view not_opened_text = "Windows 未能打开系统设置";

    struct Section {
        std::string_view key;
        std::string_view uri;
    };

    constexpr std::array sections {
        Section { "mouse-pointer", "ms-settings:easeofaccess-mousepointer" },
        Section { "power", "ms-settings:powersleep" },
        Section { "storage", "ms-settings:storagesense" },
        Section { "startup", "ms-settings:startupapps" },
    };

}

Result<std::string_view> diagnostics_settings_uri(std::string_view section)
{
    for (auto const& known : sections) {
        if (known.key == section)
            return known.uri;
    }
    return Error(unsupported_section_text);
}

// The address is passed on as given; only a false return from open is an error.
Result<void> diagnostics_open_settings_blocking(settings_pages::SettingsPages& pages, std::string_view uri)
{
    if (!pages.open(std::string(uri)))
        return Error(not_opened_text);
    return {};
}

}
