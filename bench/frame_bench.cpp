// Start-up to a shown main window: the client, from process start until the page's start-up
// handshake has reported "ready" and the shell has shown the window, against a bare WebKitGTK window
// (this program started with --bare) that loads the same page from the same asset table behind a
// minimal bridge and shows itself when the page reports "ready". Both open hidden, both run in a
// network namespace of their own, and both are timed the same way: from the spawn until the window
// is viewable on the display. Then the memory of each, with all the processes it started, once it
// has settled; the client's both before its assistant's ball and panel count and with them. Both run
// with the start-up trace on (the bare window marks what it does alike), and their phases are printed
// as tables. Fails when a ratio misses its goal. Needs a display (run under xvfb-run) and root for the
// namespaces.
//
//     build/bench/bench/frame_bench [runs]

#include "assets/embedded_asset_table.h"
#include "assets/scheme_handler.h"
#include "common/app_origin.h"
#include "common/startup_trace.h"
#include "config/security_policy.h"
#include "gui/x11_windows.h"
#include "process_memory.h"
#include "quick_run.h"
#include "startup_phases.h"
#include "support/eventually.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtk/gtk.h>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>
#include <webkit2/webkit2.h>

extern char** environ;

namespace {

using namespace kavrion;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr char const* client_title = "Kavrion桌面版";
constexpr char const* bare_title = "bare WebKitGTK";
constexpr std::chrono::milliseconds launch_limit = 30s;
// How long the assistant's pages may take to load after the main window was shown, and how long
// both programs are left to settle before their memory is read.
constexpr auto assistant_limit = 15s;
constexpr auto settle_time = 1500ms;

// The goals, each a ratio client / bare.
constexpr double shown_goal = 1.15;
constexpr double main_window_memory_goal = 1.0;
constexpr double with_assistant_memory_goal = 1.5;
// The shell shows a hidden window by itself 2.5 s after set-up; a start below that was the page's doing.
constexpr double reveal_timer_ms = 2500;
constexpr double timer_margin_ms = 100;

// The page's bridge in its smallest form: every command answered at once, the account check with no
// user, "ready" showing the window.
constexpr char const* bridge_shim = R"JS(
(() => {
    const channel = window.webkit.messageHandlers.bare;
    const invoke = (cmd, args) => channel.postMessage(JSON.stringify({ cmd, args: args ?? {} })).then(JSON.parse);
    Object.defineProperty(window, "__KAVRION__", { value: Object.freeze({ invoke, listen: async () => () => {} }) });
})();
)JS";

shell::SchemeResponse serve(std::string_view path)
{
    static auto const handler = assets::app_scheme_handler(assets::embedded_asset_table(), config::security_policy());
    return handler(path);
}

void serve_bare(WebKitURISchemeRequest* request, gpointer)
{
    startup_trace::mark(startup_trace::Phase::Request, webkit_uri_scheme_request_get_path(request));
    auto const response = serve(webkit_uri_scheme_request_get_path(request));
    GInputStream* stream = g_memory_input_stream_new_from_data(
        g_memdup2(response.body.data(), response.body.size()), static_cast<gssize>(response.body.size()), g_free);
    WebKitURISchemeResponse* answer = webkit_uri_scheme_response_new(stream, static_cast<gint64>(response.body.size()));
    webkit_uri_scheme_response_set_status(answer, static_cast<guint>(response.status), nullptr);
    webkit_uri_scheme_response_set_content_type(answer, response.content_type.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    for (auto const& [name, value] : response.headers)
        soup_message_headers_append(headers, name.c_str(), value.c_str());
    webkit_uri_scheme_response_set_http_headers(answer, headers);
    webkit_uri_scheme_request_finish_with_response(request, answer);
    g_object_unref(answer);
    g_object_unref(stream);
}

gboolean on_bare_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer window)
{
    char* text = jsc_value_to_string(value);
    std::string const message(text);
    g_free(text);
    char const* answer = "null";
    if (message.find(R"("cmd":"api_request")") != std::string::npos)
        answer = R"({"ok":true,"status":200,"data":{"user":null}})";
    else if (message.find(R"("action":"ready")") != std::string::npos) {
        startup_trace::mark(startup_trace::Phase::Ready);
        gtk_widget_show_all(GTK_WIDGET(window));
    }
    JSCValue* result = jsc_value_new_string(jsc_value_get_context(value), answer);
    webkit_script_message_reply_return_value(reply, result);
    g_object_unref(result);
    return TRUE;
}

void trace_bare_load(WebKitWebView*, WebKitLoadEvent event, gpointer)
{
    if (event == WEBKIT_LOAD_COMMITTED)
        startup_trace::mark(startup_trace::Phase::LoadCommitted, "main");
    else if (event == WEBKIT_LOAD_FINISHED)
        startup_trace::mark(startup_trace::Phase::LoadFinished, "main");
}

// The same marks as the client's where the two do the same.
int run_bare(char const* data_folder)
{
    startup_trace::mark(startup_trace::Phase::Entered);
    gtk_init(nullptr, nullptr);
    startup_trace::mark(startup_trace::Phase::Display);
    WebKitWebsiteDataManager* manager = webkit_website_data_manager_new("base-data-directory", data_folder, nullptr);
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
    std::string const scheme(app_scheme);
    webkit_web_context_register_uri_scheme(context, scheme.c_str(), serve_bare, nullptr, nullptr);
    auto* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), bare_title);
    gtk_window_set_default_size(GTK_WINDOW(window), 1440, 940);
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    webkit_user_content_manager_add_script(content,
        webkit_user_script_new(bridge_shim, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
            WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr));
    g_signal_connect(content, "script-message-with-reply-received::bare", G_CALLBACK(on_bare_message), window);
    webkit_user_content_manager_register_script_message_handler_with_reply(content, "bare", nullptr);
    GtkWidget* view = GTK_WIDGET(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", content, nullptr));
    gtk_container_add(GTK_CONTAINER(window), view);
    gtk_widget_realize(window);
    g_signal_connect(view, "load-changed", G_CALLBACK(trace_bare_load), nullptr);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), (std::string(app_origin) + "index.html").c_str());
    startup_trace::mark(startup_trace::Phase::WindowCreated, "main");
    gtk_main();
    return 0;
}

pid_t spawn(std::vector<std::string> const& argv, std::vector<std::string> const& environment,
    std::filesystem::path const& error_file)
{
    std::vector<char*> arguments;
    for (auto const& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    std::vector<char*> variables;
    for (auto const& variable : environment)
        variables.push_back(const_cast<char*>(variable.c_str()));
    variables.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    int const spawned = ::posix_spawn(&pid, arguments[0], &actions, nullptr, arguments.data(), variables.data());
    ::posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

void stop(pid_t pid)
{
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

std::vector<std::string> environment_for(std::filesystem::path const& home)
{
    std::vector<std::string> variables { "HOME=" + home.string(), "LOCALAPPDATA=" + (home / "local").string(),
        "APPDATA=" + (home / "roaming").string(), "PATH=/usr/bin:/bin", "KAVRION_STARTUP_TRACE=1" };
    for (char const* name : { "DISPLAY", "XAUTHORITY" }) {
        if (char const* value = std::getenv(name))
            variables.push_back(std::string(name) + "=" + value);
    }
    return variables;
}

double monotonic_ms(Clock::time_point time)
{
    return std::chrono::duration<double, std::milli>(time.time_since_epoch()).count();
}

struct Launch {
    double created_ms = 0; // the window exists, still hidden
    double shown_ms = 0; // the window is viewable
    bench::MemoryTotal main_window; // before the assistant's web views count
    bench::MemoryTotal everything;
    std::vector<bench::PhaseTime> phases;
};

// A quick run shares the machine with the tests, and waits for a window as long as they do.
std::chrono::milliseconds window_limit() { return bench::is_quick_run() ? testing::loaded_machine_wait : launch_limit; }

// The client's assistant pages have loaded, or the limit passed.
void wait_for_assistant(std::filesystem::path const& trace)
{
    auto const start = Clock::now();
    while (Clock::now() - start < assistant_limit) {
        if (bench::trace_holds(trace, "load-finished mini-ball")
            && bench::trace_holds(trace, "load-finished mini-panel"))
            return;
        std::this_thread::sleep_for(20ms);
    }
}

// Timed from the spawn until the window appeared and until it was shown, then measured once settled;
// nothing when it was not shown within the limit. The first web process is the main window's.
std::optional<Launch> launch(
    std::vector<std::string> const& program, std::filesystem::path const& home, char const* title, bool client)
{
    std::vector<std::string> argv { "/usr/bin/unshare", "-n", "--" };
    argv.insert(argv.end(), program.begin(), program.end());
    std::filesystem::create_directories(home);
    auto const trace = home / "stderr.txt";
    testing::X11Display display;
    auto const start = Clock::now();
    pid_t const pid = spawn(argv, environment_for(home), trace);
    if (pid < 0)
        return std::nullopt;
    auto const elapsed = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
    std::optional<Launch> launch;
    std::optional<double> created;
    while (Clock::now() - start < window_limit()) {
        auto const window = display.find(title);
        if (window && !created)
            created = elapsed();
        if (window && window->viewable) {
            launch = Launch { .created_ms = *created, .shown_ms = elapsed() };
            break;
        }
        std::this_thread::sleep_for(2ms);
    }
    if (launch) {
        if (client)
            wait_for_assistant(trace);
        std::this_thread::sleep_for(settle_time);
        auto const tree = bench::process_tree_memory(pid);
        launch->main_window = bench::total_memory(tree, 1);
        launch->everything = bench::total_memory(tree, tree.size());
        launch->phases = bench::read_startup_phases(trace, monotonic_ms(start));
    }
    stop(pid);
    return launch;
}

template<typename Field>
double median_of(std::vector<Launch> const& launches, Field field)
{
    std::vector<double> values;
    for (auto const& launch : launches)
        values.push_back(field(launch));
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median time of a phase over the starts that reached it; 0 when none did.
double median_phase(std::vector<Launch> const& launches, std::string const& phase)
{
    std::vector<double> values;
    for (auto const& launch : launches) {
        for (auto const& mark : launch.phases) {
            if (mark.phase == phase)
                values.push_back(mark.ms);
        }
    }
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Prints the ratio against its goal; true when it holds.
bool check(char const* what, double ratio, double goal)
{
    bool const met = ratio <= goal;
    std::printf("  %-44s %5.2f (goal <= %.2f) %s\n", what, ratio, goal, met ? "ok" : "MISSED");
    return met;
}

}

int main(int argc, char** argv)
{
    if (argc == 3 && std::string_view(argv[1]) == "--bare")
        return run_bare(argv[2]);
    int const runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : bench::is_quick_run() ? 1 : 5;
    auto const data = std::filesystem::temp_directory_path() / "kavrion-frame-bench";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data / "bare");
    std::vector<Launch> client;
    std::vector<Launch> bare;
    for (int run = 0; run < runs; ++run) {
        auto const ours = launch({ KAVRION_CLIENT_BINARY }, data / "client", client_title, true);
        auto const theirs
            = launch({ std::filesystem::read_symlink("/proc/self/exe").string(), "--bare", (data / "bare").string() },
                data / "bare-home", bare_title, false);
        if (!ours || !theirs) {
            std::fprintf(stderr, "frame_bench: a window was not shown within %lld ms\n",
                static_cast<long long>(window_limit().count()));
            return 1;
        }
        client.push_back(*ours);
        bare.push_back(*theirs);
    }
    std::filesystem::remove_all(data);

    auto const phases_of = [](std::vector<Launch> const& launches) {
        std::vector<std::vector<bench::PhaseTime>> phases;
        for (auto const& launch : launches)
            phases.push_back(launch.phases);
        return phases;
    };
    bench::print_phase_table("client start-up phases", phases_of(client));
    bench::print_phase_table("bare window start-up phases", phases_of(bare));

    auto const shown = [](std::vector<Launch> const& launches) {
        return median_of(launches, [](Launch const& launch) { return launch.shown_ms; });
    };
    auto const waited = [](std::vector<Launch> const& launches) {
        return median_of(launches, [](Launch const& launch) { return launch.shown_ms - launch.created_ms; });
    };
    std::printf("client start to shown %8.1f ms, window hidden for %7.1f ms (medians of %d)\n", shown(client),
        waited(client), runs);
    std::printf("bare   start to shown %8.1f ms, window hidden for %7.1f ms\n", shown(bare), waited(bare));
    std::printf("the client's window was shown %s\n",
        waited(client) < reveal_timer_ms - timer_margin_ms ? "by the page's ready, before the shell's 2.5 s timer"
                                                           : "no earlier than the shell's 2.5 s timer");

    using Total = bench::MemoryTotal Launch::*;
    auto const pss = [](std::vector<Launch> const& launches, Total total) {
        return median_of(launches, [total](Launch const& launch) { return (launch.*total).pss_mb; });
    };
    auto const rss = [](std::vector<Launch> const& launches, Total total) {
        return median_of(launches, [total](Launch const& launch) { return (launch.*total).rss_mb; });
    };
    std::printf("memory once settled, with every process started (PSS / RSS, MB, medians)\n");
    std::printf("  bare window                        %7.1f / %7.1f\n", pss(bare, &Launch::everything),
        rss(bare, &Launch::everything));
    std::printf("  client, main window alone          %7.1f / %7.1f\n", pss(client, &Launch::main_window),
        rss(client, &Launch::main_window));
    std::printf("  client, with the ball and the panel %6.1f / %7.1f\n", pss(client, &Launch::everything),
        rss(client, &Launch::everything));

    std::printf("ratios client / bare\n");
    bool met = check("start to shown", shown(client) / shown(bare), shown_goal);
    // The shell's timer caps the client's figure on a busy machine; the page's own "ready" is not.
    std::printf("  %-44s %5.2f\n", "start to the page's ready (no goal)",
        median_phase(client, "ready") / median_phase(bare, "ready"));
    met = check("memory (PSS), main window alone", pss(client, &Launch::main_window) / pss(bare, &Launch::everything),
              main_window_memory_goal)
        && met;
    met = check("memory (PSS), with the ball and the panel",
              pss(client, &Launch::everything) / pss(bare, &Launch::everything), with_assistant_memory_goal)
        && met;
    return bench::exit_code_for(met);
}
