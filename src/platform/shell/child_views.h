#pragma once

#include "common/result.h"
#include "platform/shell/runtime.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace kavrion::shell {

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

// Whether the page now has an element in fullscreen. The view keeps to its own rectangle either
// way: what the window does about it is the listener's decision.
using FullscreenListener = std::function<void(bool contains_fullscreen_element)>;

// A page-to-host channel of one view: the page posts texts to it under its name. The text comes
// with the address the view had committed to when it arrived (empty before the first page).
// Anything but a text, and a text over max_bytes in UTF-8, is dropped before it reaches the
// listener, and never copied whole.
struct MessageChannel {
    std::string name;
    std::size_t max_bytes = 0;
    std::function<void(std::string const& page_url, std::string const& text)> listener;
};

// The outcome of a script evaluated for its value: the value's JSON text, or a failure when the
// script could not be run. Called once, on the main thread, later than the evaluation's hand-over.
using JsonCompletion = std::function<void(Result<std::string>)>;

namespace child_view_failure {
    inline constexpr std::string_view no_view = "no child web view has that label";
    inline constexpr std::string_view no_label = "a child web view needs a label";
    inline constexpr std::string_view label_taken = "a web view with that label already exists";
    inline constexpr std::string_view no_window = "the window to lie over does not exist";
    inline constexpr std::string_view bad_rectangle = "the rectangle is not finite or has a negative size";
    inline constexpr std::string_view no_page = "the web view has not shown a page yet";
    inline constexpr std::string_view bad_channel = "a message channel needs a name of its own";
    inline constexpr std::string_view channel_taken = "the web view already has a channel of that name";
    inline constexpr std::string_view script_failed = "the script could not be run";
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
    // Until the view is gone.
    Result<void> watch_fullscreen(std::string_view label, FullscreenListener listener);
    Result<void> open_channel(std::string_view label, MessageChannel channel);
    Result<void> evaluate_for_json(std::string_view label, std::string script, JsonCompletion done);

protected:
    // For the backend, on the main thread: the view is gone (closed, or with its window).
    void view_gone(std::string_view label);
    // For the backend, on the main thread: a page posted on the channel of an open view.
    void message_received(std::string_view label, MessageChannel const& channel, PageMessage const& message);
    Runtime& runtime() { return m_runtime; }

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
    virtual Result<void> add_fullscreen_listener(std::string_view label, FullscreenListener listener) = 0;
    // The channel's name is neither empty nor the bridge's, and new to the view.
    virtual Result<void> add_channel(std::string_view label, std::shared_ptr<MessageChannel const> channel) = 0;
    virtual Result<void> evaluate_to_json(std::string_view label, std::string const& script, JsonCompletion done) = 0;

    template<typename T, typename Work>
    Result<T> on_main(Work work);
    template<typename T, typename Work>
    Result<T> on_view(std::string_view label, Work work);

    Runtime& m_runtime;
    mutable std::mutex m_mutex;
    std::set<std::string, std::less<>> m_labels;
    std::set<std::pair<std::string, std::string>> m_channels; // (view label, channel name)
};

}
