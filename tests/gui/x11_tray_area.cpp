/*
 * Sets up a minimal system tray on the test display. The constructor claims the screen-0 tray
 * selection with its own window and confirms the claim by reading the owner back. It then
 * announces itself on the root window and starts a thread that takes dock requests, reparents each
 * icon into the tray window and notifies it by XEMBED. The constructor stores the connection and
 * window before starting the thread, and afterwards only that thread uses the connection until the
 * destructor stops and joins it. If no display opens or the selection is not won, m_display stays
 * null, no thread starts and is_running reports false.
 */
#include "gui/x11_tray_area.h"

#include <X11/Xlib.h>
#include <array>
#include <poll.h>

namespace kavrion::testing {

namespace {

    constexpr long request_dock = 0; // SYSTEM_TRAY_REQUEST_DOCK
    constexpr long embedded_notify = 0; // XEMBED_EMBEDDED_NOTIFY

    // The header keeps the connection as void*, so each use here casts it back to Display*.
    Display* display_of(void* display) { return static_cast<Display*>(display); }

    // Format 32 makes data.l five longs; interning with False creates the message type's atom if
    // the server lacks it.
    XEvent client_message(Display* display, Window window, char const* type, std::array<long, 5> data)
    {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, type, False);
        event.xclient.format = 32;
        for (std::size_t i = 0; i < data.size(); ++i)
            event.xclient.data.l[i] = data[i];
        return event;
    }

}

X11TrayArea::X11TrayArea()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    Window const root = DefaultRootWindow(display);
    Window const window = XCreateSimpleWindow(display, root, 0, 0, 200, 40, 0, 0, 0);
    Atom const selection = XInternAtom(display, "_NET_SYSTEM_TRAY_S0", False);
    XSetSelectionOwner(display, selection, window, CurrentTime);
    // Another client may hold the selection; reading the owner back is the only check, and closing
    // the connection also destroys the unused window.
    if (XGetSelectionOwner(display, selection) != window) {
        XCloseDisplay(display);
        return;
    }
    XMapWindow(display, window);

    // The MANAGER message carries the time, the selection atom and the owner window, which clients
    // waiting for a tray read from the root.
    XEvent announce = client_message(
        display, root, "MANAGER", { CurrentTime, static_cast<long>(selection), static_cast<long>(window), 0, 0 });
    XSendEvent(display, root, False, StructureNotifyMask, &announce);
    // Waits until the claim and the announcement have reached the server, so the tray exists once
    // the constructor returns.
    XSync(display, False);

    m_display = display;
    m_window = window;
    // Started last, because serve reads m_display and m_window.
    m_server = std::jthread([this](std::stop_token stop) { serve(stop); });
}

X11TrayArea::~X11TrayArea()
{
    if (!m_display)
        return;
    // Replacing the jthread requests a stop on the old one and joins it, so serve has left its
    // loop before the connection it polls is closed.
    m_server = {};
    // Closing the connection destroys the area; the icons in its save-set go back to the root.
    XCloseDisplay(display_of(m_display));
}

void X11TrayArea::serve(std::stop_token stop)
{
    Display* display = display_of(m_display);
    Atom const opcode = XInternAtom(display, "_NET_SYSTEM_TRAY_OPCODE", False);
    pollfd connection { ConnectionNumber(display), POLLIN, 0 };
    while (!stop.stop_requested()) {
        // XPending flushes and counts queued events; with none, poll waits on the socket for up to
        // 50 ms, so a stop request is seen within about that time without spinning.
        if (XPending(display) == 0) {
            ::poll(&connection, 1, 50);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        // Only dock requests pass: the tray opcode with the dock code in the second long; the
        // third long names the icon window.
        if (event.type != ClientMessage || event.xclient.message_type != opcode
            || event.xclient.data.l[1] != request_dock)
            continue;
        auto const icon = static_cast<Window>(event.xclient.data.l[2]);
        // Putting the icon in the save-set before reparenting is what returns it to the root when
        // this connection closes.
        XAddToSaveSet(display, icon);
        XReparentWindow(display, icon, m_window, 0, 0);
        XMapWindow(display, icon);
        XEvent embedded = client_message(
            display, icon, "_XEMBED", { CurrentTime, embedded_notify, 0, static_cast<long>(m_window), 0 });
        XSendEvent(display, icon, False, NoEventMask, &embedded);
        XSync(display, False);
        // Atomic because icons_docked is read from the test's thread while this one counts.
        ++m_docked;
    }
}

}
