/*
 * Reads the test display's window tree directly from the X server for checks. A depth-first walk
 * from the root feeds find, count and shows_window_of_type. Titles come from _NET_WM_NAME or else
 * WM_NAME, and window types and states from their atom lists. Other helpers report the focused
 * window's title, read pixels through XGetImage into an X11Picture that frees the image, and fetch
 * the primary selection through a temporary requestor window. Each X11Display opens its own
 * connection at construction and installs a process-wide error handler, so requests on vanished
 * windows fail quietly instead of ending the process.
 */
#include "gui/x11_windows.h"

#include <cstdlib>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <functional>

namespace kavrion::testing {

namespace {

    // The window's _NET_WM_NAME, else its WM_NAME, which programs that know no UTF-8 title set.
    std::string title_of(Display* display, Window window)
    {
        Atom const utf8 = XInternAtom(display, "UTF8_STRING", False);
        Atom const net_name = XInternAtom(display, "_NET_WM_NAME", False);
        Atom type;
        int format;
        unsigned long count;
        unsigned long after;
        unsigned char* data = nullptr;
        std::string title;
        // Asks for up to 1024 32-bit units of UTF8_STRING; count is then the number of bytes,
        // since the title has format 8.
        if (XGetWindowProperty(display, window, net_name, 0, 1024, False, utf8, &type, &format, &count, &after, &data)
                == Success
            && data) {
            title.assign(reinterpret_cast<char*>(data), count);
        }
        if (data)
            XFree(data);
        char* name = nullptr;
        // The fallback also runs when _NET_WM_NAME exists but is empty.
        if (title.empty() && XFetchName(display, window, &name) && name) {
            title = name;
            XFree(name);
        }
        return title;
    }

    // Whether the window's property, a list of atoms, holds the named one.
    bool holds_atom(Display* display, Window window, char const* property, std::string const& name)
    {
        Atom const wanted = XInternAtom(display, name.c_str(), False);
        Atom type;
        int format;
        unsigned long count;
        unsigned long after;
        unsigned char* data = nullptr;
        bool found = false;
        // Reads at most 64 atoms; an atom further along the list is not seen.
        if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 64, False, XA_ATOM, &type,
                &format, &count, &after, &data)
                == Success
            && data && format == 32) {
            // Xlib hands format-32 data back as an array of long, whatever the platform's width,
            // hence unsigned long and not a 32-bit type.
            auto const* atoms = reinterpret_cast<unsigned long const*>(data);
            for (unsigned long i = 0; i < count; ++i)
                found = found || atoms[i] == wanted;
        }
        if (data)
            XFree(data);
        return found;
    }

    // Returning 0 drops the error; the failed call then reports failure by its return value, as
    // XQueryTree does in visit.
    int ignore_error(Display*, XErrorEvent*) { return 0; }

    // Visits every window below root, depth first.
    void visit(Display* display, Window window, std::function<void(Window)> const& found)
    {
        // The window is reported before its children; when XQueryTree fails the window is still
        // reported but its subtree is skipped.
        found(window);
        Window root;
        Window parent;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return;
        for (unsigned i = 0; i < count; ++i)
            visit(display, children[i], found);
        if (children)
            XFree(children);
    }

}

// Xlib keeps one error handler for the whole process, so this holds for every connection, not only
// this one.
X11Display::X11Display()
    : m_display(XOpenDisplay(nullptr))
{
    // Windows come and go while the tree is walked; Xlib's default handler would end the test process
    // on the first vanished window and leave the clients it started running.
    XSetErrorHandler(ignore_error);
}

X11Display::~X11Display()
{
    if (m_display)
        XCloseDisplay(static_cast<Display*>(m_display));
}

std::optional<X11Window> X11Display::find(std::string const& title)
{
    auto* display = static_cast<Display*>(m_display);
    std::optional<X11Window> result;
    visit(display, DefaultRootWindow(display), [&](Window window) {
        // The first match in depth-first order wins; the walk continues but does nothing more once
        // a result is set.
        if (result || title_of(display, window) != title)
            return;
        XWindowAttributes attributes {};
        // A window that vanished after its title was read is passed over, and the search goes on.
        if (!XGetWindowAttributes(display, window, &attributes))
            return;
        int x = 0;
        int y = 0;
        Window child;
        // Translating (0, 0) to the root gives the window's position on the screen, not its offset
        // inside its parent or frame.
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
        result = X11Window { window, attributes.map_state == IsViewable, x, y, static_cast<unsigned>(attributes.width),
            static_cast<unsigned>(attributes.height) };
    });
    return result;
}

int X11Display::count(std::string const& title)
{
    auto* display = static_cast<Display*>(m_display);
    int found = 0;
    // Counts matches at every depth, so a frame and the client inside it both count when they
    // carry the same title.
    visit(display, DefaultRootWindow(display), [&](Window window) { found += title_of(display, window) == title; });
    return found;
}

bool X11Display::has_state(unsigned long window, std::string const& state)
{
    return holds_atom(static_cast<Display*>(m_display), window, "_NET_WM_STATE", state);
}

bool X11Display::shows_window_of_type(std::string const& type)
{
    auto* display = static_cast<Display*>(m_display);
    bool shown = false;
    visit(display, DefaultRootWindow(display), [&](Window window) {
        XWindowAttributes attributes {};
        // The short-circuit stops reading properties once a viewable window of the type has been
        // found; IsViewable also requires every ancestor to be mapped.
        shown = shown
            || (holds_atom(display, window, "_NET_WM_WINDOW_TYPE", type)
                && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable);
    });
    return shown;
}

std::optional<std::string> X11Display::focused_title()
{
    auto* display = static_cast<Display*>(m_display);
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (focus == None || focus == PointerRoot)
        return std::nullopt;
    // Climbs from the focus window through its parents and stops at the root or when a query
    // fails; only the parent is kept, so the child list is freed each step.
    for (Window window = focus; window != None && window != PointerRoot;) {
        if (auto title = title_of(display, window); !title.empty())
            return title;
        Window root;
        Window parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            break;
        if (children)
            XFree(children);
        if (window == root)
            break;
        window = parent;
    }
    // The focus exists but nothing up to the root carries a title.
    return std::string();
}

std::vector<std::string> display_environment()
{
    std::vector<std::string> variables;
    // Only variables that are set are passed on; an unset XAUTHORITY is simply left out.
    for (char const* name : { "DISPLAY", "XAUTHORITY" }) {
        if (char const* value = std::getenv(name))
            variables.push_back(std::string(name) + "=" + value);
    }
    return variables;
}

// A 1×1 picture taken at (x, y) still answers in window coordinates, so pixel(x, y) reads its only
// pixel.
unsigned long X11Display::pixel(unsigned long window, int x, int y) { return picture(window, x, y, 1, 1).pixel(x, y); }

X11Picture X11Display::picture(unsigned long window, int x, int y, unsigned width, unsigned height)
{
    // XGetImage returns null when the rectangle cannot be read; the picture then answers 0 for
    // every pixel.
    return X11Picture(
        XGetImage(static_cast<Display*>(m_display), window, x, y, width, height, AllPlanes, ZPixmap), x, y);
}

std::optional<std::string> X11Display::primary_selection()
{
    auto* display = static_cast<Display*>(m_display);
    // An unmapped 1×1 window is enough to receive the owner's answer; it is destroyed before
    // returning.
    Window const requestor = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    Atom const utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom const property = XInternAtom(display, "KAVRION_TEST_SELECTION", False);
    // The owner is asked to convert PRIMARY to UTF-8 into the requestor's property; XFlush sends
    // the request at once.
    XConvertSelection(display, XA_PRIMARY, utf8, property, requestor, CurrentTime);
    XFlush(display);
    // The owner answers with a SelectionNotify, which is sent to the requestor whatever its event mask.
    std::optional<std::string> text;
    XEvent event {};
    // A property of None in the answer means no owner or a refused conversion, so the result stays
    // empty.
    if (eventually([&] { return XCheckTypedWindowEvent(display, requestor, SelectionNotify, &event); }, 10000)
        && event.xselection.property != None) {
        Atom type;
        int format;
        unsigned long count;
        unsigned long after;
        unsigned char* data = nullptr;
        // Reading with delete True removes the property; only format-8 data is taken as text.
        if (XGetWindowProperty(
                display, requestor, property, 0, 65536, True, AnyPropertyType, &type, &format, &count, &after, &data)
                == Success
            && data && format == 8)
            text.emplace(reinterpret_cast<char*>(data), count);
        if (data)
            XFree(data);
    }
    XDestroyWindow(display, requestor);
    return text;
}

// unique_ptr does not call its deleter on null, so a failed XGetImage needs no special case here.
X11Picture::X11Picture(void* image, int x, int y)
    : m_image(image, [](void* taken) { XDestroyImage(static_cast<XImage*>(taken)); })
    , m_x(x)
    , m_y(y)
{
}

unsigned long X11Picture::pixel(int x, int y) const
{
    auto* image = static_cast<XImage*>(m_image.get());
    // Coordinates are in the window's space: a picture taken at (10, 20) of size 5×5 reads
    // pixel(12, 21) at image (2, 1), and pixel(9, 20) returns 0.
    if (!image || x < m_x || y < m_y || x >= m_x + image->width || y >= m_y + image->height)
        return 0;
    return XGetPixel(image, x - m_x, y - m_y);
}

}
