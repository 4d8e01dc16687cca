#pragma once

#include "common/result.h"
#include "platform/shell/runtime.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion::shell {

// A rectangle in logical pixels of a window's client area, origin at its top-left corner.
struct LogicalRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(LogicalRect const&) const = default;
};

enum class PageLoad : std::uint8_t { Started, Finished };

// How a top-level load ended. A load the user or a newer load stopped and one a hook refused are
// both cancelled; anything else that kept the page from loading failed.
enum class LoadOutcome : std::uint8_t { Succeeded, Cancelled, Failed };

// A key as the view received it, before its page. The key's name does not depend on Shift: "k" for
// the K key, "F11", and so on; the modifiers are those held down at the time.
struct KeyPress {
    std::string key;
    bool pressed = true; // false: released
    bool control = false;
    bool alt = false;
    bool shift = false;
};

// The page every view starts on and is blanked on.
inline constexpr std::string_view blank_page_url = "about:blank";

// What a child view asks and tells its owner, on the main thread, for the life of the view. Every
// hook may be empty: then everything proceeds and nothing is told.
struct ChildViewHooks {
    // Before any request of the view leaves, for its top-level page and its frames alike: the
    // engine cannot tell them apart at this point. False cancels it.
    std::function<bool(std::string const& url)> request;
    // A top-level page about to be shown: judged once its response arrived, or at its failure when
    // the load failed before any response could be judged. False cancels it. Frames are never
    // judged, except for the engine's own "about:" pages other than the blank page: they have no
    // response, so they are judged before their request instead, frames included.
    std::function<bool(std::string const& url)> navigation;
    // A top-level response saved as a file instead of shown (an attachment, or a type the view
    // cannot show). It never becomes the view's page, and is never put to the navigation hook.
    // False cancels it; otherwise the file goes to the user's Downloads folder.
    std::function<bool(std::string const& url)> download;
    // A request to open a new window: always refused, whatever the hook does.
    std::function<void(std::string const& url)> new_window;
    // Told with the page it belongs to: a title that changes between a load's start and its commit
    // (the engine clears it before the new page commits) is held, and told once the load has
    // committed, or has ended without committing, if no newer title replaced it meanwhile.
    std::function<void(std::string const& title)> title_changed;
    // A top-level load started (the address it goes to) or ended, well or not (the address now
    // committed).
    std::function<void(std::string const& url, PageLoad load)> page_load;
};

// A web view laid over the page of a window. Its pages are never the application's own: they get no
// script bridge and no message channel, only the one script given here.
struct ChildViewConfig {
    std::string label; // unique among windows and child views
    std::string window_label; // the window it lies over
    LogicalRect bounds;
    std::filesystem::path data_folder; // cookies, storage and cache; one context per folder for the run
    std::string init_script; // runs at the start of every top-level document; frames get none
    ChildViewHooks hooks;
};

// Top-level loads by number: each start gets the next number of its view (from 1), and each load
// ends exactly once.
struct NavigationListener {
    std::function<void(std::uint64_t navigation)> started;
    std::function<void(std::uint64_t navigation, LoadOutcome outcome)> completed;
};
// The committed address changed: a load committed, or the page moved within itself (history
// entries, fragments). A load that has only started does not count.
using SourceListener = std::function<void(std::string const& url)>;
// True: the key was handled, and the page never sees it.
using KeyListener = std::function<bool(KeyPress const&)>;

// The login cookie of a view's site: host-only (no leading dot), path "/", HttpOnly, Secure,
// SameSite Strict, and no expiry, so it never reaches the disk. The value is a secret: the backend
// wipes every copy it makes.
struct SessionCookie {
    std::string_view name;
    std::string_view value;
    std::string_view host;
};
// The outcome of a cookie change: called once, on the main thread, later than the hand-over.
using CookieCompletion = std::function<void(Result<void>)>;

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

// Whether a Content-Disposition value asks for the response to be saved rather than shown: its
// type, before any parameter, is "attachment" in any letter case.
bool is_attachment_disposition(std::string_view value);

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
    inline constexpr std::string_view cookies_failed = "the view's cookies could not be changed";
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
    // Until the view is gone.
    Result<void> watch_navigations(std::string_view label, NavigationListener listener);
    Result<void> watch_source(std::string_view label, SourceListener listener);
    Result<void> watch_keys(std::string_view label, KeyListener listener);
    // The cookies of the view's data folder: every cookie of that name the origin's pages would be
    // sent, gone; or the login cookie set for its host. Handed over here, done later.
    Result<void> delete_cookies(std::string_view label, std::string name, std::string origin, CookieCompletion done);
    Result<void> add_session_cookie(std::string_view label, SessionCookie const& cookie, CookieCompletion done);

protected:
    // For the backend, on the main thread: the view is gone (closed, or with its window).
    void view_gone(std::string_view label);
    // For the backend, on the main thread: a page posted on the channel of an open view.
    void message_received(std::string_view label, MessageChannel const& channel, PageMessage const& message);
    // For the backend, on the main thread: the engine's signals of an open view, forwarded as they
    // come. The answers are the hooks' and listeners' (true: proceed, or handled).
    bool request_allowed(std::string_view label, std::string const& url);
    bool page_allowed(std::string_view label, std::string const& url); // at the top-level response
    // At a top-level response that will be saved as a file: the current load ends as cancelled.
    bool download_allowed(std::string_view label, std::string const& url);
    void new_window_requested(std::string_view label, std::string const& url);
    void title_changed(std::string_view label, std::string const& title);
    void load_started(std::string_view label, std::string const& url);
    void address_changed(std::string_view label, std::string const& url);
    // cancelled: the engine, the user or a refused response stopped it.
    void load_failed(std::string_view label, std::string const& url, bool cancelled);
    void load_finished(std::string_view label, std::string const& committed_url); // also after a failure
    bool key_received(std::string_view label, KeyPress const& key);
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
    virtual Result<void> remove_cookies(
        std::string_view label, std::string const& name, std::string const& origin, CookieCompletion done)
        = 0;
    virtual Result<void> set_session_cookie(std::string_view label, SessionCookie const& cookie, CookieCompletion done)
        = 0;

    // What the core keeps of each open view for its hooks, on the main thread only.
    struct Watch {
        ChildViewHooks hooks;
        std::vector<NavigationListener> navigation_listeners;
        std::vector<SourceListener> source_listeners;
        std::vector<KeyListener> key_listeners;
        std::uint64_t navigations = 0; // the number of the last load started
        bool judged = false; // the current load's page was put to the navigation hook
        bool downloaded = false; // the current load's response is being saved as a file
        bool ended = true; // the current load's end was told
        bool committing = false; // a load started and has neither committed nor ended
        std::optional<std::string> held_title; // changed while committing
    };
    Watch* watch_of(std::string_view label);
    void navigation_ended(std::string_view label, LoadOutcome outcome);
    void tell_title(std::string_view label, std::string const& title);
    void release_held_title(std::string_view label); // the load committed or ended

    template<typename T, typename Work>
    Result<T> on_main(Work work);
    template<typename T, typename Work>
    Result<T> on_view(std::string_view label, Work work);

    Runtime& m_runtime;
    mutable std::mutex m_mutex;
    std::set<std::string, std::less<>> m_labels;
    std::set<std::pair<std::string, std::string>> m_channels; // (view label, channel name)
    std::map<std::string, Watch, std::less<>> m_watches; // main thread only
};

}
