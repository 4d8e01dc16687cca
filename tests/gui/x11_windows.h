#pragma once

#include "support/eventually.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kavrion::testing {

struct X11Window {
    unsigned long id = 0;
    bool viewable = false;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
};

// A picture of a rectangle of a window.
class X11Picture {
public:
    // The pixel at (x, y) of the window's area, as X11Display::pixel gives it: 0 outside the rectangle
    // or when it could not be read.
    unsigned long pixel(int x, int y) const;

private:
    friend class X11Display;
    X11Picture(void* image, int x, int y);

    std::unique_ptr<void, void (*)(void*)> m_image;
    int m_x;
    int m_y;
};

// The top-level windows of the test display ($DISPLAY), looked up by their UTF-8 title.
class X11Display {
public:
    X11Display();
    X11Display(X11Display const&) = delete;
    X11Display& operator=(X11Display const&) = delete;
    ~X11Display();

    bool is_open() const { return m_display != nullptr; }
    std::optional<X11Window> find(std::string const& title);
    int count(std::string const& title);
    // Whether the window's _NET_WM_STATE holds the state, e.g. "_NET_WM_STATE_SKIP_TASKBAR".
    bool has_state(unsigned long window, std::string const& state);
    // Whether a viewable window's _NET_WM_WINDOW_TYPE holds the type, e.g. "_NET_WM_WINDOW_TYPE_COMBO".
    bool shows_window_of_type(std::string const& type);
    // The title of the window that holds the keyboard focus, or of its nearest titled ancestor: empty
    // for an untitled window, nothing while no window has the focus.
    std::optional<std::string> focused_title();
    // The window's pixel at (x, y) of its own area, 0xRRGGBB with the alpha above it in a window that
    // has one: 0 where nothing has been drawn.
    unsigned long pixel(unsigned long window, int x, int y);
    // A rectangle of the window's area as it is at one moment, read in one exchange with the server
    // however many pixels it holds.
    X11Picture picture(unsigned long window, int x, int y, unsigned width, unsigned height);
    // The text of the primary selection (what was selected last, in any program) as its owner gives
    // it; nothing when no program owns it or the owner did not answer in time.
    std::optional<std::string> primary_selection();

private:
    void* m_display = nullptr;
};

// The variables a child process needs to reach the test's display.
std::vector<std::string> display_environment();

}
