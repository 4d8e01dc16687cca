#pragma once

#include <string>

namespace kavrion::settings_pages {

// Opens a page of the system's settings named by its Windows address ("ms-settings:powersleep").
class SettingsPages {
public:
    virtual ~SettingsPages() = default;
    // True when the system has opened the page.
    virtual bool open(std::string const& address) = 0;
};

}
