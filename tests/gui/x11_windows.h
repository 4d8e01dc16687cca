#pragma once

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
    // The title of the window that holds the keyboard focus, or of its nearest titled ancestor.
    std::string focused_title();
    // The window's pixel at (x, y) of its own area, 0 where nothing has been drawn.
    unsigned long pixel(unsigned long window, int x, int y);

private:
    void* m_display = nullptr;
};

// The variables a child process needs to reach the test's display.
std::vector<std::string> display_environment();

// Polls until condition holds or the time is up.
template<typename Condition>
bool eventually(Condition condition, int milliseconds = 10000);

}

#include <chrono>
#include <thread>

template<typename Condition>
bool kavrion::testing::eventually(Condition condition, int milliseconds)
{
    auto const end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}
