/*
 * Copies a verified login into a workspace view's cookie store as a chain of asynchronous steps on
 * the main thread. sync_workspace_cookie, called from a task, builds a CookieBootstrap, posts
 * bootstrap_workspace_webview to the main thread and blocks on a one-shot answer. There a shared
 * Bootstrap deletes the session cookie of each official origin in turn, sets the new one, then
 * adds the view's watchers. Each step starts the next from its completion callback, and the first
 * failure ends the chain through finish.
 */
#include "embedded_workspaces/cookie_bootstrap.h"

#include "embedded_workspaces/navigation_hooks.h"
#include "embedded_workspaces/training_presentation.h"
#include "native_api/login_checks.h"
#include "platform/shell/app.h"
#include "platform/shell/child_views.h"
#include "site/official_hosts.h"
#include "site/view_labels.h"
#include "site/workspace_ids.h"

#include <memory>

namespace kavrion::embedded_workspaces {

namespace {

    std::string_view host_name(native_transport::EndpointIndex host)
    {
        // The endpoint's enum value indexes the official host list directly, so the enum's order
        // must match the list's.
        return site::official_site_hosts[static_cast<std::size_t>(host)];
    }

    // One run of the bootstrap, kept alive by the cookie completions it waits for. Dropped without
    // an answer, it closes the channel, and the waiting side learns that it was interrupted.
    class Bootstrap : public std::enable_shared_from_this<Bootstrap> {
    public:
        Bootstrap(shell::App& app, CookieBootstrap job, tasks::OneShot<Result<void>>::Sender answer)
            : m_app(app)
            , m_job(std::move(job))
            , m_label(workspace_view_label(m_job.id))
            , m_answer(std::move(answer))
        {
        }

        void start()
        {
            // A view that is gone by the time the main thread runs this fails at once, before any
            // cookie is touched.
            if (!views().exists(m_label))
                return finish(Error(cookie_text::browser_unavailable));
            delete_next(0);
        }

    private:
        shell::ChildViews& views() { return m_app.runtime().child_views(); }

        void delete_next(std::size_t origin)
        {
            // Origins are deleted one at a time: indexes 0, 1 and 2, and then 3 equals the count
            // and moves on to setting the cookie.
            if (origin == official_cookie_origins().size())
                return set_cookie();
            auto const handed = views().delete_cookies(m_label, std::string(session_cookie_name),
                official_cookie_origins()[origin], [self = shared_from_this(), origin](Result<void> done) {
                    if (!done)
                        return self->finish(Error(cookie_text::old_session_kept));
                    self->delete_next(origin + 1);
                });
            // A request the view refuses to take ends the run with the same error as a failed
            // deletion.
            if (!handed)
                finish(Error(cookie_text::old_session_kept));
        }

        void set_cookie()
        {
            // Without a token nothing is set, and the run goes straight to the handlers.
            if (!m_job.token)
                return register_handlers();
            shell::SessionCookie const cookie { session_cookie_name, m_job.token->view(), host_name(m_job.host) };
            auto const handed
                = views().add_session_cookie(m_label, cookie, [self = shared_from_this()](Result<void> done) {
                      if (!done)
                          return self->finish(Error(cookie_text::sync_failed));
                      self->register_handlers();
                  });
            m_job.token.reset(); // wiped: the cookie manager holds its own copy now
            if (!handed)
                finish(Error(cookie_text::sync_failed));
        }

        void register_handlers()
        {
            if (!m_job.register_handlers)
                return finish({});
            // Only the training workspace gets the presentation handlers. If they fail, the run
            // stops before any watcher is added.
            if (m_job.id == site::full_training) {
                if (auto registered = register_training_presentation_handlers(m_app, m_job.generation); !registered)
                    return finish(registered.error());
            }
            // The context is copied into each watcher. Its id and generation let later callbacks
            // tell whether this view still counts.
            WorkspaceHookContext const context { &m_app, m_job.id, m_job.generation };
            if (!views().watch_source(
                    m_label, [context](std::string const& url) { on_workspace_source_changed(context, url); }))
                return finish(Error(cookie_text::navigation_watch_failed));
            if (!views().watch_keys(m_label,
                    [context](shell::KeyPress const& key) { return on_workspace_accelerator_key(context, key); }))
                return finish(Error(cookie_text::shortcut_watch_failed));
            finish({});
        }

        void finish(Result<void> outcome)
        {
            // Every ending passes through here, so no exit path keeps the token.
            m_job.token.reset();
            // std::exchange empties m_answer before sending. Only the first finish answers, and
            // later calls do nothing.
            if (m_answer)
                std::exchange(m_answer, std::nullopt)->send(std::move(outcome));
        }

        shell::App& m_app;
        CookieBootstrap m_job;
        std::string m_label;
        std::optional<tasks::OneShot<Result<void>>::Sender> m_answer;
    };

}

std::array<std::string, 3> const& official_cookie_origins()
{
    // A function-local static, built once on first use from the first three official hosts.
    static std::array<std::string, 3> const origins = [] {
        std::array<std::string, 3> made;
        for (std::size_t i = 0; i < made.size(); ++i)
            made[i] = "https://" + std::string(site::official_site_hosts[i]) + "/";
        return made;
    }();
    return origins;
}

void bootstrap_workspace_webview(shell::App& app, CookieBootstrap job, tasks::OneShot<Result<void>>::Sender answer)
{
    // The Bootstrap is owned only through shared_ptr: start hands copies to the callbacks, and the
    // run ends when the last copy is dropped.
    std::make_shared<Bootstrap>(app, std::move(job), std::move(answer))->start();
}

Result<void> sync_workspace_cookie(shell::App& app, std::string_view id, native_api::VerifiedSession const* session,
    native_transport::EndpointIndex host, bool register_handlers, std::uint64_t generation)
{
    CookieBootstrap job {
        .id = std::string(id), .host = host, .register_handlers = register_handlers, .generation = generation
    };
    // The token text is copied into the job's own SecretText, apart from the session's copy.
    if (session)
        job.token.emplace(std::string(session->token.view()));
    auto const label = site::workspace_label(id);
    // The view is checked here first, so a missing one fails without posting. start checks again
    // on the main thread.
    if (!label || !app.runtime().child_views().exists(*label))
        return Error(cookie_text::view_unreachable);
    tasks::OneShot<Result<void>> answer;
    bool const posted = app.runtime().post(
        [&app, job = std::make_shared<CookieBootstrap>(std::move(job)), sender = answer.sender()]() mutable {
            bootstrap_workspace_webview(app, std::move(*job), std::move(sender));
        });
    if (!posted)
        return Error(cookie_text::view_unreachable);
    auto outcome = answer.receive();
    // receive gives none when the sender is dropped without an answer, and that case is reported
    // as interrupted.
    if (!outcome)
        return Error(cookie_text::interrupted);
    return std::move(*outcome);
}

}
