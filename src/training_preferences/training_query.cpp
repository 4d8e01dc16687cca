/*
 * Reads the trainer's saved mouse settings out of the training view on the main thread and sends
 * them on a one-shot channel. query_training_settings checks that the view exists and that the
 * read is still current, then evaluates the fixed script. on_training_query_done checks again
 * after the script has run and sends one answer: changed, not run, or the parsed reply. A request
 * dropped unanswered closes its channel, and its busy guard goes with it.
 */
#include "training_preferences/training_query.h"

#include "embedded_workspaces/embedded_state.h"
#include "embedded_workspaces/link_policy.h"
#include "embedded_workspaces/training_presentation.h"
#include "native_api/api_state.h"
#include "platform/shell/app.h"
#include "platform/shell/child_views.h"
#include "records/record_io.h"
#include "site/deployment.h"
#include "site/workspace_ids.h"

namespace kavrion::training_preferences {

namespace {

    using site::full_training;

    std::string origin_of(std::string_view host)
    {
        return records::write_record_compact("https://" + std::string(host));
    }

    // Compares the generations the request carries with the app's current state.
    bool still_the_same_read(TrainingQueryRequest const& request)
    {
        return training_read_still_current(*request.app, request.session_generation, request.training_generation);
    }

    // Uses up the request's single answer; the busy guard is released only later, when the request
    // itself is destroyed.
    void answer(TrainingQueryRequest& request, TrainingPreferences preferences)
    {
        request.reply.send(std::move(preferences));
    }

}

std::string const& training_query_script()
{
    // Built once, from the two official hosts. In the page it answers blocked for another origin,
    // a URL with credentials or a path outside the training pages, and missing when the key is
    // absent. It answers invalid when the text exceeds 16384 UTF-16 units or UTF-8 bytes, is not a
    // plain JSON object, or has neither value in range. Only own, finite number properties inside
    // the inclusive ranges count.
    static std::string const script
        = "// Fixed native query: no cookies, no other storage keys, no mutations or network.\n"
          "(() => {\n"
          "    const empty = (state) => ({dpi: null, sensitivity: null, state});\n"
          "    try {\n"
          "        const path = location.pathname.replace(/\\/+$/, \"\");\n"
          "        const source = new URL(location.href);\n"
          "        const origins = ["
        + origin_of(deployment::primary_host) + ", " + origin_of(deployment::legacy_host)
        + "];\n"
          "        const paths = [\"/aim-duel\", \"/aim-demo\", \"/preaim\", \"/training\"];\n"
          "        if (!origins.includes(source.origin) || source.username || source.password ||\n"
          "            (!paths.includes(path) && !path.startsWith(\"/training/\"))) {\n"
          "            return empty(\"blocked\");\n"
          "        }\n"
          "        const raw = localStorage.getItem(\"kavrion.aim.settings.v1\");\n"
          "        if (raw === null) {\n"
          "            return empty(\"missing\");\n"
          "        }\n"
          "        if (raw.length > 16384 || new TextEncoder().encode(raw).length > 16384) {\n"
          "            return empty(\"invalid\");\n"
          "        }\n"
          "        const value = JSON.parse(raw);\n"
          "        if (value === null || typeof value !== \"object\" || Array.isArray(value)) {\n"
          "            return empty(\"invalid\");\n"
          "        }\n"
          "        const pick = (key, low, high) => {\n"
          "            if (!Object.prototype.hasOwnProperty.call(value, key)) {\n"
          "                return null;\n"
          "            }\n"
          "            const number = value[key];\n"
          "            return typeof number === \"number\" && Number.isFinite(number) && number >= low &&\n"
          "                number <= high ? number : null;\n"
          "        };\n"
          "        const dpi = pick(\"dpi\", 100, 3200);\n"
          "        const sensitivity = pick(\"sensitivity\", 0.001, 10);\n"
          "        return {dpi, sensitivity, state: dpi !== null || sensitivity !== null ? \"saved\" : \"invalid\"};\n"
          "    } catch {\n"
          "        return empty(\"invalid\");\n"
          "    }\n"
          "})()";
    return script;
}

bool is_training_workspace_url(Url const& url)
{
    // Both must pass: an official host serving a page outside the training workspace is rejected.
    return embedded_workspaces::official_host_index(url)
        && embedded_workspaces::validate_workspace_link(
            site::full_training, embedded_workspaces::url_relative_form(url))
               .ok();
}

bool training_read_still_current(shell::App& app, std::uint64_t session_generation, std::uint64_t training_generation)
{
    auto const api = app.state<native_api::ApiState>();
    // All must hold: an API state exists with the verified login still current, the training
    // workspace is registered at the generation the command saw, its session is current, and the
    // view is still on a training page.
    return api && native_api::session_still_current(*api, session_generation)
        && embedded_workspaces::workspace_generation(app, site::full_training)
        == embedded_workspaces::RegisteredGeneration { true, training_generation }
    && embedded_workspaces::workspace_session_current(app, site::full_training) && training_view_url_ok(app);
}

bool training_view_url_ok(shell::App& app)
{
    auto const address = app.runtime().child_views().url(embedded_workspaces::training_view_label());
    // A view with no address, or one whose address does not parse, is treated as not on a training
    // page.
    if (!address)
        return false;
    auto const url = parse_url(*address);
    return url && is_training_workspace_url(*url);
}

void query_training_settings(TrainingQueryRequest request)
{
    auto& views = request.app->runtime().child_views();
    std::string const& label = embedded_workspaces::training_view_label();
    if (!views.exists(label))
        return; // the request goes: the channel closes unanswered and the busy flag clears
    // Checked before evaluating, so a stale read answers changed at once and runs no script in the
    // page.
    if (!still_the_same_read(request)) {
        answer(request, unavailable_preferences(training_reason::changed));
        return;
    }
    // The completion owns the request; when the script cannot be handed over it goes with it.
    auto owned = std::make_shared<TrainingQueryRequest>(std::move(request));
    (void)views.evaluate_for_json(label, training_query_script(),
        [owned](Result<std::string> outcome) { on_training_query_done(std::move(*owned), outcome); });
}

void on_training_query_done(TrainingQueryRequest request, Result<std::string> const& outcome)
{
    // Checked again because the login, the view or its page may change while the script runs. A
    // changed read outranks both an evaluation failure and the page's reply.
    if (!still_the_same_read(request))
        answer(request, unavailable_preferences(training_reason::changed));
    else if (!outcome)
        answer(request, unavailable_preferences(training_reason::not_run));
    else
        answer(request, parse_training_query_reply(*outcome));
}

}
