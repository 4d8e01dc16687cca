// The real GTK runtime with a fixture page: the bridge, events, the security policy and the
// navigation and new-window rules, as a page sees them.

#include "desktop/app_pages.h"
#include "gui/gtk_run.h"
#include "main/command_table.h"
#include "mini_offline/offline_index.h"
#include "mini_offline/offline_loading.h"
#include "mini_offline/store_samples.h"
#include "platform/files/linux_files.h"
#include "platform/shell/app.h"
#include "platform/shell/window_requests.h"
#include "records/record_io.h"
#include "support/eventually.h"
#include "support/private_network.h"
#include "support/real_files.h"
#include "support/temporary_folder.h"
#include "support/windows.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cstdlib>
#include <dlfcn.h>
#include <future>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <regex>
#include <string_view>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using kavrion::testing::create_window;
using namespace kavrion;
using namespace std::chrono_literals;

namespace {

// The thread that runs the loop while a test watches it, and how many of the script engine's objects
// were let go of on another thread meanwhile: the engine's objects belong to the loop's thread.
std::atomic<std::thread::id> loop_thread;
std::atomic<int> script_objects_let_go_elsewhere { 0 };

}

// GLib's, declared here: the tests include no GTK header.
extern "C" char const* g_type_name_from_instance(void* instance);

// Every g_object_unref of the test program comes here first (the program exports it, and the client's
// code is linked into it), to be counted before GLib lets go of the object.
extern "C" void g_object_unref(void* object)
{
    static auto* const glib_unref = reinterpret_cast<void (*)(void*)>(::dlsym(RTLD_NEXT, "g_object_unref"));
    auto const loop = loop_thread.load();
    if (object && loop != std::thread::id() && std::this_thread::get_id() != loop) {
        std::string_view const type = g_type_name_from_instance(object);
        if (type == "JSCContext" || type == "JSCValue")
            ++script_objects_let_go_elsewhere;
    }
    glib_unref(object);
}

namespace {

// A call answered on a worker, which keeps the last copy of the call's responder until the page has
// had the answer: whatever the answer held is then let go of on that worker.
class WorkerAnswer {
public:
    WorkerAnswer() = default;
    WorkerAnswer(WorkerAnswer const&) = delete;
    WorkerAnswer& operator=(WorkerAnswer const&) = delete;
    ~WorkerAnswer() { end(); }

    void start(shell::Responder responder)
    {
        m_worker = std::thread([this, responder = std::move(responder)] {
            responder.resolve(R"("from a worker")");
            m_seen.wait(false);
        });
    }
    void seen()
    {
        m_seen = true;
        m_seen.notify_all();
    }
    // Also when the page never said it had the answer.
    void end()
    {
        seen();
        if (m_worker.joinable())
            m_worker.join();
    }

private:
    std::atomic<bool> m_seen { false };
    std::thread m_worker;
};

bool fixture_commands(
    shell::App& app, shell::InvokeRequest& request, records::JsonValue& report, WorkerAnswer* worker_answer = nullptr)
{
    if (request.command == "answer_on_a_worker" && worker_answer) {
        worker_answer->start(request.responder);
    } else if (request.command == "answer_seen" && worker_answer) {
        worker_answer->seen();
        request.responder.resolve("null");
    } else if (request.command == "echo_back") {
        request.responder.resolve(records::write_record_compact(request.arguments));
    } else if (request.command == "refuse_me") {
        request.responder.reject("此页面无权调用桌面功能");
    } else if (request.command == "emit_back") {
        shell::emit_to(app.runtime(), "main", "fixture-event", R"({"n":1,"text":"</script><b>"})");
        request.responder.resolve("null");
    } else if (request.command == "report") {
        report = request.arguments["results"];
        request.responder.resolve("null");
        app.exit(0);
    } else {
        return false;
    }
    return true;
}

// Runs the application on the real runtime serving the fixture pages, the shell's own commands open
// to "main", until a page, or drive from a thread of its own, makes it exit; its exit code, 2 when
// nothing does.
Result<int> run_on_fixture_pages(shell::Builder& builder, std::function<void(shell::App&)> drive = {})
{
    kavrion::testing::TemporaryFolder data;
    builder.shell_command_policy([](shell::CallOrigin const& origin, std::string_view, std::string_view) {
        return origin.window_label == "main";
    });
    return kavrion::testing::run_on_gtk(builder, { .data_folder = data.path(), .drive = std::move(drive) });
}

}

TEST(PageBridge, APageSeesTheBridgeThePolicyAndTheRules)
{
    records::JsonValue report;
    WorkerAnswer worker_answer;
    shell::Builder builder;
    builder
        .setup(create_window({ .label = "main",
            .url = "index.html",
            .title = "bridge fixture",
            .allow_navigation = allow_main_window_navigation }))
        .invoke_handler([&](shell::App& app, shell::InvokeRequest& request) {
            return fixture_commands(app, request, report, &worker_answer);
        });
    script_objects_let_go_elsewhere = 0;
    loop_thread = std::this_thread::get_id();
    auto const code = run_on_fixture_pages(builder);
    worker_answer.end();
    loop_thread = std::thread::id();
    ASSERT_TRUE(code.ok()) << code.error().text();
    ASSERT_EQ(*code, 0) << "the page did not report";

    EXPECT_EQ(records::write_record_compact(report["fromWorker"]), R"({"resolved":"from a worker"})");
    EXPECT_EQ(script_objects_let_go_elsewhere.load(), 0) << "the engine's objects were let go of on a worker";

    EXPECT_EQ(report["hasBridge"], true);
    EXPECT_EQ(
        records::write_record_compact(report["echo"]), R"({"resolved":{"text":"汉字 \"quoted\" </script>","n":1.5}})");
    EXPECT_EQ(records::write_record_compact(report["fail"]), R"({"rejected":"此页面无权调用桌面功能"})");
    EXPECT_EQ(records::write_record_compact(report["unknown"]), R"({"rejected":"Command no_such_command not found"})");
    EXPECT_EQ(records::write_record_compact(report["event"]), R"({"n":1,"text":"</script><b>"})");
    EXPECT_EQ(report["windowOpen"], true);
    EXPECT_EQ(report["storage"], "kept");
    EXPECT_EQ(report["dialog"], "function");
    EXPECT_EQ(report["stayed"], true);
    EXPECT_EQ(report["injectedRan"], false);
    EXPECT_EQ(report["handlerRan"], false);
    EXPECT_EQ(report["nulInName"]["rejected"], std::string("Command echo_back\0 not found", 28));
    EXPECT_EQ(report["nulEchoed"]["resolved"]["text"], std::string("a\0b", 3));
    EXPECT_EQ(records::write_record_compact(report["oversized"]),
        R"({"rejected":"the call is larger than the 32 MiB that a page may send"})");
    EXPECT_EQ(records::write_record_compact(report["aroundTheBridge"]), R"({"rejected":"\"此页面无权调用桌面功能\""})");
    EXPECT_EQ(report["frameHasBridge"], false);
    EXPECT_EQ(records::write_record_compact(report["frameCall"]), R"({"rejected":"\"此页面无权调用桌面功能\""})");
}

namespace {

constexpr std::uint16_t inspector_port = 9333;

// The web inspector's page of targets, asked for over plain HTTP; empty when it does not answer.
std::string inspector_page()
{
    int const connection = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0)
        return {};
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(inspector_port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string page;
    if (::connect(connection, reinterpret_cast<sockaddr const*>(&address), sizeof address) == 0) {
        std::string_view const request = "GET / HTTP/1.0\r\n\r\n";
        if (::send(connection, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
            char buffer[4096];
            for (ssize_t count; (count = ::recv(connection, buffer, sizeof buffer, 0)) > 0;)
                page.append(buffer, static_cast<std::size_t>(count));
        }
    }
    ::close(connection);
    return page;
}

// Each target the inspector offers, as "<type> <name> <address>".
std::vector<std::string> inspector_targets()
{
    static std::regex const row(R"(<div class="targetname">([^<]*)</div><div class="targeturl">([^<]*)</div>)"
                                R"([^]*?/socket/\d+/\d+/(\w+))");
    std::vector<std::string> targets;
    auto const page = inspector_page();
    for (std::sregex_iterator match(page.begin(), page.end(), row), end; match != end; ++match)
        targets.push_back((*match)[3].str() + " " + (*match)[1].str() + " " + (*match)[2].str());
    return targets;
}

}

// A page's calls are answered in the script context the engine gave their messages. A context of
// the client's own would be a second script engine in the window's process, one the engine was
// never meant to take values from, and one the web inspector offers as a target beside the page.
TEST(PageBridge, AnsweredCallsLeaveTheInspectorOnlyThePage)
{
    auto const failure = kavrion::testing::enter_private_network();
    ASSERT_FALSE(failure.has_value()) << *failure;
    std::string const server = "127.0.0.1:" + std::to_string(inspector_port);
    ::setenv("WEBKIT_INSPECTOR_HTTP_SERVER", server.c_str(), 1);

    records::JsonValue report;
    std::atomic<bool> reported = false;
    std::vector<std::string> targets;
    shell::Builder builder;
    builder
        .setup(create_window({ .label = "main",
            .url = "debugged.html",
            .title = "debugged fixture",
            .allow_navigation = allow_main_window_navigation }))
        .invoke_handler([&](shell::App& app, shell::InvokeRequest& request) {
            if (request.command != "report")
                return fixture_commands(app, request, report);
            report = request.arguments["results"];
            request.responder.resolve("null");
            reported = true;
            return true;
        });
    auto const code = run_on_fixture_pages(builder, [&](shell::App& app) {
        // The page's title changes after its calls were answered, so a listing that shows the new
        // title shows every target made while they were.
        kavrion::testing::eventually([&] {
            targets = inspector_targets();
            return reported && std::ranges::any_of(targets, [](std::string const& target) {
                return target.find("calls answered") != std::string::npos;
            });
        });
        app.exit(0);
    });
    ::unsetenv("WEBKIT_INSPECTOR_HTTP_SERVER");
    ASSERT_TRUE(code.ok()) << code.error().text();
    ASSERT_TRUE(reported) << "the page did not report";
    // The engine starts its inspector with its first web view, as ctest's process per test has it.
    ASSERT_FALSE(targets.empty()) << "the inspector did not answer: was a web view made before in this process?";
    EXPECT_EQ(
        records::write_record_compact(report), R"({"echo":{"text":"answered"},"refused":"此页面无权调用桌面功能"})");
    EXPECT_EQ(targets, std::vector<std::string> { "WebPage calls answered oriel://localhost/debugged.html" });
}

// The sign-in scene's clip is H.264 in MP4; the web view needs a decoder for it (scripts/setup).
TEST(PageBridge, TheSignInSceneClipCanBeDecoded)
{
    records::JsonValue report;
    shell::Builder builder;
    builder
        .setup(create_window({ .label = "main",
            .url = "scene.html",
            .title = "scene fixture",
            .allow_navigation = allow_main_window_navigation }))
        .invoke_handler(
            [&](shell::App& app, shell::InvokeRequest& request) { return fixture_commands(app, request, report); });
    auto const code = run_on_fixture_pages(builder);
    ASSERT_TRUE(code.ok()) << code.error().text();
    ASSERT_EQ(*code, 0) << "the page did not report";
    EXPECT_EQ(report["mp4"], "probably");
}

// The image of a stored copy reaches the page as raw bytes, not as text.
TEST(PageBridge, AnOfflineImageReachesThePanelAsAnArrayBuffer)
{
    kavrion::testing::TemporaryFolder home;
    auto const app_folder = home / "local";
    auto const root = mini_offline::store_root(app_folder);
    std::string image = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(70'000, '\0');
    image.back() = '\xfe';
    auto entry = kavrion::testing::stored_entry(7, records::offline::Origin::Favorite);
    entry.preview = records::offline::StoredImage { 0, image.size(), "image/png" };
    kavrion::testing::write_copy_files(mini_offline::copy_folder(root, 7), entry);
    kavrion::testing::write_file_text(mini_offline::copy_folder(root, 7) / mini_offline::preview_file_name, image);
    ASSERT_TRUE(mini_offline::write_offline_index(kavrion::testing::real_files(), root, { entry }).ok());

    records::JsonValue report;
    shell::Builder builder;
    builder
        .setup(create_window({ .label = "mini-panel",
            .url = "mini/index.html",
            .title = "offline image fixture",
            .allow_navigation =
                [](std::string const& url) {
                    auto const address = parse_url(url);
                    return address && allow_mini_window_navigation(*address);
                } }))
        .setup([&](shell::App& app) {
            app.states().manage(
                mini_offline::open_offline_store({ app_folder, { .files = std::make_shared<files::LinuxFiles>() } }));
            return Result<void>();
        })
        .invoke_handler([&](shell::App& app, shell::InvokeRequest& request) {
            if (request.command != "report")
                return invoke_handler(app, request);
            report = request.arguments["results"];
            request.responder.resolve("null");
            app.exit(0);
            return true;
        });
    auto const code = run_on_fixture_pages(builder);
    ASSERT_TRUE(code.ok()) << code.error().text();
    ASSERT_EQ(*code, 0) << "the page did not report";
    EXPECT_EQ(records::write_record_compact(report),
        R"({"arrayBuffer":true,"length":70008,"first":[137,80,78,71],"last":254})");
}
