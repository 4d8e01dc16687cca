#pragma once

#include "common/result.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace kavrion::shell {

class Runtime;

// A rectangle in logical pixels of a window's client area, origin at its top-left corner.
struct LogicalRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(LogicalRect const&) const = default;
};

// A web view laid over the page of a window. Its pages are never the application's own: they get no
// script bridge and no message channel, only the one script given here.
struct ChildViewConfig {
    std::string label; // unique among windows and child views
    std::string window_label; // the window it lies over
    LogicalRect bounds;
    std::filesystem::path data_folder; // cookies, storage and cache; one context per folder for the run
    std::string init_script; // runs at the start of every top-level document; frames get none
};

namespace child_view_failure {
    inline constexpr std::string_view no_view = "no child web view has that label";
    inline constexpr std::string_view no_label = "a child web view needs a label";
    inline constexpr std::string_view label_taken = "a web view with that label already exists";
    inline constexpr std::string_view no_window = "the window to lie over does not exist";
    inline constexpr std::string_view bad_rectangle = "the rectangle is not finite or has a negative size";
    inline constexpr std::string_view no_page = "the web view has not shown a page yet";
}

// The child web views of the windows. Every operation is carried out on the main thread: at once
// when called there, otherwise posted, and the caller waits for its outcome (for a script, only
// for the hand-over to the page, never for the script to run). A failure is one text. Rules that
// every backend shares live here; a backend supplies the primitives below.
class ChildViews {
public:
    explicit ChildViews(Runtime& runtime);
    ChildViews(ChildViews const&) = delete;
    ChildViews& operator=(ChildViews const&) = delete;
    virtual ~ChildViews() = default;

    // Any thread, without waiting for the main thread.
    bool exists(std::string_view label) const;

    // Created hidden, on no page.
    Result<void> create(ChildViewConfig config);
    // The address of the top-level page the view has committed to; a navigation still under way
    // does not count.
    Result<std::string> url(std::string_view label);
    Result<void> navigate(std::string_view label, std::string_view url); // an absolute URL
    Result<void> reload(std::string_view label);
    Result<void> evaluate(std::string_view label, std::string script);
    Result<void> show(std::string_view label);
    Result<void> hide(std::string_view label);
    Result<void> set_bounds(std::string_view label, LogicalRect bounds);
    Result<void> focus(std::string_view label);
    Result<void> close(std::string_view label);

protected:
    // For the backend, on the main thread: the view is gone (closed, or with its window).
    void view_gone(std::string_view label);

private:
    // The backend's primitives, on the main thread. A label named here is always one of an open
    // child view; a window label, one of an open window.
    virtual Result<void> open_view(ChildViewConfig const& config) = 0;
    virtual std::optional<std::string> committed_address(std::string_view label) const = 0;
    virtual Result<void> load(std::string_view label, std::string const& url) = 0;
    virtual Result<void> reload_page(std::string_view label) = 0;
    virtual Result<void> hand_over_script(std::string_view label, std::string const& script) = 0;
    virtual Result<void> set_visible(std::string_view label, bool visible) = 0;
    virtual Result<void> place(std::string_view label, LogicalRect const& bounds) = 0;
    virtual Result<void> give_focus(std::string_view label) = 0;
    virtual Result<void> destroy_view(std::string_view label) = 0; // view_gone follows

    template<typename T, typename Work>
    Result<T> on_main(Work work);
    template<typename T, typename Work>
    Result<T> on_view(std::string_view label, Work work);

    Runtime& m_runtime;
    mutable std::mutex m_mutex;
    std::set<std::string, std::less<>> m_labels;
};

}
