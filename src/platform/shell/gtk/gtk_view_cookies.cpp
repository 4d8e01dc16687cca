/*
 * Removes and sets cookies through the cookie manager of a child view, answering each request once
 * through its CookieCompletion. remove_cookies lists the origin's cookies; on_listed starts one
 * deletion per cookie of the name, and a heap Removal counts them until the callback that brings
 * its count to zero answers and frees it. set_session_cookie builds an HTTP-only, secure, strict
 * same-site cookie and passes the completion to on_added on the heap.
 */
#include "platform/shell/gtk/gtk_child_view.h"

#include <cstring>
#include <libsoup/soup.h>
#include <memory>

namespace kavrion::shell {

namespace {

    WebKitCookieManager* cookie_manager_of(WebKitWebView* view)
    {
        return webkit_website_data_manager_get_cookie_manager(webkit_web_view_get_website_data_manager(view));
    }

    Error cookies_failed() { return Error(child_view_failure::cookies_failed); }

    // A cookie's value may be a login: overwritten before the cookie's memory goes back.
    void free_wiped(SoupCookie* cookie)
    {
        if (char const* value = soup_cookie_get_value(cookie))
            explicit_bzero(const_cast<char*>(value), std::strlen(value));
        soup_cookie_free(cookie);
    }

    // The deletions of one name for one origin, answered once all of them are done.
    struct Removal {
        GObjectPtr<WebKitCookieManager> manager;
        std::string name;
        CookieCompletion done;
        // Deletions not yet finished, plus one that on_listed holds while starting them; any error
        // sets failed, which makes the single answer a failure.
        int pending = 0;
        bool failed = false;

        void one_done()
        {
            if (--pending == 0)
                done(failed ? Result<void>(cookies_failed()) : Result<void>());
        }
    };

    void on_deleted(GObject* source, GAsyncResult* result, gpointer data)
    {
        auto* removal = static_cast<Removal*>(data);
        GError* error = nullptr;
        if (!webkit_cookie_manager_delete_cookie_finish(WEBKIT_COOKIE_MANAGER(source), result, &error)) {
            removal->failed = true;
            g_clear_error(&error);
        }
        // Taken before one_done: when this is the last deletion, one_done answers and the Removal
        // is freed as the function returns, after the answer.
        std::unique_ptr<Removal> last(removal->pending == 1 ? removal : nullptr);
        removal->one_done();
    }

    void on_listed(GObject* source, GAsyncResult* result, gpointer data)
    {
        auto* removal = static_cast<Removal*>(data);
        GError* error = nullptr;
        GList* cookies = webkit_cookie_manager_get_cookies_finish(WEBKIT_COOKIE_MANAGER(source), result, &error);
        if (error) {
            g_clear_error(&error);
            removal->failed = true;
        }
        // Example: with two matching cookies pending reaches 3; the one_done below makes it 2 and
        // each deletion takes one off, so whichever finishes last answers. On a failed listing
        // nothing is deleted and that one_done answers with the failure at once.
        removal->pending = 1; // held until every deletion was handed over
        for (GList* item = cookies; item; item = item->next) {
            auto* cookie = static_cast<SoupCookie*>(item->data);
            if (removal->name == soup_cookie_get_name(cookie)) {
                ++removal->pending;
                webkit_cookie_manager_delete_cookie(removal->manager.get(), cookie, nullptr, on_deleted, removal);
            }
        }
        // Each listed cookie has its value wiped as the list is freed.
        g_list_free_full(cookies, reinterpret_cast<GDestroyNotify>(free_wiped));
        std::unique_ptr<Removal> last(removal->pending == 1 ? removal : nullptr);
        removal->one_done();
    }

    void on_added(GObject* source, GAsyncResult* result, gpointer data)
    {
        // Owns the completion set_session_cookie put on the heap, so it is freed after either
        // answer.
        std::unique_ptr<CookieCompletion> done(static_cast<CookieCompletion*>(data));
        GError* error = nullptr;
        if (webkit_cookie_manager_add_cookie_finish(WEBKIT_COOKIE_MANAGER(source), result, &error)) {
            (*done)({});
            return;
        }
        g_clear_error(&error);
        (*done)(cookies_failed());
    }

}

// Every cookie of the name that the origin's pages would be sent, as the view's cookie manager
// lists them.
Result<void> GtkChildViews::remove_cookies(
    std::string_view label, std::string const& name, std::string const& origin, CookieCompletion done)
{
    WebKitCookieManager* manager = cookie_manager_of(find(label).view);
    if (!manager)
        return cookies_failed();
    // pending starts at 0 and failed at false; the retained manager stays alive as long as the
    // Removal.
    auto* removal = new Removal { retain(manager), name, std::move(done) };
    webkit_cookie_manager_get_cookies(manager, origin.c_str(), nullptr, on_listed, removal);
    return {};
}

// The manager takes its own copy of the cookie before the call returns.
Result<void> GtkChildViews::set_session_cookie(
    std::string_view label, SessionCookie const& cookie, CookieCompletion done)
{
    WebKitCookieManager* manager = cookie_manager_of(find(label).view);
    if (!manager)
        return cookies_failed();
    std::string const name(cookie.name);
    std::string const host(cookie.host);
    std::string value(cookie.value);
    // A max age of -1 makes a session cookie, with path "/". The value's string copy is wiped
    // right after, whether the cookie was made or not.
    SoupCookie* made = soup_cookie_new(name.c_str(), value.c_str(), host.c_str(), "/", -1);
    explicit_bzero(value.data(), value.size());
    if (!made)
        return cookies_failed();
    soup_cookie_set_http_only(made, TRUE);
    soup_cookie_set_secure(made, TRUE);
    soup_cookie_set_same_site_policy(made, SOUP_SAME_SITE_POLICY_STRICT);
    webkit_cookie_manager_add_cookie(manager, made, nullptr, on_added, new CookieCompletion(std::move(done)));
    free_wiped(made);
    return {};
}

}
