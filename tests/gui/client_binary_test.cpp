// The real client under the test display: start-up switches, the first showing and the single instance.
// Every test's clients have a runtime folder of their own, where their single-instance socket is,
// and run in a network namespace of their own, which keeps the abstract name used without one: no
// other client running on the machine takes their single-instance launch.

#include "assets/embedded_asset_table.h"
#include "common/unique_fd.h"
#include "cursor_skins/cursor_registry.h"
#include "cursor_skins/cursor_render.h"
#include "cursor_skins/pointer_work.h"
#include "cursor_skins/restore_record.h"
#include "gui/client_process.h"
#include "gui/x11_windows.h"
#include "main/machine_facilities.h"
#include "platform/pointer_theme/fake_pointer_theme.h"
#include "support/child_process.h"
#include "support/environment.h"
#include "support/file_text.h"
#include "support/private_network.h"
#include "support/real_files.h"
#include "support/temporary_folder.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace kavrion::testing;
using namespace std::chrono_literals;

namespace {

constexpr char const* title = "Kavrion桌面版";
constexpr char const* startup_failure = "无法启动Kavrion桌面版: ";

class ClientBinary : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto const failure = enter_private_network();
        ASSERT_FALSE(failure.has_value()) << *failure;
    }

    std::vector<std::string> environment(bool with_display = true) const
    {
        return client_environment(m_home.path(), {}, with_display);
    }

    std::unique_ptr<ChildProcess> start(std::vector<std::string> switches = {}, bool with_display = true) const
    {
        return start_client(switches, environment(with_display));
    }

    bool shown(X11Display& display) const
    {
        auto const window = display.find(title);
        return window && window->viewable;
    }

    TemporaryFolder m_home;
};

}

TEST_F(ClientBinary, ShowsTheHiddenMainWindowAfterTheDelay)
{
    X11Display display;
    ASSERT_TRUE(display.is_open());
    auto client = start();
    ASSERT_TRUE(eventually([&] { return display.find(title).has_value(); }));
    EXPECT_FALSE(shown(display)) << "created hidden";
    EXPECT_TRUE(eventually([&] { return shown(display); }));
    auto const window = display.find(title);
    EXPECT_EQ(window->width, 1440u);
    EXPECT_EQ(window->height, 940u);
}

// A launch that shows the main window leaves the assistant's ball and panel out of the set-up and
// makes them afterwards; the ball then shows as the default settings say. The start-up trace tells
// when each was made.
TEST_F(ClientBinary, MakesTheBallAfterTheSetUpWhenTheMainWindowComesFirst)
{
    X11Display display;
    auto const trace = m_home / "startup-trace.txt";
    auto client = start_client({}, client_environment(m_home.path(), { "KAVRION_STARTUP_TRACE=1" }), trace);
    constexpr char const* ball_title = "Kavrion悬浮球";
    ASSERT_TRUE(eventually([&] { return shown(display); }));
    ASSERT_TRUE(eventually([&] { return display.find(ball_title) && display.find(ball_title)->viewable; }));
    auto const text = file_text(trace);
    auto const setup_done = text.find(" setup-done\n");
    auto const ball_made = text.find(" window-created mini-ball\n");
    ASSERT_NE(setup_done, std::string::npos) << text;
    ASSERT_NE(ball_made, std::string::npos) << text;
    EXPECT_LT(setup_done, ball_made) << text;
}

// The folders it makes for its data and its web views are the user's alone; a folder that was
// there keeps the mode its owner gave it.
TEST_F(ClientBinary, MakesItsDataFoldersPrivate)
{
    namespace fs = std::filesystem;
    auto const local = m_home / "local";
    fs::create_directory(local);
    fs::permissions(local, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    X11Display display;
    auto client = start({ "--autostart" });
    ASSERT_TRUE(eventually([&] { return display.find(title).has_value(); }));
    auto const web_view = local / "top.kavrion.client" / "webview";
    for (auto const& made : { local / "top.kavrion.client", web_view, web_view / "data", web_view / "cache" }) {
        SCOPED_TRACE(made.string());
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all);
    }
    EXPECT_EQ(fs::status(local).permissions() & fs::perms::all,
        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

TEST_F(ClientBinary, AnAutostartLaunchStaysHidden)
{
    X11Display display;
    auto client = start({ "--autostart" });
    ASSERT_TRUE(eventually([&] { return display.find(title).has_value(); }));
    std::this_thread::sleep_for(4s);
    EXPECT_FALSE(shown(display));
}

TEST_F(ClientBinary, RestoringThePointersNeedsNoDisplay)
{
    auto client = start({ "--restore-cursors", "--autostart" }, false);
    EXPECT_EQ(client->wait(loaded_machine_wait), 0);
}

// An apply made as the client makes it, in the client's folders; then the start-up restore, which
// waits while another process holds the pointer settings lock.
TEST_F(ClientBinary, RestoringThePointersUndoesAnApplyWithoutAWindow)
{
    ScopedEnvironment folders;
    folders.set("HOME", m_home.path().string())
        .set("LOCALAPPDATA", (m_home / "local").string())
        .set("APPDATA", (m_home / "roaming").string());
    auto const data = m_home / "local" / "top.kavrion.client";
    {
        auto const registry = kavrion::make_user_registry(kavrion::testing::real_files());
        ASSERT_TRUE(registry);
        kavrion::pointer_theme::FakePointerTheme theme;
        auto const manifest = kavrion::cursor_skins::cursor_manifest_load().value();
        auto const& pack = manifest->packs.front();
        auto const atlas
            = kavrion::cursor_skins::cursor_atlas_load(kavrion::assets::embedded_asset_table(), pack).value();
        ASSERT_TRUE(kavrion::cursor_skins::cursor_apply_work(
            { registry.get(), &theme }, kavrion::testing::real_files(), *manifest, pack, atlas, data)
                        .ok());
    }
    auto const pack_folders = [&] { return std::distance(std::filesystem::directory_iterator(data / "cursors"), {}); };
    ASSERT_EQ(pack_folders(), 1);

    auto variables = environment(false);
    variables.push_back("GSETTINGS_BACKEND=memory");
    {
        kavrion::UniqueFd other(::open((data / "cursor-settings.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
        ASSERT_EQ(::flock(other.get(), LOCK_EX), 0);
        auto waiting = start_client({ "--restore-cursors" }, variables);
        EXPECT_EQ(waiting->wait(3s), std::nullopt) << "it waits for the lock";
        other.reset();
        EXPECT_EQ(waiting->wait(20s), 0);
    }
    EXPECT_EQ(pack_folders(), 0);
    auto const registry = kavrion::make_user_registry(kavrion::testing::real_files());
    EXPECT_EQ(kavrion::cursor_skins::cursor_restore_record_read(*registry).value(), std::nullopt);
    EXPECT_EQ(
        kavrion::cursor_skins::cursor_reg_read_value(*registry, kavrion::cursor_skins::cursor_settings_key, "Arrow")
            .value(),
        kavrion::cursor_skins::Value { kavrion::cursor_skins::Value::Absent {} });

    EXPECT_EQ(start_client({ "--restore-cursors", "--restore-cursors", "--autostart" }, variables)->wait(20s), 0)
        << "nothing left to restore";
}

// The instance listens at a socket file in the runtime folder of the session; without one, at an
// abstract name, which the test's network namespace keeps to itself.
TEST_F(ClientBinary, ASecondLaunchShowsTheFirstAndEnds)
{
    auto const socket_file = m_home / "runtime" / ("top.kavrion.client.instance." + std::to_string(::getuid()));
    for (bool const runtime_folder : { true, false }) {
        SCOPED_TRACE(runtime_folder ? "a runtime folder" : "no runtime folder");
        auto variables = environment();
        if (!runtime_folder) {
            std::erase_if(
                variables, [](std::string const& variable) { return variable.starts_with("XDG_RUNTIME_DIR="); });
            std::filesystem::remove(socket_file);
        }
        X11Display display;
        auto first = start_client({ "--autostart" }, variables);
        ASSERT_TRUE(eventually([&] { return display.find(title).has_value(); }));
        EXPECT_FALSE(shown(display));
        EXPECT_EQ(std::filesystem::is_socket(socket_file), runtime_folder);

        auto second = start_client({}, variables);
        EXPECT_EQ(second->wait(loaded_machine_wait), 0);
        EXPECT_TRUE(eventually([&] { return shown(display); }));
        EXPECT_EQ(display.count(title), 1);
        first.reset();
        ASSERT_TRUE(eventually([&] { return display.count(title) == 0; }));
    }
}

// The ball floats at the right edge of the primary monitor's work area (openbox reserves none of the
// screen; GDK counts the first monitor as the primary when RandR names none), out of the taskbar.
TEST_F(ClientBinary, SnapsTheBallToTheWorkAreasRightEdge)
{
    X11Display display;
    auto client = start({ "--autostart" });
    constexpr char const* ball_title = "Kavrion悬浮球";
    ASSERT_TRUE(eventually([&] { return display.find(ball_title) && display.find(ball_title)->viewable; }));
    EXPECT_TRUE(eventually([&] {
        auto const ball = display.find(ball_title);
        return ball->x == 1864 && ball->y == 734;
    })) << display.find(ball_title)->x
        << ", " << display.find(ball_title)->y;
    EXPECT_EQ(display.find(ball_title)->width, 48u);
    EXPECT_TRUE(display.has_state(display.find(ball_title)->id, "_NET_WM_STATE_SKIP_TASKBAR"));
    EXPECT_TRUE(display.has_state(display.find(ball_title)->id, "_NET_WM_STATE_ABOVE"));
    EXPECT_FALSE(display.find("Kavrion桌面助手")->viewable) << "the panel starts hidden";
}

// A display that takes the connection and never answers would hold start-up forever.
TEST_F(ClientBinary, EndsWhenTheDisplayNeverAnswers)
{
    // Display :4242 of this namespace: the toolkit tries its abstract socket name first.
    int const listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::string const name = "/tmp/.X11-unix/X4242";
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    auto const length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(::listen(listener, 8), 0);

    auto variables = environment(false);
    variables.push_back("DISPLAY=:4242");
    auto const errors = m_home / "stderr.txt";
    ChildProcess client({ KAVRION_CLIENT_BINARY }, variables, errors);
    EXPECT_EQ(client.wait(60s), 101);
    EXPECT_EQ(file_text(errors), std::string(startup_failure) + "the display did not answer within 15 s\n");
    ::close(listener);
}

// With no HOME and no home in the password database, the client refuses to start rather than keep
// its web data in a temporary folder that other users share.
TEST_F(ClientBinary, WithoutAHomeItRefusesToStartRatherThanUseASharedFolder)
{
    // A user with no entry in the password database runs a copy of the client it can read.
    constexpr uid_t homeless = 54321;
    ASSERT_EQ(::getpwuid(homeless), nullptr);
    std::filesystem::permissions(m_home.path(),
        std::filesystem::perms::owner_all | std::filesystem::perms::group_read | std::filesystem::perms::group_exec
            | std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    auto const client_copy = m_home / "kavrion-client";
    std::filesystem::copy_file(KAVRION_CLIENT_BINARY, client_copy);
    auto const shared = m_home / "shared-tmp";
    std::filesystem::create_directory(shared);
    std::filesystem::permissions(shared, std::filesystem::perms::all | std::filesystem::perms::sticky_bit);

    std::vector<std::string> const variables { "TMPDIR=" + shared.string(), "PATH=/usr/bin:/bin",
        "ASAN_OPTIONS=detect_leaks=0" };
    auto const errors = shared / "stderr.txt";
    ChildProcess client({ "/usr/bin/setpriv", "--reuid=" + std::to_string(homeless),
                            "--regid=" + std::to_string(homeless), "--clear-groups", "--", client_copy.string() },
        variables, errors);
    EXPECT_EQ(client.wait(loaded_machine_wait), 101);
    EXPECT_EQ(file_text(errors),
        std::string(startup_failure)
            + "the user's data folder cannot be found: HOME is not set and the user has no home folder\n");
    EXPECT_FALSE(std::filesystem::exists(shared / "top.kavrion.client"));
}
