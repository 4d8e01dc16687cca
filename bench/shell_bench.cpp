// The web-view shell against a bare WebKit view on the same page, in one run: time from start to
// the page's first call, and the round trip of a call that does nothing (p50, p99 over 1,000).
// Needs a display (run under xvfb-run).

#include "assets/asset_table.h"
#include "assets/scheme_handler.h"
#include "common/app_origin.h"
#include "config/security_policy.h"
#include "platform/shell/app.h"
#include "platform/shell/gtk/gtk_runtime.h"
#include "records/record_io.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <gtk/gtk.h>
#include <vector>
#include <webkit2/webkit2.h>

namespace kavrion::bench {
assets::AssetTable const& shell_bench_asset_table();
}

using namespace kavrion;
using Clock = std::chrono::steady_clock;

namespace {

struct Figures {
    double start_ms = 0;
    std::vector<Clock::time_point> arrivals; // of the calls that do nothing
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

double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * (values.size() - 1))];
}

shell::SchemeResponse serve(std::string_view path)
{
    static auto const handler = assets::app_scheme_handler(bench::shell_bench_asset_table(), config::security_policy());
    return handler(path);
}

Figures measure_shell(std::filesystem::path const& data)
{
    auto const start = Clock::now();
    Figures figures;
    auto runtime = shell::make_gtk_runtime({ .default_data_folder = data / "shell", .serve = serve });
    shell::Builder builder;
    builder.setup([](shell::App& app) { return app.runtime().create_window({ .label = "main", .url = "index.html" }); })
        .invoke_handler([&](shell::App& app, shell::InvokeRequest& request) {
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
    built->app->run();
    return figures;
}

struct Bare {
    Clock::time_point start;
    Figures figures;
};

gboolean on_bare_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data)
{
    auto* bare = static_cast<Bare*>(data);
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
    auto const response = serve(webkit_uri_scheme_request_get_path(request));
    GInputStream* stream = g_memory_input_stream_new_from_data(
        g_memdup2(response.body.data(), response.body.size()), static_cast<gssize>(response.body.size()), g_free);
    webkit_uri_scheme_request_finish(
        request, stream, static_cast<gint64>(response.body.size()), response.content_type.c_str());
    g_object_unref(stream);
}

Figures measure_bare(std::filesystem::path const& data)
{
    Bare bare { Clock::now(), {} };
    auto const folder = (data / "bare").string();
    WebKitWebsiteDataManager* manager = webkit_website_data_manager_new("base-data-directory", folder.c_str(), nullptr);
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
    std::string const scheme(app_scheme);
    webkit_web_context_register_uri_scheme(context, scheme.c_str(), serve_bare, nullptr, nullptr);
    webkit_security_manager_register_uri_scheme_as_secure(
        webkit_web_context_get_security_manager(context), scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(
        webkit_web_context_get_security_manager(context), scheme.c_str());
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    g_signal_connect(content, "script-message-with-reply-received::bare", G_CALLBACK(on_bare_message), &bare);
    webkit_user_content_manager_register_script_message_handler_with_reply(content, "bare", nullptr);
    GtkWidget* view = GTK_WIDGET(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", content, nullptr));
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_container_add(GTK_CONTAINER(window), view);
    gtk_widget_show_all(window);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), (std::string(app_origin) + "index.html").c_str());
    gtk_main();
    gtk_widget_destroy(window);
    return bare.figures;
}

void print(char const* name, Figures const& figures)
{
    auto const trips = figures.round_trips_ms();
    std::printf("%-6s start to first call %8.1f ms   round trip p50 %6.3f ms   p99 %6.3f ms\n", name, figures.start_ms,
        percentile(trips, 0.5), percentile(trips, 0.99));
}

}

int main()
{
    auto const data = std::filesystem::temp_directory_path() / "kavrion-shell-bench";
    std::filesystem::remove_all(data);
    // The shell runs first: it initialises GTK, which the bare view then shares.
    Figures const shell = measure_shell(data);
    Figures const bare = measure_bare(data);
    print("shell", shell);
    print("bare", bare);
    auto const ours = shell.round_trips_ms();
    auto const theirs = bare.round_trips_ms();
    std::printf("ratio shell/bare: start %.2f, round trip p50 %.2f, p99 %.2f\n", shell.start_ms / bare.start_ms,
        percentile(ours, 0.5) / percentile(theirs, 0.5), percentile(ours, 0.99) / percentile(theirs, 0.99));
    std::filesystem::remove_all(data);
    return 0;
}
