/*
 * Wraps one Xlib connection: reads the root window's RESOURCE_MANAGER text and its Xcursor.theme
 * line, writes a merged text back while the server is grabbed, and sets the root pointer from a
 * named theme through libXcursor. Every call uses the connection that open made.
 */
#include "platform/pointer_theme/x_display.h"

#include "platform/pointer_theme/cursor_names.h"
#include "platform/pointer_theme/resource_text.h"

#include <X11/Xatom.h>
#include <X11/Xcursor/Xcursor.h>
#include <X11/Xlib.h>

namespace kavrion::pointer_theme {

namespace {

    // In 32-bit units, as the server counts: resource texts are a few kilobytes.
    constexpr long max_resource_units = 1024 * 1024;

    struct XFreeData {
        void operator()(unsigned char* data) const { XFree(data); }
    };

    // The whole resource text; none when it is not a text or larger than the limit.
    std::optional<std::string> read_resources(Display* display)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        int const status = XGetWindowProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, 0,
            max_resource_units, False, XA_STRING, &type, &format, &count, &after, &data);
        std::unique_ptr<unsigned char, XFreeData> owned(data);
        if (status != Success)
            return std::nullopt;
        if (type == None)
            return std::string();
        // A missing property arrives as type None and reads as an empty text; any other type or
        // format, or bytes left in after beyond the limit, means the text cannot be taken whole.
        if (type != XA_STRING || format != 8 || after != 0)
            return std::nullopt;
        return std::string(reinterpret_cast<char const*>(data), count);
    }

}

struct XDisplay::Connection {
    Display* display = nullptr;
    ~Connection()
    {
        if (display)
            XCloseDisplay(display);
    }
};

XDisplay::XDisplay(std::unique_ptr<Connection> connection)
    : m_connection(std::move(connection))
{
}

XDisplay::~XDisplay() = default;

std::unique_ptr<XDisplay> XDisplay::open()
{
    auto connection = std::make_unique<Connection>();
    connection->display = XOpenDisplay(nullptr);
    if (!connection->display)
        return nullptr;
    return std::unique_ptr<XDisplay>(new XDisplay(std::move(connection)));
}

std::optional<std::optional<std::string>> XDisplay::theme_resource_line()
{
    auto const text = read_resources(m_connection->display);
    if (!text)
        return std::nullopt;
    return resource_line(*text, theme_resource_name);
}

bool XDisplay::set_theme_resource_line(std::optional<std::string> const& line)
{
    Display* display = m_connection->display;
    // The grab stops other clients from changing the resources between this read and the write, so
    // their edits are not overwritten.
    XGrabServer(display);
    auto const text = read_resources(display);
    if (text) {
        auto const merged = merge_resource_line(*text, theme_resource_name, line);
        // A merge that removes the only line leaves no text, so the property is deleted rather
        // than set empty.
        if (merged.empty())
            XDeleteProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER);
        else
            XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                reinterpret_cast<unsigned char const*>(merged.data()), static_cast<int>(merged.size()));
    }
    XUngrabServer(display);
    // XSync waits until the server has handled every request; the answer reports only whether the
    // text could be read.
    XSync(display, False);
    return text.has_value();
}

bool XDisplay::set_root_pointer(std::optional<std::string> const& theme)
{
    Display* display = m_connection->display;
    // A null theme makes libXcursor use its default; the root cursor is then loaded under that
    // theme.
    XcursorSetTheme(display, theme ? theme->c_str() : nullptr);
    Cursor const cursor = XcursorLibraryLoadCursor(display, std::string(root_cursor_name).c_str());
    if (cursor == None)
        return false;
    XDefineCursor(display, DefaultRootWindow(display), cursor);
    // Freeing it only drops this client's id; the root window keeps the cursor.
    XFreeCursor(display, cursor);
    XSync(display, False);
    return true;
}

}
