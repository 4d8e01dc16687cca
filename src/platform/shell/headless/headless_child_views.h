#pragma once

#include "platform/shell/child_views.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kavrion::shell {

// The child views without a display, for tests: each view is a record of what it was asked to be,
// every script handed over is logged, and any operation can be made to fail.
class HeadlessChildViews final : public ChildViews {
public:
    enum class Operation : std::uint8_t {
        Create,
        Url,
        Navigate,
        Reload,
        Evaluate,
        Show,
        Hide,
        SetBounds,
        Focus,
        Close,
        EvaluateForJson,
        WatchFullscreen,
        DeleteCookies,
        AddCookie,
    };
    // A cookie of a data folder's jar.
    struct Cookie {
        std::string name;
        std::string value;
        std::string domain; // a leading "." for a cookie of the domain and its subdomains
        std::string path = "/";
        bool http_only = false;
        bool secure = false;
        std::string same_site = "None";
        bool session = true; // no expiry
        bool operator==(Cookie const&) const = default;
    };
    struct View {
        ChildViewConfig config;
        LogicalRect bounds;
        bool visible = false;
        bool focused = false;
        std::string url; // committed at once; empty before the first navigation
        int reloads = 0;
        std::vector<FullscreenListener> fullscreen_listeners;
        std::vector<std::shared_ptr<MessageChannel const>> channels;
        Result<std::string> evaluation_answer = Error(child_view_failure::script_failed);
    };
    struct Script {
        std::string label;
        std::string text;
        bool operator==(Script const&) const = default;
    };

    using ChildViews::ChildViews;

    // For tests, from any thread.
    std::optional<View> view(std::string_view label) const;
    std::vector<Script> scripts() const; // every script handed over, in order
    // From now on the operation fails for the view of that label with the text.
    void refuse(std::string_view label, Operation operation, std::string text);

    // What the page does, delivered on the main thread as the engine would: its element
    // fullscreen entered or left, a text posted on one of the view's channels.
    void page_fullscreen(std::string_view label, bool contains);
    void post_message(std::string_view label, std::string channel, std::string text);
    // What the view's scripts evaluated for their value answer from now on (by default, that
    // they could not be run); the answer comes in a later turn of the loop.
    void answer_evaluations(std::string_view label, Result<std::string> answer);
    // While held, the answers of every view's evaluations wait; released, they come as they would
    // have, in the order the scripts were handed over.
    void hold_evaluations();
    void release_evaluations();
    std::vector<std::string> channels(std::string_view label) const;

    // The engine's side of a view's pages, on the main thread (tests: HeadlessApp::on_loop), each
    // with the hooks and listeners the engine's signal would reach.
    // A whole top-level load: a refused request starts nothing; a failed load fails before its
    // response, a refused page is cancelled at it; otherwise the page commits and the load ends.
    void load_page(std::string_view label, std::string const& url, LoadOutcome outcome = LoadOutcome::Succeeded);
    // A whole top-level load whose response is saved as a file: the page stays as it was.
    void load_download(std::string_view label, std::string const& url);
    // The same, step by step.
    void start_load(std::string_view label, std::string const& url);
    void fail_load(std::string_view label, std::string const& url, bool cancelled);
    void finish_load(std::string_view label);
    // A commit, or a move within the page (history entries, fragments).
    void commit(std::string_view label, std::string const& url);
    void change_title(std::string_view label, std::string const& title);
    void request_new_window(std::string_view label, std::string const& url);
    bool press_key(std::string_view label, KeyPress const& key); // true: handled

    // The cookie jar of a data folder, from any thread; and every cookie change handed over, in
    // order ("delete <name> <origin>", "add <name> <host>").
    std::vector<Cookie> cookies(std::filesystem::path const& folder) const;
    void plant_cookie(std::filesystem::path const& folder, Cookie cookie);
    std::vector<std::string> cookie_changes() const;
    // Called on the main thread with each cookie change as it is handed over, before its answer.
    void watch_cookie_changes(std::function<void(std::string const& change)> watcher);

    // From the runtime, on the main thread: the views over that window go with it.
    void window_closed(std::string_view window_label);

private:
    Result<void> open_view(ChildViewConfig const& config) override;
    std::optional<std::string> committed_address(std::string_view label) const override;
    Result<void> load(std::string_view label, std::string const& url) override;
    Result<void> reload_page(std::string_view label) override;
    Result<void> hand_over_script(std::string_view label, std::string const& script) override;
    Result<void> set_visible(std::string_view label, bool visible) override;
    Result<void> place(std::string_view label, LogicalRect const& bounds) override;
    Result<void> give_focus(std::string_view label) override;
    Result<void> destroy_view(std::string_view label) override;
    Result<void> add_fullscreen_listener(std::string_view label, FullscreenListener listener) override;
    Result<void> add_channel(std::string_view label, std::shared_ptr<MessageChannel const> channel) override;
    Result<void> evaluate_to_json(std::string_view label, std::string const& script, JsonCompletion done) override;
    Result<void> remove_cookies(
        std::string_view label, std::string const& name, std::string const& origin, CookieCompletion done) override;
    Result<void> set_session_cookie(
        std::string_view label, SessionCookie const& cookie, CookieCompletion done) override;

    std::string committed(std::string_view label) const;
    void answer_later(CookieCompletion done); // after telling the watcher of the last change

    // Under the lock: the refusal of the operation, else changes the view.
    template<typename Change>
    Result<void> carry_out(std::string_view label, Operation operation, Change change);
    std::optional<std::string> refusal(std::string_view label, Operation operation) const;

    mutable std::mutex m_records;
    std::map<std::string, View, std::less<>> m_views;
    std::vector<Script> m_scripts;
    std::map<std::pair<std::string, Operation>, std::string> m_refusals;
    std::map<std::filesystem::path, std::vector<Cookie>> m_jars;
    std::vector<std::string> m_cookie_changes;
    std::function<void(std::string const&)> m_cookie_watcher;
    bool m_evaluations_held = false;
    std::vector<std::function<void()>> m_held_answers;
};

template<typename Change>
Result<void> HeadlessChildViews::carry_out(std::string_view label, Operation operation, Change change)
{
    std::lock_guard lock(m_records);
    if (auto refused = refusal(label, operation))
        return Error(*refused);
    change(m_views.find(label)->second);
    return {};
}

}
