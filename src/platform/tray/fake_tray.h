#pragma once

// The tray for tests: keeps what was asked for and lets the test click the icon and choose menu
// items on the main thread, as the desktop would.

#include "platform/tray/tray.h"

#include <optional>

namespace kavrion::tray {

class FakeTrayHost {
public:
    CreateTray factory()
    {
        return [this](TrayConfig const& config, TrayHandlers handlers) -> Result<std::unique_ptr<Tray>> {
            if (fail)
                return Error("no tray");
            created = config;
            m_handlers = std::move(handlers);
            return std::make_unique<Tray>();
        };
    }

    void click(IconClick const& click) { m_handlers.icon(click); }
    void choose(std::string_view item_id) { m_handlers.menu(item_id); }

    bool fail = false;
    std::optional<TrayConfig> created;

private:
    TrayHandlers m_handlers;
};

}
