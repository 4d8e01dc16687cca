/*
 * Runs desktop_wallpaper_probe end to end over fake drives, registry, desktop background and
 * system info, with either a fake process list or the machine's real one. Each case builds a fresh
 * Machine, arranges files and settings, and checks the wallpaper part of the result. The Windows
 * cases check that the registry's Wallpaper value wins over the desktop background and that limits
 * and failures map to their reason texts. The engine cases fork a copy of the helper program named
 * wallpaper64.exe, tell it through files beside it how to answer, and expect the project's preview
 * picture.
 */
#include "desktop_preview/desktop_wallpaper_probe.h"
#include "desktop_preview/preview_clocks.h"
#include "desktop_preview/preview_drives.h"
#include "desktop_preview/preview_texts.h"
#include "images/image_builders.h"
#include "platform/processes/fake_processes.h"
#include "platform/processes/linux_processes.h"
#include "platform/registry/fake_registry.h"
#include "platform/registry/registry_text.h"
#include "platform/system_info/fake_system_info.h"
#include "support/eventually.h"

#include <fstream>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kavrion;
using namespace kavrion::desktop_preview;
namespace kt = kavrion::testing;

namespace {

// Registry key under the current user that holds the Wallpaper value the probe reads.
constexpr std::string_view desktop_key = "Control Panel\\Desktop";

// Image builders give bytes, while PreviewDrives::write takes text, so the bytes are copied into a
// string unchanged.
std::string as_text(kt::ImageBytes const& bytes) { return { bytes.begin(), bytes.end() }; }

// One complete set of fakes per case, so no case sees files, settings or processes left by
// another.
struct Machine {
    kt::PreviewDrives tree;
    processes::FakeProcesses fake_processes;
    registry::FakeRegistry registry;
    wallpaper::FakeDesktopBackground background;
    system_info::FakeSystemInfo system;

    void set_wallpaper(std::string_view path)
    {
        // The key is created before its value is set; an ASSERT in this void helper returns from
        // the helper only, so the calling case goes on after a failure.
        ASSERT_EQ(registry.create_key(registry::Hive::CurrentUser, desktop_key), registry::Status::Ok);
        ASSERT_EQ(registry.set_value(registry::Hive::CurrentUser, desktop_key, "Wallpaper",
                      { registry::type_sz, registry::string_value_data(path) }),
            registry::Status::Ok);
    }

    // On a clock that stands still unless the case needs time to pass: no budget runs out while a
    // loaded machine is slow to start the helper or to decode a picture.
    DesktopPreview probe(processes::Processes& processes, PreviewClock const& clock = kt::still_clock())
    {
        // The layers hold the machine's own fakes next to whichever process list the caller
        // passes, fake or real.
        PreviewLayers const layers { tree.drives, processes, registry, background, system,
            { std::chrono::milliseconds(15), std::chrono::seconds(1) } };
        return desktop_wallpaper_probe(layers, clock);
    }
};

// Reason and source are compared first so a failure names the field that differs; the whole value
// must then equal unavailable_wallpaper, so no data or sizes may come with a refusal.
void expect_unavailable(WallpaperPreview const& preview, WallpaperSource source, std::string_view reason)
{
    EXPECT_EQ(preview.reason, reason);
    EXPECT_EQ(preview.source, source);
    EXPECT_EQ(preview, unavailable_wallpaper(source, reason));
}

void expect_ready(WallpaperPreview const& preview, WallpaperSource source, std::uint32_t width, std::uint32_t height)
{
    // On failure the probe's reason is printed, which tells why the picture was not ready.
    EXPECT_EQ(preview.status, PreviewStatus::Ready) << preview.reason.value_or("");
    EXPECT_EQ(preview.source, source);
    EXPECT_EQ(preview.width, width);
    EXPECT_EQ(preview.height, height);
}

}

TEST(DesktopWallpaperProbe, ShowsTheWallpaperSettingWhenNoEngineRuns)
{
    struct Case {
        char const* name;
        std::function<void(Machine&)> arrange;
        std::optional<std::string_view> reason; // none: ready
    };
    // A 1920 by 1080 PNG; the ready cases below expect 960 by 540 for it, half of each side.
    auto const picture = [](Machine& machine) {
        kt::PreviewDrives::write(
            machine.tree.c / "pictures" / "a.png", as_text(kt::png_bytes(kt::solid_image(1920, 1080))));
    };
    // The path cases are sized by units: "C:\" is 3 units, so 3 + 258 = 261 is refused as
    // unusable, while 3 + 257 = 260 passes that check and fails only because no such file exists.
    // Engines of another user or session are passed over, so the registry's picture shows; one
    // that cannot be opened, whose user is unknown or whose file is gone turns into its own
    // reason. The upper-case WALLPAPER32.EXE case expects the engine to be passed over by session,
    // not for its name.
    Case const cases[] = {
        { "the registry's value",
            [&](Machine& m) {
                picture(m);
                m.set_wallpaper("C:\\pictures\\a.png");
            },
            std::nullopt },
        { "the desktop's background",
            [&](Machine& m) {
                picture(m);
                // The dot is percent-encoded, so the probe must decode the file URI before it
                // finds a.png.
                m.background.uri = "file://" + (m.tree.c / "pictures" / "a%2Epng").string();
            },
            std::nullopt },
        { "a registry value before the desktop's",
            [&](Machine& m) {
                picture(m);
                // An empty registry value still counts as the setting: it hides the valid
                // background below and yields no static wallpaper.
                m.set_wallpaper("");
                m.background.uri = "file://" + (m.tree.c / "pictures" / "a.png").string();
            },
            texts::no_static_wallpaper },
        { "no setting anywhere", [](Machine&) {}, texts::no_static_wallpaper },
        { "a background that is no file", [](Machine& m) { m.background.uri = "https://example.com/a.png"; },
            texts::no_static_wallpaper },
        { "an unreadable registry", [](Machine& m) { m.registry.fail_reads = true; }, texts::setting_unreadable },
        { "261 units", [](Machine& m) { m.set_wallpaper("C:\\" + std::string(258, 'a')); },
            texts::setting_path_unusable },
        { "260 units", [](Machine& m) { m.set_wallpaper("C:\\" + std::string(257, 'a')); },
            texts::not_plainly_reachable },
        { "a removable drive", [](Machine& m) { m.set_wallpaper("E:\\a.png"); }, texts::not_local },
        { "no own session", [](Machine& m) { m.fake_processes.session.reset(); }, texts::source_unknown },
        { "no process list", [](Machine& m) { m.fake_processes.processes.reset(); }, texts::source_unknown },
        { "an engine of another user",
            [&](Machine& m) {
                picture(m);
                m.set_wallpaper("C:\\pictures\\a.png");
                m.fake_processes.processes->emplace(
                    7, processes::FakeProcesses::Process { "wallpaper64.exe", 1, 1000 });
            },
            std::nullopt },
        { "an engine in another session",
            [&](Machine& m) {
                picture(m);
                m.set_wallpaper("C:\\pictures\\a.png");
                m.fake_processes.processes->emplace(7, processes::FakeProcesses::Process { "WALLPAPER32.EXE", 2 });
            },
            std::nullopt },
        { "an engine that cannot be opened",
            [](Machine& m) {
                m.fake_processes.processes->emplace(
                    7, processes::FakeProcesses::Process { "wallpaper64.exe", 1, 0, {}, false });
            },
            texts::engine_not_openable },
        { "an engine whose user is unknown",
            [](Machine& m) {
                m.fake_processes.processes->emplace(
                    7, processes::FakeProcesses::Process { "wallpaper64.exe", 1, std::nullopt });
            },
            texts::engine_user_unknown },
        { "an engine whose file is gone",
            [](Machine& m) {
                m.fake_processes.processes->emplace(7, processes::FakeProcesses::Process { "wallpaper64.exe" });
            },
            texts::engine_image_unavailable },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Machine machine;
        c.arrange(machine);
        // Always the fake process list here; only the engine test below uses the machine's real
        // processes.
        auto const preview = machine.probe(machine.fake_processes);
        // The name comes from FakeSystemInfo whatever the wallpaper case, so it is checked for
        // every case.
        EXPECT_EQ(preview.device_name, "gaming-pc");
        if (c.reason)
            expect_unavailable(preview.wallpaper, WallpaperSource::Windows, *c.reason);
        else
            expect_ready(preview.wallpaper, WallpaperSource::Windows, 960, 540);
    }
}

TEST(DesktopWallpaperProbe, TooManyProcessesLeaveTheSourceUnknown)
{
    Machine machine;
    // 16,385 processes exceed what the probe will walk, so the source stays unknown; after
    // removing one, 16,384 are walked and the probe goes on to find no wallpaper setting.
    for (std::uint32_t id = 1; id <= 16'385; ++id)
        machine.fake_processes.processes->emplace(id, processes::FakeProcesses::Process { "bash" });
    expect_unavailable(
        machine.probe(machine.fake_processes).wallpaper, WallpaperSource::Windows, texts::source_unknown);
    machine.fake_processes.processes->erase(16'385);
    expect_unavailable(
        machine.probe(machine.fake_processes).wallpaper, WallpaperSource::Windows, texts::no_static_wallpaper);
}

namespace {

// A copy of the helper program as C:\WE\wallpaper64.exe, idling as the running engine.
class RunningEngine {
public:
    // Copies the helper into C:\WE and starts it without arguments, which makes it idle; with a
    // user it runs under that uid and gid.
    RunningEngine(Machine& machine, std::optional<uid_t> user = std::nullopt)
        : m_folder(machine.tree.c / "WE")
    {
        std::filesystem::create_directories(m_folder);
        std::filesystem::copy_file(
            KAVRION_FAKE_ENGINE, m_folder / "wallpaper64.exe", std::filesystem::copy_options::overwrite_existing);
        std::string const program = (m_folder / "wallpaper64.exe").string();
        // The child only sets ids and execs; _exit keeps it from running the test's own exit
        // handling, and 126 and 127 tell an id failure from a failed exec.
        m_id = ::fork();
        if (m_id == 0) {
            // The group is set before the user, because once the uid is dropped the process may no
            // longer change its gid.
            if (user && (::setgid(*user) != 0 || ::setuid(*user) != 0))
                ::_exit(126);
            char* argv[] = { const_cast<char*>(program.c_str()), nullptr };
            ::execv(program.c_str(), argv);
            ::_exit(127);
        }
        std::string const comm = "/proc/" + std::to_string(m_id) + "/comm";
        // Waits until the process's comm shows the helper's name after exec; for the test's own
        // user it also waits for engine.pid, which the idle helper writes once it runs.
        started = kt::eventually([&] {
            std::ifstream file(comm);
            std::string name;
            std::getline(file, name);
            return name == "wallpaper64.exe" && (user || std::filesystem::exists(m_folder / "engine.pid"));
        });
    }
    // Killing and reaping keep a dead engine or zombie out of the process list seen by the next
    // case.
    ~RunningEngine()
    {
        ::kill(m_id, SIGKILL);
        ::waitpid(m_id, nullptr, 0);
    }
    // Not copyable, since two copies would kill and reap the same process twice.
    RunningEngine(RunningEngine const&) = delete;
    RunningEngine& operator=(RunningEngine const&) = delete;

    // The helper reads these two files when queried with -control getWallpaper; mode picks its
    // behaviour and answer holds the bytes it writes.
    void answer(std::string_view mode, std::string_view bytes = {}) const
    {
        std::ofstream(m_folder / "mode") << mode;
        std::ofstream(m_folder / "answer", std::ios::binary) << bytes;
    }

    // Stays false if the helper never showed up in time; each test asserts it before querying.
    bool started = false;

private:
    std::filesystem::path m_folder;
    pid_t m_id = -1;
};

// UTF-16LE with a byte order mark for ASCII input only: each byte is followed by a zero byte, so
// "C:" becomes FF FE 43 00 3A 00.
std::string utf16le_with_mark(std::string_view ascii)
{
    std::string bytes = "\xff\xfe";
    for (char const c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// A project in C:\workshop\<name> whose preview is preview.gif.
void write_project(Machine& machine, std::string const& name)
{
    // The scene file, a project.json naming sub/preview.gif, and a 4 by 2 GIF whose one frame
    // covers all 8 pixels; the ready engine cases expect those 4 by 2 sizes.
    auto const folder = machine.tree.c / "workshop" / name;
    kt::PreviewDrives::write(folder / "scene.pkg", "scene");
    kt::PreviewDrives::write(folder / "project.json", R"({"title":"x","preview":"sub/preview.gif"})");
    kt::PreviewDrives::write(folder / "sub" / "preview.gif",
        as_text(kt::gif_bytes(4, 2, { { 0, 0, 4, 2, std::vector<std::uint8_t>(8, 2) } })));
}

}

// One test for every case with a real engine process: the probe looks at every process of the
// machine, so no two of them may run at once.
TEST(DesktopWallpaperProbe, AsksARunningEngineForItsWallpaper)
{
    struct Case {
        char const* name;
        std::string_view mode;
        std::string answer;
        std::function<void(Machine&)> arrange;
        std::optional<std::string_view> reason; // none: ready
    };
    // The scene path lies in the project written for "1", so a ready answer leads the probe to
    // that project's preview.
    std::string const scene = "C:\\workshop\\1\\scene.pkg";
    // An answer of 16,384 bytes is still read and 16,385 is refused, as is the helper's flood of
    // 20,480 bytes.
    Case const cases[] = {
        { "an answer in utf-8", "answer", scene + "\n", {}, std::nullopt },
        { "an answer in utf-16 with a mark, quotes and a line end", "answer",
            utf16le_with_mark("\"" + scene + "\"\r\n"), {}, std::nullopt },
        { "no answer within the time", "silent", "", {}, texts::engine_answer_timed_out },
        { "a failed query", "exit3", "", {}, texts::engine_cannot_answer },
        { "an answer of 16,384 bytes", "answer", scene + std::string(16'384 - scene.size(), ' '), {}, std::nullopt },
        { "an answer of 16,385 bytes", "answer", scene + std::string(16'385 - scene.size(), ' '), {},
            texts::engine_answer_too_large },
        { "too much output", "flood", "", {}, texts::engine_answer_too_large },
        { "the engine ends during the query", "quit-engine", "", {}, texts::engine_ended },
        { "a wallpaper on a removable drive", "answer", "E:\\scene.pkg", {}, texts::engine_wallpaper_not_local },
        { "a preview that is a link", "answer", scene,
            [](Machine& m) {
                // The preview is moved away and replaced by a symlink to it, which the probe must
                // refuse to read.
                auto const sub = m.tree.c / "workshop" / "1" / "sub";
                std::filesystem::rename(sub / "preview.gif", m.tree.c / "elsewhere.gif");
                std::filesystem::create_symlink(m.tree.c / "elsewhere.gif", sub / "preview.gif");
            },
            texts::preview_unreadable },
        { "a preview that resolves outside the project", "answer", scene,
            [](Machine& m) {
                // The preview's folder is a drive of its own, as a mount point would make it.
                m.tree.drives.mapped.push_back(
                    { 'D', (m.tree.c / "workshop" / "1" / "sub").string(), drives::MountKind::Block, {} });
                // With the sub folder mapped as drive D:, the preview's final path is on D: and no
                // longer inside the project on C:.
                m.tree.drives.spaces.emplace("D:\\", drives::DiskSpace {});
            },
            texts::preview_outside_project },
    };
    // The real process list: every engine case runs here, one after another, because the probe
    // sees each process on the machine.
    processes::LinuxProcesses processes;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Machine machine;
        write_project(machine, "1");
        if (c.arrange)
            c.arrange(machine);
        RunningEngine const engine(machine);
        ASSERT_TRUE(engine.started);
        // Written after the engine has started, before the probe queries it.
        engine.answer(c.mode, c.answer);
        // The silent engine's answer time runs out on real time, long before the whole preview's.
        auto const preview
            = machine.probe(processes, c.mode == "silent" ? started_preview_clock() : kt::still_clock());
        if (c.reason)
            expect_unavailable(preview.wallpaper, WallpaperSource::WallpaperEngine, *c.reason);
        else
            expect_ready(preview.wallpaper, WallpaperSource::WallpaperEngine, 4, 2);
    }

    SCOPED_TRACE("an engine of another user");
    Machine machine;
    kt::PreviewDrives::write(machine.tree.c / "pictures" / "a.png", as_text(kt::png_bytes(kt::solid_image(2, 2))));
    machine.set_wallpaper("C:\\pictures\\a.png");
    // Both folders are opened to all users so the helper, run as another uid, can exec its copy in
    // C:\WE.
    for (auto const& folder : { machine.tree.folder.path(), machine.tree.c })
        std::filesystem::permissions(folder, std::filesystem::perms::all, std::filesystem::perm_options::add);
    // Uid 65534 is not the test's user, so the probe must pass this engine over and show the
    // registry's 2 by 2 picture.
    RunningEngine const engine(machine, 65534);
    ASSERT_TRUE(engine.started);
    expect_ready(machine.probe(processes).wallpaper, WallpaperSource::Windows, 2, 2);
}
