#pragma once

#include "common/screen_geometry.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace kavrion::shell {

struct LogicalSize {
    double width = 0;
    double height = 0;
};

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// How a window stands towards the keyboard focus, the taskbar and the other windows.
struct WindowStyle {
    bool no_activate = false; // never takes the focus: not when shown, not when clicked
    bool tool_window = false; // left out of the taskbar and the pager
    bool topmost = false; // kept above the other windows
    bool transparent = false; // window and web view see-through; only as the window is created
    bool operator==(WindowStyle const&) const = default;
};

// One top-level window with one web view of the same label.
struct WindowConfig {
    std::string label;
    std::string url; // relative to the application's own origin ("index.html"), or absolute
    std::string title;
    LogicalSize inner_size { 800, 600 };
    std::optional<LogicalSize> min_inner_size;
    bool resizable = true;
    bool decorations = true;
    bool visible = true;
    bool centered = false;
    std::optional<Rgb> background; // the window's and the web view's
    std::optional<std::filesystem::path> data_folder; // web-view data; empty: the application's default
    std::function<bool(std::string const& url)> allow_navigation; // empty allows every navigation
    WindowStyle style;
};

// Window requests are carried out on the main thread in the order they were made.
enum class WindowRequest : std::uint8_t {
    Show,
    Hide,
    Focus,
    Minimize,
    Unminimize,
    Maximize,
    Unmaximize,
    EnterFullscreen,
    LeaveFullscreen,
    Close, // goes through the close-requested event like the user's own close
    StartMoveDrag,
    ShowWithoutActivation, // shown and raised above the other windows, the focus left where it is
    FocusPage, // focused, with the keyboard in the window's own page rather than a view laid over it
};

enum class ResizeDirection : std::uint8_t { North, South, East, West, NorthEast, NorthWest, SouthEast, SouthWest };

enum class WindowQuery : std::uint8_t { IsMaximized, IsMinimized, IsFullscreen, IsVisible, HasFocus };

// Where a window is, in physical pixels.
struct WindowGeometry {
    ScreenRect outer; // with the window system's frame, if any
    ScreenSize inner; // the web view's area
    double scale = 1; // physical pixels per logical pixel
    bool operator==(WindowGeometry const&) const = default;
};

// A window's style as the window system reports it back.
struct WindowStyleFlags {
    bool app_window = false; // forced into the taskbar
    bool foreground = false; // holds the keyboard focus
    bool no_activate = false;
    bool tool_window = false;
    bool topmost = false;
    bool operator==(WindowStyleFlags const&) const = default;
};

// The client area as the screen has it: the scale factor and the inner size in physical pixels
// (the logical size times the scale), as the Resized event reports it.
struct InnerMetrics {
    double scale = 1;
    unsigned width = 0;
    unsigned height = 0;
    bool operator==(InnerMetrics const&) const = default;
};

struct WindowEvent {
    enum class Kind : std::uint8_t {
        CloseRequested,
        Destroyed,
        Focused,
        Unfocused,
        Moved,
        Resized,
        ScaleChanged,
        // For windows that follow their placement (Runtime::follow_placement):
        MoveDragEnded, // a move drag the window started is over: the button is up
        DisplaysChanged, // a display came, went or changed its size or work area
    };

    std::string label;
    Kind kind = Kind::Resized;
    int x = 0; // Moved: outer position in physical pixels
    int y = 0;
    unsigned width = 0; // Resized: inner size in physical pixels; 0 x 0 while minimised
    unsigned height = 0;
    double scale = 1; // ScaleChanged
    bool prevent_close = false; // CloseRequested: a listener sets it to keep the window
};

}
