#pragma once

#include <atomic>
#include <thread>

namespace kavrion::testing {

// The tray area of a desktop panel on the test display ($DISPLAY), as small as the system tray
// protocol allows: it owns the tray selection of screen 0, announces itself, and embeds every icon
// that asks to dock. Going away, it hands its icons back to the root window, as a panel that quits
// does.
class X11TrayArea {
public:
    X11TrayArea();
    X11TrayArea(X11TrayArea const&) = delete;
    X11TrayArea& operator=(X11TrayArea const&) = delete;
    ~X11TrayArea();

    bool is_running() const { return m_display != nullptr; }
    int icons_docked() const { return m_docked.load(); }

private:
    void serve(std::stop_token stop);

    void* m_display = nullptr;
    unsigned long m_window = 0;
    std::atomic<int> m_docked { 0 };
    std::jthread m_server;
};

}
