/*
 * Simulates child web views' page loads and cookie jars for the headless runtime. A load first
 * passes request_allowed, then start_load, then either a failure or a commit of the URL into the
 * view's record, and it always ends with finish_load, which reports the view's last committed URL.
 * Cookie changes run through carry_out on a view and edit the jar kept for that view's data
 * folder. Each one appends a text entry to m_cookie_changes, hands the newest entry to the watcher
 * and posts the completion to the runtime loop. m_records guards the views, jars, change log and
 * watcher.
 */
#include "common/url.h"
#include "platform/shell/headless/headless_child_views.h"

namespace kavrion::shell {

namespace {

    // The cookie would be sent to a page of the host.
    bool domain_matches(HeadlessChildViews::Cookie const& cookie, std::string_view host)
    {
        // Without a leading dot, only the exact host matches.
        if (!cookie.domain.starts_with('.'))
            return cookie.domain == host;
        std::string_view const domain = std::string_view(cookie.domain).substr(1);
        // With a leading dot, the bare domain or any subdomain matches: for ".example.com",
        // "example.com" and "a.example.com" match, but "badexample.com" does not, as it lacks the
        // dot before the suffix.
        return host == domain || (host.size() > cookie.domain.size() && host.ends_with(cookie.domain));
    }

}

std::string HeadlessChildViews::committed(std::string_view label) const
{
    std::lock_guard lock(m_records);
    auto found = m_views.find(label);
    // An unknown label gives an empty string, which finish_load then reports.
    return found == m_views.end() ? std::string() : found->second.url;
}

void HeadlessChildViews::load_page(std::string_view label, std::string const& url, LoadOutcome outcome)
{
    // A refused request produces no events at all, not even a start.
    if (!request_allowed(label, url))
        return;
    start_load(label, url);
    if (outcome != LoadOutcome::Succeeded) {
        fail_load(label, url, outcome == LoadOutcome::Cancelled);
    } else if (!page_allowed(label, url)) {
        // A page the view refuses after loading is reported as cancelled, the same as a cancelled
        // load.
        fail_load(label, url, true);
    } else {
        commit(label, url);
    }
    // Runs on every path past the request check; after a failure it reports the URL committed
    // earlier, not this one.
    finish_load(label);
}

void HeadlessChildViews::load_download(std::string_view label, std::string const& url)
{
    if (!request_allowed(label, url))
        return;
    start_load(label, url);
    // Downloads never commit, so finish_load reports the page that was already shown.
    if (!download_allowed(label, url))
        fail_load(label, url, true);
    finish_load(label);
}

void HeadlessChildViews::start_load(std::string_view label, std::string const& url) { load_started(label, url); }

void HeadlessChildViews::fail_load(std::string_view label, std::string const& url, bool cancelled)
{
    load_failed(label, url, cancelled);
}

void HeadlessChildViews::finish_load(std::string_view label) { load_finished(label, committed(label)); }

void HeadlessChildViews::commit(std::string_view label, std::string const& url)
{
    {
        std::lock_guard lock(m_records);
        auto found = m_views.find(label);
        if (found == m_views.end())
            return;
        found->second.url = url;
    }
    // The listener runs with m_records released, so it may call committed() or the cookie readers.
    address_changed(label, url);
}

void HeadlessChildViews::change_title(std::string_view label, std::string const& title) { title_changed(label, title); }

void HeadlessChildViews::request_new_window(std::string_view label, std::string const& url)
{
    new_window_requested(label, url);
}

bool HeadlessChildViews::press_key(std::string_view label, KeyPress const& key) { return key_received(label, key); }

void HeadlessChildViews::answer_later(CookieCompletion done)
{
    std::function<void(std::string const&)> watcher;
    std::string change;
    {
        std::lock_guard lock(m_records);
        watcher = m_cookie_watcher;
        change = m_cookie_changes.back();
    }
    if (watcher)
        watcher(change);
    // The completion runs later on the runtime's loop with an empty value, never inside this call.
    runtime().post([done = std::move(done)] { done({}); });
}

void HeadlessChildViews::watch_cookie_changes(std::function<void(std::string const& change)> watcher)
{
    std::lock_guard lock(m_records);
    m_cookie_watcher = std::move(watcher);
}

Result<void> HeadlessChildViews::remove_cookies(
    std::string_view label, std::string const& name, std::string const& origin, CookieCompletion done)
{
    auto const url = parse_url(origin);
    // An origin that does not parse fails before any change is recorded or any completion is
    // queued.
    if (!url)
        return Error(child_view_failure::cookies_failed);
    auto removed = carry_out(label, Operation::DeleteCookies, [&](View& view) {
        m_cookie_changes.push_back("delete " + name + " " + origin);
        // The jar is shared by every view with the same data folder. A cookie goes when its name
        // matches and its domain covers the origin's host, so deleting "sid" for the host
        // a.example.com also drops a "sid" set for ".example.com".
        std::erase_if(m_jars[view.config.data_folder], [&](Cookie const& cookie) {
            return cookie.name == name && domain_matches(cookie, url->host().value_or(std::string()));
        });
    });
    if (removed)
        answer_later(std::move(done));
    return removed;
}

Result<void> HeadlessChildViews::set_session_cookie(
    std::string_view label, SessionCookie const& cookie, CookieCompletion done)
{
    auto added = carry_out(label, Operation::AddCookie, [&](View& view) {
        m_cookie_changes.push_back("add " + std::string(cookie.name) + " " + std::string(cookie.host));
        auto& jar = m_jars[view.config.data_folder];
        // Replaces a cookie of the same name and exact domain rather than adding one beside it, so
        // setting it twice leaves one entry with the newer value.
        std::erase_if(jar, [&](Cookie const& held) { return held.name == cookie.name && held.domain == cookie.host; });
        jar.push_back({ .name = std::string(cookie.name),
            .value = std::string(cookie.value),
            .domain = std::string(cookie.host),
            .http_only = true,
            .secure = true,
            .same_site = "Strict" });
    });
    if (added)
        answer_later(std::move(done));
    return added;
}

std::vector<HeadlessChildViews::Cookie> HeadlessChildViews::cookies(std::filesystem::path const& folder) const
{
    std::lock_guard lock(m_records);
    auto found = m_jars.find(folder);
    return found == m_jars.end() ? std::vector<Cookie>() : found->second;
}

void HeadlessChildViews::plant_cookie(std::filesystem::path const& folder, Cookie cookie)
{
    std::lock_guard lock(m_records);
    // Appends without replacing a namesake and records no change, so the watcher is not told.
    m_jars[folder].push_back(std::move(cookie));
}

std::vector<std::string> HeadlessChildViews::cookie_changes() const
{
    std::lock_guard lock(m_records);
    return m_cookie_changes;
}

}
