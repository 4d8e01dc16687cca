/*
 * Answers the web engine's questions and notices for each child view from the view's Watch record.
 * These cover whether a request, page or download may go ahead, new-window requests, title and
 * address changes, load progress and key presses. load_started bumps the view's navigation count
 * and resets its judged, downloaded, ended and committing flags; the hooks during that load set
 * them again. navigation_ended reports the outcome once per navigation. Titles that arrive while a
 * load is committing are held until the address changes or the navigation ends. A view without a
 * Watch is allowed every request, page and download, and consumes no keys.
 */
#include "platform/shell/child_views.h"

#include "common/trim.h"
#include "common/url_encoding.h"

#include <utility>

namespace kavrion::shell {

namespace {

    constexpr std::string_view engine_scheme = "about:";

    // The engine makes these pages itself, without a response to judge them at.
    bool is_engine_page(std::string_view url) { return url.starts_with(engine_scheme) && url != blank_page_url; }

}

// Only the disposition type before the first ';' is read, trimmed of spaces and tabs, and compared
// ignoring case. "Attachment; filename=a.pdf" gives true and "inline" gives false; a value without
// ';' is compared whole.
bool is_attachment_disposition(std::string_view value)
{
    constexpr std::string_view attachment = "attachment";
    constexpr std::string_view http_space = " \t";
    return url_detail::equals_ignoring_ascii_case(trimmed(value.substr(0, value.find(';')), http_space), attachment);
}

// Every hook and listener is called with copies: any of them may close the view, and its record
// with it.

ChildViews::Watch* ChildViews::watch_of(std::string_view label)
{
    // The pointer returned points into m_watches and is valid only until that record is erased.
    auto found = m_watches.find(label);
    return found == m_watches.end() ? nullptr : &found->second;
}

bool ChildViews::request_allowed(std::string_view label, std::string const& url)
{
    auto const* watch = watch_of(label);
    if (!watch)
        return true;
    // The request hook may refuse any URL. An engine page it allows must also pass page_allowed,
    // since no response will bring it there, and that marks the navigation judged.
    if (auto const hook = watch->hooks.request; hook && !hook(url))
        return false;
    return !is_engine_page(url) || page_allowed(label, url);
}

bool ChildViews::page_allowed(std::string_view label, std::string const& url)
{
    auto* watch = watch_of(label);
    if (!watch)
        return true;
    // The navigation is marked judged before the hook is asked, so load_failed will not ask it
    // again. With no hook, every page is allowed.
    watch->judged = true;
    if (!watch->hooks.navigation)
        return true;
    auto const hook = watch->hooks.navigation;
    return hook(url);
}

bool ChildViews::download_allowed(std::string_view label, std::string const& url)
{
    auto* watch = watch_of(label);
    if (!watch)
        return true;
    watch->judged = true;
    // A download also counts as judged and is remembered, so navigation_ended reports this
    // navigation as cancelled.
    watch->downloaded = true;
    if (!watch->hooks.download)
        return true;
    auto const hook = watch->hooks.download;
    return hook(url);
}

void ChildViews::new_window_requested(std::string_view label, std::string const& url)
{
    if (auto const* watch = watch_of(label); watch && watch->hooks.new_window) {
        auto const hook = watch->hooks.new_window;
        hook(url);
    }
}

void ChildViews::title_changed(std::string_view label, std::string const& title)
{
    auto* watch = watch_of(label);
    // While a load is committing, only the latest title is kept, each one replacing the last;
    // otherwise the title is told at once.
    if (watch && watch->committing) {
        watch->held_title = title;
        return;
    }
    tell_title(label, title);
}

void ChildViews::tell_title(std::string_view label, std::string const& title)
{
    if (auto const* watch = watch_of(label); watch && watch->hooks.title_changed) {
        auto const hook = watch->hooks.title_changed;
        hook(title);
    }
}

void ChildViews::release_held_title(std::string_view label)
{
    auto* watch = watch_of(label);
    if (!watch || !watch->committing)
        return;
    // committing is cleared whether or not a title was held. exchange empties the held title
    // before it is told, so a hook that calls back in finds nothing held.
    watch->committing = false;
    if (auto held = std::exchange(watch->held_title, std::nullopt))
        tell_title(label, *held);
}

void ChildViews::load_started(std::string_view label, std::string const& url)
{
    auto* watch = watch_of(label);
    if (!watch)
        return;
    // The number is taken after the increment, so a view's first load is navigation 1. Its
    // completed report carries the same number.
    std::uint64_t const navigation = ++watch->navigations;
    watch->judged = false;
    watch->downloaded = false;
    watch->ended = false;
    watch->committing = true;
    auto const listeners = watch->navigation_listeners;
    auto const hook = watch->hooks.page_load;
    for (auto const& listener : listeners)
        if (listener.started)
            listener.started(navigation);
    // The page_load hook hears Started after the navigation listeners.
    if (hook)
        hook(url, PageLoad::Started);
}

// The new page's address is told before any title held for it.
void ChildViews::address_changed(std::string_view label, std::string const& url)
{
    if (auto const* watch = watch_of(label)) {
        auto const listeners = watch->source_listeners;
        for (auto const& listener : listeners)
            listener(url);
    }
    // The held title is released only after every source listener has the new address.
    release_held_title(label);
}

void ChildViews::navigation_ended(std::string_view label, LoadOutcome outcome)
{
    // The held title is released even when the navigation has already ended. ended then keeps the
    // completion to one report per load_started.
    release_held_title(label);
    auto* watch = watch_of(label);
    if (!watch || watch->ended)
        return;
    watch->ended = true;
    // A navigation that turned into a download ends as Cancelled, whatever the engine reported.
    if (watch->downloaded)
        outcome = LoadOutcome::Cancelled;
    std::uint64_t const navigation = watch->navigations;
    auto const listeners = watch->navigation_listeners;
    for (auto const& listener : listeners)
        if (listener.completed)
            listener.completed(navigation, outcome);
}

// A load that failed before its page could be judged (an unreachable host) is judged now: a page
// the hook refuses ends as refused, and so as cancelled.
void ChildViews::load_failed(std::string_view label, std::string const& url, bool cancelled)
{
    auto* watch = watch_of(label);
    if (!watch || watch->ended)
        return;
    // A load the engine cancelled is never judged again. For example, with a hook refusing an
    // unreachable host, page_allowed returns false, so Failed becomes Cancelled.
    if (!cancelled && !watch->judged && !page_allowed(label, url))
        cancelled = true;
    navigation_ended(label, cancelled ? LoadOutcome::Cancelled : LoadOutcome::Failed);
}

void ChildViews::load_finished(std::string_view label, std::string const& committed_url)
{
    // Listeners learn the outcome before page_load hears Finished. The watch is looked up again
    // because a listener may have closed the view.
    navigation_ended(label, LoadOutcome::Succeeded);
    if (auto const* watch = watch_of(label); watch && watch->hooks.page_load) {
        auto const hook = watch->hooks.page_load;
        hook(committed_url, PageLoad::Finished);
    }
}

bool ChildViews::key_received(std::string_view label, KeyPress const& key)
{
    auto const* watch = watch_of(label);
    if (!watch)
        return false;
    auto const listeners = watch->key_listeners;
    // Listeners are asked in the order added. The first one that returns true consumes the key,
    // and the rest are not asked.
    for (auto const& listener : listeners)
        if (listener(key))
            return true;
    return false;
}

}
