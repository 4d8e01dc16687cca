// The desktop integration on a real X display: the X11 shortcut grabs, and the client's quick-open
// shortcut and close box under a window manager. Each client has a runtime folder and a network
// namespace of its own, so no other running client takes its single-instance launch.

#include "desktop/desktop_integration.h"
#include "desktop/desktop_state.h"
#include "desktop/quick_open.h"
#include "gui/client_process.h"
#include "gui/failure_artifacts.h"
#include "gui/x11_tray_area.h"
#include "gui/x11_windows.h"
#include "platform/hotkeys/x11_global_shortcuts.h"
#include "support/child_process.h"
#include "support/headless_app.h"
#include "support/real_files.h"
#include "support/temporary_folder.h"
#include "support/windows.h"

#include <X11/Xlib.h>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

using namespace kavrion;
using namespace kavrion::testing;
using namespace std::chrono_literals;

namespace {

// The main window's title, by which every lookup through m_display finds the client's window.
constexpr char const* title = "Kavrion桌面版";

// Presses and releases Ctrl+Alt+Space on the test display through xdotool, waiting at most five
// seconds for xdotool to end.
void press_quick_open()
{
    ChildProcess({ "/usr/bin/xdotool", "key", "ctrl+alt+space" }, display_environment()).wait(5s);
}

// Work handed to "the main thread": here, whichever test thread waits for it.
class WorkQueue {
public:
    // The returned poster captures this queue, so the queue must outlive every shortcut set
    // installed with it. Each post is queued, wakes any waiting run, and reports success.
    hotkeys::PostToMain poster()
    {
        return [this](std::function<void()> work) {
            std::lock_guard hold(m_mutex);
            m_work.push_back(std::move(work));
            m_ready.notify_all();
            return true;
        };
    }

    // Runs queued work until `count` pieces ran or the time is up.
    int run(int count, std::chrono::milliseconds limit = std::chrono::milliseconds(loaded_machine_ms))
    {
        // Work is taken in the order it was posted. If fewer than count pieces arrive before the
        // limit, the count that did run is returned: run(2) with one post gives 1 once the limit
        // passes.
        int ran = 0;
        auto const end = std::chrono::steady_clock::now() + limit;
        while (ran < count) {
            std::unique_lock hold(m_mutex);
            // The predicate form of wait_until returns false only when the limit passes with the
            // queue still empty, which ends the loop.
            if (!m_ready.wait_until(hold, end, [&] { return !m_work.empty(); }))
                break;
            auto work = std::move(m_work.front());
            m_work.pop_front();
            // The lock is released before the work runs, so work that posts further work does not
            // block on the mutex.
            hold.unlock();
            work();
            ++ran;
        }
        return ran;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<std::function<void()>> m_work;
};

// A private network namespace with its loopback up, for clients started into it.
class IsolatedNetwork {
public:
    // The holder process keeps the namespace alive for up to 600 seconds, or until the holder is
    // ended with this object. Loopback is brought up once, before any client is entered into the
    // namespace.
    IsolatedNetwork()
        : m_holder({ "/usr/bin/unshare", "-n", "--", "/usr/bin/sleep", "600" }, {})
    {
        // The namespace exists once unshare has replaced itself with sleep.
        eventually([&] { return std::filesystem::read_symlink("/proc/" + pid() + "/exe") == "/usr/bin/sleep"; });
        ChildProcess(enter({ "/usr/sbin/ip", "link", "set", "lo", "up" }), {}).wait(5s);
    }

    // Prefixes argv with nsenter into the holder's network namespace: {"ip", "link"} becomes
    // {"/usr/bin/nsenter", "-t", "<holder pid>", "-n", "--", "ip", "link"}.
    std::vector<std::string> enter(std::vector<std::string> argv) const
    {
        argv.insert(argv.begin(), { "/usr/bin/nsenter", "-t", pid(), "-n", "--" });
        return argv;
    }

private:
    std::string pid() const { return std::to_string(m_holder.pid()); }

    ChildProcess m_holder;
};

class ClientOnTheDesktop : public ::testing::Test {
protected:
    // The settings land under the LOCALAPPDATA folder that start_hidden hands the client, so a
    // test calls this before start_hidden.
    void write_settings(char const* text)
    {
        auto const folder = m_home / "local" / "top.kavrion.client";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "desktop-settings.json") << text;
    }

    // The client's home, local and roaming folders and its runtime folder all lie in m_home, PATH
    // is narrowed, and ASan's leak report is off. The client runs inside m_network, and its output
    // goes to the files named for "client".
    std::unique_ptr<ChildProcess> start_hidden()
    {
        auto environment = display_environment();
        for (std::string variable : { "HOME=" + m_home.path().string(), "LOCALAPPDATA=" + (m_home / "local").string(),
                 "APPDATA=" + (m_home / "roaming").string(), std::string("PATH=/usr/bin:/bin"),
                 std::string("ASAN_OPTIONS=detect_leaks=0"), runtime_folder_variable(m_home.path()) })
            environment.push_back(variable);
        auto const output = output_files("client");
        auto client = std::make_unique<ChildProcess>(
            m_network.enter({ KAVRION_CLIENT_BINARY, "--autostart" }), environment, output.error, output.standard);
        // The window appears once the set-up step, the shortcut's registration included, is done.
        EXPECT_TRUE(eventually([&] { return m_display.find(title).has_value(); }));
        return client;
    }

    // A window not yet found counts as a default X11Window.
    bool shown() { return m_display.find(title).value_or(X11Window {}).viewable; }

    // Each round presses the shortcut once and gives the window two seconds to become viewable.
    // The outer eventually repeats rounds until one shows it or its own limit passes.
    bool show_with_quick_open()
    {
        return eventually([&] {
            press_quick_open();
            return eventually([&] { return shown(); }, 2000);
        });
    }

    // What a window manager sends when the user clicks the close box.
    void close_main_window()
    {
        // A failed lookup ends the caller's step early through ASSERT_TRUE, before any connection
        // is opened.
        auto const window = m_display.find(title);
        ASSERT_TRUE(window);
        Display* display = XOpenDisplay(nullptr);
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window->id;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        // With no event mask and no propagation, the event goes to the clients that set
        // WM_PROTOCOLS on the window, as a window manager's delete request does.
        XSendEvent(display, window->id, False, NoEventMask, &event);
        // Closing the connection flushes the queued event to the server before returning.
        XCloseDisplay(display);
    }

    // Members are built in this order, so the home folder exists before the network and the
    // display, and it is removed last.
    TemporaryFolder m_home;
    IsolatedNetwork m_network;
    X11Display m_display;
};

}

// Two shortcut sets share one queue: the first takes the grab, and the second is refused while the
// first holds it.
TEST(X11GlobalShortcuts, DeliversPressAndReleaseAndRefusesACombinationHeldElsewhere)
{
    WorkQueue queue;
    std::vector<hotkeys::KeyState> seen;
    auto first = hotkeys::install_x11_shortcuts(
        [&](hotkeys::Shortcut const& shortcut, hotkeys::KeyState state) {
            EXPECT_EQ(shortcut, quick_open_shortcut);
            seen.push_back(state);
        },
        queue.poster());
    ASSERT_TRUE(first) << first.error().text();
    auto second = hotkeys::install_x11_shortcuts([](auto const&, auto) {}, queue.poster());
    ASSERT_TRUE(second);

    ASSERT_TRUE((*first)->register_shortcut(quick_open_shortcut));
    EXPECT_TRUE((*first)->is_registered(quick_open_shortcut));
    auto const refused = (*second)->register_shortcut(quick_open_shortcut);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().text(), "held by another program");
    EXPECT_FALSE((*second)->is_registered(quick_open_shortcut));

    press_quick_open();
    // One press of the combination should post exactly two pieces of work: the press and the
    // release.
    EXPECT_EQ(queue.run(2), 2);
    EXPECT_EQ(seen, (std::vector { hotkeys::KeyState::Pressed, hotkeys::KeyState::Released }));

    // With Num Lock on the combination is still the same shortcut.
    ChildProcess({ "/usr/bin/xdotool", "key", "Num_Lock" }, display_environment()).wait(5s);
    press_quick_open();
    ChildProcess({ "/usr/bin/xdotool", "key", "Num_Lock" }, display_environment()).wait(5s);
    EXPECT_EQ(queue.run(2), 2);
    EXPECT_EQ(seen.size(), 4u);

    ASSERT_TRUE((*first)->unregister_shortcut(quick_open_shortcut));
    // Unregistering releases the grab, so the second set, refused earlier, now succeeds.
    EXPECT_TRUE((*second)->register_shortcut(quick_open_shortcut)) << "released for others";
}

TEST(X11GlobalShortcuts, NeedsADisplay)
{
    std::string const saved = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    ::unsetenv("DISPLAY");
    auto const installed = hotkeys::install_x11_shortcuts([](auto const&, auto) {}, [](auto) { return true; });
    ::setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_FALSE(installed);
}

TEST(DesktopIntegrationOnX11, AShortcutHeldByAnotherClientIsReportedAsOccupied)
{
    WorkQueue queue;
    // This grab is held for the whole test, so the app's own registration during setup meets an
    // occupied combination.
    auto holder = hotkeys::install_x11_shortcuts([](auto const&, auto) {}, queue.poster());
    ASSERT_TRUE(holder);
    ASSERT_TRUE((*holder)->register_shortcut(quick_open_shortcut));

    TemporaryFolder folder;
    shell::Builder builder;
    builder.setup(create_window({ .label = "main", .url = "index.html", .visible = false }))
        .setup([&](shell::App& app) {
            setup_desktop_integration(app, kavrion::testing::real_files(),
                { .app_folder = folder.path(), .install_shortcuts = [&app](hotkeys::ShortcutHandler handler) {
                     return hotkeys::install_x11_shortcuts(std::move(handler),
                         [&app](std::function<void()> work) { return app.runtime().post(std::move(work)); });
                 } });
            return Result<void>();
        });
    HeadlessApp program(builder);
    ASSERT_TRUE(program.built()) << program.error();
    auto const desktop = program.app().state<DesktopState>();
    EXPECT_TRUE(desktop->shortcuts_ready);
    // The status is copied out while the lock's guard lives; the checks below read that copy.
    auto const status = **desktop->status.lock();
    EXPECT_FALSE(status.shortcut_registered);
    EXPECT_EQ(status.shortcut_error, "Ctrl + Alt + Space 暂时无法使用，可能已被其他程序占用；关闭占用程序后可重新开启");
}

// openbox has no tray area: the icon exists but nothing shows it, so nothing could bring a hidden
// window back, and the close box quits.
TEST_F(ClientOnTheDesktop, QuickOpenShowsTheHiddenWindowAndWithoutATrayAreaTheCloseBoxQuits)
{
    auto client = start_hidden();
    EXPECT_FALSE(shown());
    ASSERT_TRUE(show_with_quick_open());
    close_main_window();
    // Without a tray area the close box ends the client, which must exit with code 0 within the
    // loaded-machine wait.
    EXPECT_EQ(client->wait(loaded_machine_wait), 0);
}

TEST_F(ClientOnTheDesktop, TheCloseBoxKeepsTheClientInATrayAreaWhileOneShowsItsIcon)
{
    auto client = start_hidden();
    X11TrayArea area;
    ASSERT_TRUE(area.is_running());
    // The icon is docked before the window is shown and closed, so the client is known to have a
    // tray area when the close box is used.
    ASSERT_TRUE(eventually([&] { return area.icons_docked() > 0; })) << "a tray area that appears later";
    ASSERT_TRUE(show_with_quick_open());

    close_main_window();
    EXPECT_TRUE(eventually([&] { return !shown(); }));
    // A wait that ends with no exit code means the client still runs after half a second.
    EXPECT_FALSE(client->wait(500ms)) << "still running in the tray";
    ASSERT_TRUE(show_with_quick_open()) << "and summoned again";
}

TEST_F(ClientOnTheDesktop, WithoutStayingInTheTrayTheCloseBoxQuits)
{
    write_settings(R"({"quickOpenEnabled":true,"stayInTray":false})");
    auto client = start_hidden();
    ASSERT_TRUE(show_with_quick_open());
    close_main_window();
    EXPECT_EQ(client->wait(loaded_machine_wait), 0);
}

TEST_F(ClientOnTheDesktop, WithQuickOpenOffTheCombinationIsLeftAlone)
{
    write_settings(R"({"quickOpenEnabled":false,"stayInTray":true})");
    auto client = start_hidden();
    // The press comes first, so the check that the window stays hidden also covers a press with
    // the feature off.
    press_quick_open();
    WorkQueue queue;
    auto probe = hotkeys::install_x11_shortcuts([](auto const&, auto) {}, queue.poster());
    ASSERT_TRUE(probe);
    // Registering the combination from this process succeeds only if no other client holds its
    // grab.
    EXPECT_TRUE((*probe)->register_shortcut(quick_open_shortcut)) << "the client holds no grab";
    EXPECT_FALSE(shown());
}
