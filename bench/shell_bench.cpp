// The web-view shell against a bare WebKit view on the same page, in one run: time from start to
// the page's first call, and the round trip of a call that does nothing (p50, p99 over 1,000).
// GTK is opened before either is timed, and the two take turns over several rounds, each going first
// in half of them, so that neither pays alone for what the process does once. Fails when the start
// misses its goal. Needs a display (run under xvfb-run).

#include "assets/asset_table.h"
#include "assets/scheme_handler.h"
#include "common/app_origin.h"
#include "config/security_policy.h"
#include "platform/files/linux_files.h"
#include "platform/shell/app.h"
#include "platform/shell/gtk/gtk_runtime.h"
#include "quick_run.h"
#include "records/record_io.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtk/gtk.h>
#include <vector>
#include <webkit2/webkit2.h>

namespace kavrion::bench {
// Measures two ways of showing the same page, a shell app built through shell::Builder and a bare
// WebKit view, both serving the asset table from shell_bench_asset_table through one shared scheme
// handler. In each run the page's "loaded" command records the start time, every "noop" records
// its arrival, and "report" ends the run's event loop, after which the run's Figures are returned.
// main alternates which one goes first per round, then compares the median start times and the
// round trips pooled over all rounds. Only the start ratio decides the exit code.
assets::AssetTable const& shell_bench_asset_table();
}

using namespace kavrion;
using Clock = std::chrono::steady_clock;

namespace {

// Even, so each side goes first in exactly half the rounds (three each); a quick run uses one
// round, with the shell going first.
constexpr int rounds = 6;
// Met when the shell's median start is at most 1.2 times the bare one, e.g. bare 200 ms allows the
// shell up to 240 ms.
constexpr double start_goal = 1.2; // shell / bare

struct Figures {
    double start_ms = 0;
    // Taken on the native side as each "noop" arrives, in arrival order.
    std::vector<Clock::time_point> arrivals; // of the calls that do nothing
    // Each gap between consecutive arrivals counts as one round trip, so N arrivals give N−1 gaps,
    // e.g. arrivals at 0, 0.4 and 0.9 ms give 0.4 and 0.5; with fewer than two arrivals the result
    // is empty.
    std::vector<double> round_trips_ms() const
    {
        std::vector<double> gaps;
        for (std::size_t i = 1; i < arrivals.size(); ++i)
            gaps.push_back(std::chrono::duration<double, std::milli>(arrivals[i] - arrivals[i - 1]).count());
        return gaps;
    }
};

double since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes a copy so that sorting leaves the caller's order alone, then picks index floor(fraction ×
// (n−1)): with 1,000 values p50 is index 499 and p99 is index 989. Needs at least one value.
double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * (values.size() - 1))];
}

shell::SchemeResponse serve(std::string_view path)
{
    // Built on the first call and shared by both measurements, so both serve the same table under
    // the same policy; that first call falls inside round 0's shell measurement.
    static auto const handler = assets::app_scheme_handler(bench::shell_bench_asset_table(), config::security_policy());
    return handler(path);
}

Figures measure_shell(std::filesystem::path const& data)
{
    // Taken before the runtime exists, so start_ms covers runtime creation, the window and the
    // page load.
    auto const start = Clock::now();
    Figures figures;
    // Each round's shell keeps its data under its own folder, so it starts with no state from
    // earlier rounds.
    auto runtime = shell::make_gtk_runtime(
        { .files = std::make_shared<files::LinuxFiles>(), .default_data_folder = data / "shell", .serve = serve });
    if (!runtime) {
        std::fprintf(stderr, "shell_bench: %s\n", runtime.error().text().c_str());
        // Without a runtime there is nothing to compare, so the whole benchmark ends with exit
        // code 1.
        std::exit(1);
    }
    shell::Builder builder;
    builder.setup([](shell::App& app) { return app.runtime().create_window({ .label = "main", .url = "index.html" }); })
        .invoke_handler([&](shell::App& app, shell::InvokeRequest& request) {
            // figures is captured by reference; this is valid because run() returns before
            // measure_shell does. "report" stops the loop that run() is blocked in, and every
            // command, known or not, is answered with "null".
            if (request.command == "noop")
                figures.arrivals.push_back(Clock::now());
            else if (request.command == "loaded")
                figures.start_ms = since(start);
            else if (request.command == "report")
                app.exit(0);
            request.responder.resolve("null");
            return true;
        });
    auto built = builder.build(std::move(*runtime), {});
    // Blocks until the page sends "report".
    built->app->run();
    return figures;
}

// Passed to the C callbacks through their gpointer, so it must outlive gtk_main.
struct Bare {
    Clock::time_point start;
    Figures figures;
};

// Same dispatch as the shell's handler; here "report" ends the gtk_main call in measure_bare. The
// message is parsed as JSON, and its "cmd" field is the command.
gboolean on_bare_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data)
{
    auto* bare = static_cast<Bare*>(data);
    // The returned text is newly allocated and freed with g_free right after parsing.
    char* text = jsc_value_to_string(value);
    auto const message = records::parse_json_value(text).value();
    g_free(text);
    std::string const command = message["cmd"].get<std::string>();
    if (command == "noop")
        bare->figures.arrivals.push_back(Clock::now());
    else if (command == "loaded")
        bare->figures.start_ms = since(bare->start);
    else if (command == "report")
        gtk_main_quit();
    JSCValue* answer = jsc_value_new_string(jsc_value_get_context(value), "null");
    webkit_script_message_reply_return_value(reply, answer);
    g_object_unref(answer);
    return TRUE;
}

void serve_bare(WebKitURISchemeRequest* request, gpointer)
{
    // The body is copied with g_memdup2 because the stream must own bytes that outlive response;
    // g_free, given as the destroy function, releases the copy when the stream is finalized.
    auto const response = serve(webkit_uri_scheme_request_get_path(request));
    GInputStream* stream = g_memory_input_stream_new_from_data(
        g_memdup2(response.body.data(), response.body.size()), static_cast<gssize>(response.body.size()), g_free);
    webkit_uri_scheme_request_finish(
        request, stream, static_cast<gint64>(response.body.size()), response.content_type.c_str());
    g_object_unref(stream);
}

Figures measure_bare(std::filesystem::path const& data)
{
    // The clock starts before the data manager and context are created, mirroring measure_shell.
    Bare bare { Clock::now(), {} };
    auto const folder = (data / "bare").string();
    // Kept beside the shell's folder under the same round folder, so the two never share stored
    // data.
    WebKitWebsiteDataManager* manager = webkit_website_data_manager_new("base-data-directory", folder.c_str(), nullptr);
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
    std::string const scheme(app_scheme);
    webkit_web_context_register_uri_scheme(context, scheme.c_str(), serve_bare, nullptr, nullptr);
    webkit_security_manager_register_uri_scheme_as_secure(
        webkit_web_context_get_security_manager(context), scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(
        webkit_web_context_get_security_manager(context), scheme.c_str());
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    // The "::bare" detail matches the handler name registered next, so only messages posted to
    // "bare" reach on_bare_message.
    g_signal_connect(content, "script-message-with-reply-received::bare", G_CALLBACK(on_bare_message), &bare);
    webkit_user_content_manager_register_script_message_handler_with_reply(content, "bare", nullptr);
    GtkWidget* view = GTK_WIDGET(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", content, nullptr));
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_container_add(GTK_CONTAINER(window), view);
    gtk_widget_show_all(window);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), (std::string(app_origin) + "index.html").c_str());
    // Returns once on_bare_message sees "report"; objects are released only after that, window
    // first.
    gtk_main();
    gtk_widget_destroy(window);
    g_object_unref(content);
    g_object_unref(context);
    g_object_unref(manager);
    return bare.figures;
}

void print(char const* name, double start_ms, std::vector<double> const& trips)
{
    std::printf("%-6s start to first call %8.1f ms   round trip p50 %6.3f ms   p99 %6.3f ms\n", name, start_ms,
        percentile(trips, 0.5), percentile(trips, 0.99));
}

// With six rounds the percentile picks index floor(0.5 × 5) = 2, the lower of the two middle
// starts.
double median_start(std::vector<Figures> const& rounds_run)
{
    std::vector<double> starts;
    for (auto const& figures : rounds_run)
        starts.push_back(figures.start_ms);
    return percentile(starts, 0.5);
}

// The rounds' gaps are concatenated; no gap spans two rounds, because each round's arrivals are
// kept in a separate Figures.
std::vector<double> pooled_round_trips(std::vector<Figures> const& rounds_run)
{
    std::vector<double> trips;
    for (auto const& figures : rounds_run) {
        auto const gaps = figures.round_trips_ms();
        trips.insert(trips.end(), gaps.begin(), gaps.end());
    }
    return trips;
}

}

int main()
{
    // A fixed folder, cleared before and after the run so that leftovers from an earlier run
    // cannot warm either side.
    auto const data = std::filesystem::temp_directory_path() / "kavrion-shell-bench";
    std::filesystem::remove_all(data);
    gtk_init(nullptr, nullptr);
    std::vector<Figures> shell_rounds;
    std::vector<Figures> bare_rounds;
    int const rounds_run = bench::is_quick_run() ? 1 : rounds;
    for (int round = 0; round < rounds_run; ++round) {
        auto const round_data = data / std::to_string(round);
        // Even rounds run the shell first and odd rounds run the bare view first.
        if (round % 2 == 0) {
            shell_rounds.push_back(measure_shell(round_data));
            bare_rounds.push_back(measure_bare(round_data));
        } else {
            bare_rounds.push_back(measure_bare(round_data));
            shell_rounds.push_back(measure_shell(round_data));
        }
    }
    double const shell_start = median_start(shell_rounds);
    double const bare_start = median_start(bare_rounds);
    auto const ours = pooled_round_trips(shell_rounds);
    auto const theirs = pooled_round_trips(bare_rounds);
    std::printf("medians of %d rounds; round trips over all of them\n", rounds_run);
    print("shell", shell_start, ours);
    print("bare", bare_start, theirs);
    double const start_ratio = shell_start / bare_start;
    bool const met = start_ratio <= start_goal;
    // The round-trip ratios are only printed; they do not affect met.
    std::printf("ratio shell/bare: start %.2f (goal <= %.2f) %s, round trip p50 %.2f, p99 %.2f\n", start_ratio,
        start_goal, met ? "ok" : "MISSED", percentile(ours, 0.5) / percentile(theirs, 0.5),
        percentile(ours, 0.99) / percentile(theirs, 0.99));
    std::filesystem::remove_all(data);
    return bench::exit_code_for(met);
}
