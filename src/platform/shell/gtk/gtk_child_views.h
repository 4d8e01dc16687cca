#pragma once

#include "platform/shell/child_views.h"
#include "platform/shell/gtk/child_view_contexts.h"

#include <map>
#include <memory>
#include <string>

namespace kavrion::shell {

class GtkRuntime;

// Child views as WebKit web views in the overlay that holds a window's page, placed through the
// overlay's child positions.
class GtkChildViews final : public ChildViews {
public:
    GtkChildViews(GtkRuntime& runtime, files::Files& files);
    ~GtkChildViews() override;

    struct View;
    // What a channel's signal handler is given: the view by label, so that a message arriving
    // while its view goes finds nothing.
    struct ChannelLink {
        GtkChildViews* owner = nullptr;
        std::string label;
        std::shared_ptr<MessageChannel const> channel;
    };
    void forget(View& view); // from the view's destroy signal
    // Once every view has gone with its window.
    void release_contexts() { m_contexts.release_all(); }
    void deliver(ChannelLink const& link, PageMessage const& message)
    {
        message_received(link.label, *link.channel, message);
    }

private:
    friend struct PageSignals;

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

    View& find(std::string_view label) const;

    GtkRuntime& m_runtime;
    ChildViewContexts m_contexts;
    std::map<std::string, std::unique_ptr<View>, std::less<>> m_views;
};

}
