#pragma once

#include "platform/settings_pages/settings_pages.h"

#include <string>

namespace kavrion::settings_pages {

// The desktop's own settings program, found on `search_path` (a PATH value), started on the panel
// that stands for the Windows page. A page counts as opened when the program still runs two
// seconds later (its window is up) or has ended with status 0 before; it is never stopped.
class DesktopSettingsPages final : public SettingsPages {
public:
    explicit DesktopSettingsPages(std::string search_path);

    bool open(std::string const& address) override;

private:
    std::string m_search_path;
};

}
