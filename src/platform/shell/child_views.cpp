/*
 * Carries out requests on child web views by running the work on the runtime's main thread and
 * waiting for its Result. Each public method first checks what it can on the calling thread, such
 * as a rectangle, URL or channel name. on_view then runs the work only if the label is still
 * registered, and gives no_view otherwise. Labels live in m_labels under m_mutex, which exists
 * reads. Watches and channels change in main-thread work and in view_gone. create records a view
 * only after it opens, and view_gone removes its label, watch and channels.
 */
#include "platform/shell/child_views.h"

#include "common/url.h"
#include "platform/shell/bridge.h"
#include "platform/shell/on_main.h"

#include <cmath>

namespace kavrion::shell {

namespace {

    // NaN and infinite values and negative sizes are rejected. Zero width or height passes, and so
    // do negative x and y.
    bool is_valid_rectangle(LogicalRect const& rect)
    {
        return std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) && std::isfinite(rect.height)
            && rect.width >= 0 && rect.height >= 0;
    }

}

ChildViews::ChildViews(Runtime& runtime)
    : m_runtime(runtime)
{
}

bool ChildViews::exists(std::string_view label) const
{
    std::lock_guard lock(m_mutex);
    return m_labels.contains(label);
}

template<typename T, typename Work>
Result<T> ChildViews::on_main(Work work)
{
    auto answer = answer_on_main<Result<T>>(m_runtime, std::move(work));
    // No answer means the event loop is gone; that is reported as an error, not as a result of the
    // work.
    if (!answer)
        return Error(event_loop_gone_text);
    return std::move(*answer);
}

// Work for one open view, on the main thread.
template<typename T, typename Work>
Result<T> ChildViews::on_view(std::string_view label, Work work)
{
    return on_main<T>([this, name = std::string(label), work = std::move(work)]() -> Result<T> {
        // The check runs on the main thread just before the work, so a view closed after the call
        // began gives no_view.
        if (!exists(name))
            return Error(child_view_failure::no_view);
        return work(name);
    });
}

Result<void> ChildViews::create(ChildViewConfig config)
{
    // The rectangle is checked on the calling thread. The label checks run on the main thread,
    // where the windows are known.
    if (!is_valid_rectangle(config.bounds))
        return Error(child_view_failure::bad_rectangle);
    return on_main<void>([this, config = std::move(config)]() -> Result<void> {
        if (config.label.empty())
            return Error(child_view_failure::no_label);
        // A label must be new among both the child views and the runtime's windows, and the parent
        // window must exist.
        if (exists(config.label) || m_runtime.has_window(config.label))
            return Error(child_view_failure::label_taken);
        if (!m_runtime.has_window(config.window_label))
            return Error(child_view_failure::no_window);
        // If opening fails nothing is recorded, so the label stays free.
        if (auto opened = open_view(config); !opened)
            return opened;
        // The watch is recorded before the label. Once exists sees the label, watch_of finds its
        // watch in later work.
        m_watches.insert_or_assign(config.label, Watch { .hooks = config.hooks });
        std::lock_guard lock(m_mutex);
        m_labels.insert(config.label);
        return {};
    });
}

Result<std::string> ChildViews::url(std::string_view label)
{
    return on_view<std::string>(label, [this](std::string const& name) -> Result<std::string> {
        auto address = committed_address(name);
        // Both a missing and an empty committed address give no_page.
        if (!address || address->empty())
            return Error(child_view_failure::no_page);
        return std::move(*address);
    });
}

Result<void> ChildViews::navigate(std::string_view label, std::string_view url)
{
    // The URL is parsed before the hand-over, so an unparsable address fails without reaching the
    // main thread. The view loads the parsed href.
    auto parsed = parse_url(url);
    if (!parsed)
        return parsed.error();
    return on_view<void>(label, [this, href = parsed->href()](std::string const& name) { return load(name, href); });
}

Result<void> ChildViews::reload(std::string_view label)
{
    return on_view<void>(label, [this](std::string const& name) { return reload_page(name); });
}

Result<void> ChildViews::evaluate(std::string_view label, std::string script)
{
    return on_view<void>(
        label, [this, script = std::move(script)](std::string const& name) { return hand_over_script(name, script); });
}

Result<void> ChildViews::show(std::string_view label)
{
    return on_view<void>(label, [this](std::string const& name) { return set_visible(name, true); });
}

Result<void> ChildViews::hide(std::string_view label)
{
    return on_view<void>(label, [this](std::string const& name) { return set_visible(name, false); });
}

Result<void> ChildViews::set_bounds(std::string_view label, LogicalRect bounds)
{
    if (!is_valid_rectangle(bounds))
        return Error(child_view_failure::bad_rectangle);
    return on_view<void>(label, [this, bounds](std::string const& name) { return place(name, bounds); });
}

Result<void> ChildViews::focus(std::string_view label)
{
    return on_view<void>(label, [this](std::string const& name) { return give_focus(name); });
}

Result<void> ChildViews::close(std::string_view label)
{
    return on_view<void>(label, [this](std::string const& name) { return destroy_view(name); });
}

Result<void> ChildViews::watch_fullscreen(std::string_view label, FullscreenListener listener)
{
    return on_view<void>(label, [this, listener = std::move(listener)](std::string const& name) {
        return add_fullscreen_listener(name, listener);
    });
}

// The bridge's name is the application pages' command channel: a view of another site never gets it.
Result<void> ChildViews::open_channel(std::string_view label, MessageChannel channel)
{
    // An empty channel name is refused as well.
    if (channel.name.empty() || channel.name == bridge::message_handler)
        return Error(child_view_failure::bad_channel);
    // The main-thread work and add_channel are handed one shared, unchangeable channel object.
    auto shared = std::make_shared<MessageChannel const>(std::move(channel));
    return on_view<void>(label, [this, shared](std::string const& name) -> Result<void> {
        // A name may be opened once per view. The pair is recorded only after add_channel
        // succeeds, so a failed add leaves the name free.
        if (m_channels.contains({ name, shared->name }))
            return Error(child_view_failure::channel_taken);
        if (auto added = add_channel(name, shared); !added)
            return added;
        m_channels.insert({ name, shared->name });
        return {};
    });
}

Result<void> ChildViews::evaluate_for_json(std::string_view label, std::string script, JsonCompletion done)
{
    return on_view<void>(label, [this, script = std::move(script), done = std::move(done)](std::string const& name) {
        return evaluate_to_json(name, script, done);
    });
}

// The length is known before the text is copied: an oversized message is dropped unread.
void ChildViews::message_received(std::string_view label, MessageChannel const& channel, PageMessage const& message)
{
    // Non-text messages, messages for a view that is gone, and messages over the limit are
    // dropped. With max_bytes 1024, a message of length 2000 is dropped before text() runs; the
    // copied text is checked against the limit again.
    if (!message.is_text || message.length > channel.max_bytes || !exists(label))
        return;
    std::string text = message.text();
    if (text.size() > channel.max_bytes)
        return;
    // The listener gets the view's committed address, or an empty string when there is none, along
    // with the text.
    channel.listener(committed_address(label).value_or(std::string()), text);
}

Result<void> ChildViews::watch_navigations(std::string_view label, NavigationListener listener)
{
    return on_view<void>(label, [this, listener = std::move(listener)](std::string const& name) -> Result<void> {
        // watch_of is not checked for null: on_view has just found the label, and create records
        // the watch before the label.
        watch_of(name)->navigation_listeners.push_back(listener);
        return {};
    });
}

Result<void> ChildViews::watch_source(std::string_view label, SourceListener listener)
{
    return on_view<void>(label, [this, listener = std::move(listener)](std::string const& name) -> Result<void> {
        watch_of(name)->source_listeners.push_back(listener);
        return {};
    });
}

Result<void> ChildViews::watch_keys(std::string_view label, KeyListener listener)
{
    return on_view<void>(label, [this, listener = std::move(listener)](std::string const& name) -> Result<void> {
        watch_of(name)->key_listeners.push_back(listener);
        return {};
    });
}

Result<void> ChildViews::delete_cookies(
    std::string_view label, std::string name, std::string origin, CookieCompletion done)
{
    // The cookie's name and origin are moved into the work, so it owns its copies.
    return on_view<void>(label,
        [this, name = std::move(name), origin = std::move(origin), done = std::move(done)](
            std::string const& view) { return remove_cookies(view, name, origin, done); });
}

// The cookie's texts are only read while the caller waits for the hand-over.
Result<void> ChildViews::add_session_cookie(std::string_view label, SessionCookie const& cookie, CookieCompletion done)
{
    return on_view<void>(label, [this, &cookie, done = std::move(done)](std::string const& view) {
        return set_session_cookie(view, cookie, done);
    });
}

void ChildViews::view_gone(std::string_view label)
{
    // Removes the view's watch, its label and every channel opened on it, so a later create may
    // take the label again. The label and channels are erased under the same lock.
    if (auto found = m_watches.find(label); found != m_watches.end())
        m_watches.erase(found);
    std::lock_guard lock(m_mutex);
    if (auto found = m_labels.find(label); found != m_labels.end())
        m_labels.erase(found);
    std::erase_if(m_channels, [label](auto const& channel) { return channel.first == label; });
}

}
