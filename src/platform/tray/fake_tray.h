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
            return std::unique_ptr<Tray>(std::make_unique<FakeTray>(*this));
        };
    }

    void click(IconClick const& click) { m_handlers.icon(click); }
    void choose(std::string_view item_id) { m_handlers.menu(item_id); }
    // A tray area appears or goes away.
    void show(bool in_tray_area)
    {
        shown = in_tray_area;
        m_handlers.shown_changed(in_tray_area);
    }

    bool fail = false;
    bool shown = true; // whether a tray area shows the icon; set before the tray is made, then by show()
    std::optional<TrayConfig> created;

private:
    class FakeTray final : public Tray {
    public:
        explicit FakeTray(FakeTrayHost const& host)
            : m_host(host)
        {
        }
        bool is_shown() const override { return m_host.shown; }

    private:
        FakeTrayHost const& m_host;
    };

    TrayHandlers m_handlers;
};

}
