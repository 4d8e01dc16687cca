// The demo of `scripts/run --demo`: the real client against the test service on the demo's data set and
// the test build's sample update, in a network namespace and a home of its own as the demo starts it.
// The sample account signs in; the quick search opens a sample lineup, which the maps page puts first;
// tools of the catalogue open sample pages; the trainer says how to leave it and Escape leaves it; the
// sample update is downloaded and installed, and its installer starts the client again. The sample
// pages report what they show to the service (demo/site/site_page.js), which is how they are read here.

#include "gui/signed_in_client.h"

#include <algorithm>
#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>

using namespace kavrion::testing;
using namespace kavrion::testing::signed_in;

namespace {

constexpr Point tools_entry { 80, 598 };
// A card of the tool directory in the dark theme the client starts in: where a tool's card has this
// colour, the directory shows there and no sample page covers it.
constexpr unsigned long directory_card = 0x1d2023;
constexpr Point training_entry { 70, 232 };
// Once the settings view is scrolled to its end, the update section's primary button (download,
// install, confirm) crosses this column somewhere between these heights, where nothing else has the
// accent colour.
constexpr int update_button_column = 1120;
constexpr int update_section_top = 440;
constexpr int update_section_bottom = 800;
constexpr int into_button = 8;
constexpr Point settings_content { 760, 600 };
constexpr char const* exit_hint = "按 Esc 或 F11 退出全屏训练";

// xdotool types through the C library's multi-byte conversion, which reads Chinese only in a UTF-8 locale.
// Each character is a key map change and a key press: on a busy machine a short pause drops some.
void type_text(std::string const& text)
{
    auto environment = display_environment();
    environment.push_back("LC_ALL=C.UTF-8");
    ChildProcess({ "/usr/bin/xdotool", "type", "--delay", "80", text }, environment).wait(60s);
}

// This test process adopts what the clients it starts leave behind, as the demo's keeper does: the
// update's installer (started from a folder in the test's home) and the client it starts again. Those
// still running are ended and reaped when this goes.
class AdoptedProcesses {
public:
    explicit AdoptedProcesses(std::filesystem::path home)
        : m_home(std::move(home))
        , m_adopting(::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) == 0)
    {
    }
    AdoptedProcesses(AdoptedProcesses const&) = delete;
    AdoptedProcesses& operator=(AdoptedProcesses const&) = delete;
    ~AdoptedProcesses()
    {
        for (pid_t const pid : running({ KAVRION_CLIENT_BINARY, m_home })) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        ::prctl(PR_SET_CHILD_SUBREAPER, 0, 0, 0, 0);
    }

    bool adopting() const { return m_adopting; }

    // The children of this process whose program is one of programs or lies in one of them.
    static std::vector<pid_t> running(std::vector<std::filesystem::path> const& programs)
    {
        std::vector<pid_t> found;
        for (pid_t const pid : own_children()) {
            std::error_code error;
            auto const program = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
            auto const is_of
                = [&](std::filesystem::path const& wanted) { return program.native().starts_with(wanted.native()); };
            if (!error && std::ranges::any_of(programs, is_of))
                found.push_back(pid);
        }
        return found;
    }

private:
    std::filesystem::path m_home;
    bool m_adopting = false;
};

// The accent red of primary buttons, in either theme.
bool is_accent(unsigned long pixel)
{
    return (pixel >> 16 & 0xff) >= 0xb0 && (pixel >> 8 & 0xff) < 0x70 && (pixel & 0xff) < 0x80;
}

class DemoClient : public SignedInClient {
protected:
    void SetUp() override
    {
        SignedInClient::SetUp();
        m_service->load_data_set(KAVRION_DEMO_DATA_SET);
    }

    // What the sample pages have reported showing so far.
    std::vector<nlohmann::json> shown_pages()
    {
        std::vector<nlohmann::json> found;
        for (auto const& request : m_service->requests())
            if (request.method == "POST" && request.target == "/probe")
                found.push_back(nlohmann::json::parse(request.body, nullptr, false));
        return found;
    }

    // Scrolls the settings view to its end and presses the update section's primary button, when it
    // shows one.
    void press_update_button()
    {
        xdotool({ "mousemove", "--sync", std::to_string(m_window.x + settings_content.x),
            std::to_string(m_window.y + settings_content.y) });
        for (int step = 0; step < 15; ++step)
            xdotool({ "click", "5" });
        for (int y = update_section_top; y < update_section_bottom; ++y) {
            if (is_accent(m_display.pixel(m_window.id, update_button_column, y))) {
                click({ update_button_column, y + into_button });
                return;
            }
        }
    }

    // The page follows the window's full screen through its own events, which may reach it before or
    // after the window manager has set the window's state: the state is waited for.
    bool fullscreen(bool wanted)
    {
        return eventually([&] { return m_display.has_state(m_window.id, "_NET_WM_STATE_FULLSCREEN") == wanted; });
    }

    // Where in the order of the sample pages' reports one showed all of expected's fields as they are
    // there, at index from or later; nothing when none did in time.
    std::optional<std::size_t> page_shown(
        nlohmann::json const& expected, std::size_t from = 0, int milliseconds = loaded_machine_ms)
    {
        std::optional<std::size_t> found;
        eventually(
            [&] {
                auto const shown = shown_pages();
                for (auto index = from; index < shown.size() && !found; ++index) {
                    bool all = shown[index].is_object();
                    for (auto const& [key, value] : expected.items())
                        all = all && shown[index].value(key, nlohmann::json()) == value;
                    if (all)
                        found = index;
                }
                return found.has_value();
            },
            milliseconds);
        return found;
    }
};

}

TEST_F(DemoClient, SignsInWithTheSampleAccountAndFindsASampleLineupWhichTheMapsPagePutsFirst)
{
    auto const lineup = demo_file("catalog.json").at("lineups").at(0);
    auto const id = lineup.at("id").get<int>();
    auto const lineup_page = "/maps?lineup=" + std::to_string(id);

    std::unique_ptr<ChildProcess> client;
    ASSERT_TRUE(start_signed_in(client));
    ASSERT_TRUE(eventually([&] { return requests_of("GET", "/api/lineups/catalog") > 0; }));
    shot("demo-home");

    // The search's first result for the whole title is that lineup; Return opens its page.
    for (int attempt = 0; attempt < 5 && requests_of("GET", lineup_page) == 0; ++attempt) {
        // A search left open by an attempt whose typing went astray is closed first.
        xdotool({ "key", "Escape" });
        xdotool({ "key", "ctrl+k" });
        type_text(lineup.at("title").get<std::string>());
        shot("demo-search");
        xdotool({ "key", "Return" });
        eventually([&] { return requests_of("GET", lineup_page) > 0; }, 15000);
    }
    ASSERT_TRUE(requested("GET", lineup_page)) << "the search did not open the sample lineup";
    EXPECT_TRUE(page_shown({ { "page", lineup_page }, { "title", "点位库" }, { "chosenLineup", id } }))
        << "the maps page did not put the lineup first";
    shot("demo-lineup");
}

TEST_F(DemoClient, OpensSamplePagesOfTheCatalogueAndTheTrainerWhichSaysHowToLeave)
{
    struct Tool {
        char const* name;
        Point at; // in the tool directory
        char const* page;
    };
    // Two tools of the tactics workspace (its own page after another of its pages), one of the maps
    // workspace and one of the tools workspace.
    constexpr Tool tools[] = {
        { "2D 比赛回放", { 1102, 645 }, "/tactics/replay" },
        { "战术板", { 693, 445 }, "/tactics" },
        { "点位教程", { 693, 645 }, "/lineups" },
        { "游戏模式", { 693, 545 }, "/game" },
    };

    std::unique_ptr<ChildProcess> client;
    ASSERT_TRUE(start_signed_in(client));
    for (auto const& tool : tools) {
        SCOPED_TRACE(tool.name);
        click(tools_entry);
        ASSERT_TRUE(eventually([&] { return m_display.pixel(m_window.id, tool.at.x, tool.at.y) == directory_card; }))
            << "the tool directory did not show";
        shot("demo-tools");
        click(tool.at);
        EXPECT_TRUE(page_shown({ { "page", tool.page }, { "title", tool.name } })) << "no sample page";
        shot(std::string("demo-tool-") + tool.name);
    }

    // The trainer fills the screen and says how to leave it; Escape leaves it.
    click(training_entry);
    auto const hinted = page_shown({ { "page", "/aim-duel" }, { "hint", exit_hint } });
    ASSERT_TRUE(hinted) << "the trainer gave no exit hint";
    EXPECT_TRUE(fullscreen(true));
    shot("demo-trainer");
    // The trainer has the keyboard from its start: no click into it comes first.
    xdotool({ "key", "Escape" });
    EXPECT_TRUE(page_shown({ { "page", "/aim-duel" }, { "hint", nullptr } }, *hinted + 1).has_value())
        << "Escape did not leave the trainer's full screen";
    EXPECT_TRUE(fullscreen(false)) << "the window did not leave the full screen";
    shot("demo-trainer-left");
}

TEST_F(DemoClient, InstallsTheSampleUpdateWhoseInstallerStartsTheClientAgain)
{
    ASSERT_STRNE(KAVRION_SAMPLE_UPDATE_DIR, "") << "the test build makes no sample update: it needs its update key";
    AdoptedProcesses adopted(m_home.path());
    ASSERT_TRUE(adopted.adopting());
    m_service->load_data_set(KAVRION_SAMPLE_UPDATE_DIR);
    auto const offer
        = nlohmann::json::parse(file_text(std::filesystem::path(KAVRION_SAMPLE_UPDATE_DIR) / "update.json"));
    auto const url = offer.at("url").get<std::string>();
    auto const package = url.substr(url.find('/', std::string_view("https://").size()));
    auto const log = m_home / "kavrion-sample-update.log";
    auto const folder = std::filesystem::path(KAVRION_CLIENT_BINARY).parent_path().string();

    std::unique_ptr<ChildProcess> client;
    // The launcher leaves the installer in a folder of its own under TMPDIR.
    std::filesystem::create_directory(m_home / "tmp");
    ASSERT_TRUE(start_signed_in(client, { "TMPDIR=" + (m_home / "tmp").string() }));
    ASSERT_TRUE(requested("GET", "/api/desktop-update")) << "the client did not look for an update";

    // The settings view, scrolled to its end, shows the update section; its primary button downloads,
    // then installs and confirms. The view may still be drawing: the button is pressed again until the
    // package is asked for, and then until the installer has written its line.
    click(account_button);
    for (int attempt = 0; attempt < 5 && requests_of("GET", package) == 0; ++attempt) {
        press_update_button();
        eventually([&] { return requests_of("GET", package) > 0; }, 15000);
    }
    ASSERT_TRUE(requested("GET", package)) << "the update was not downloaded";
    shot("demo-update-downloading", 1000ms);
    auto const end = std::chrono::steady_clock::now() + loaded_machine_wait;
    while (!std::filesystem::exists(log) && std::chrono::steady_clock::now() < end) {
        press_update_button();
        eventually([&] { return std::filesystem::exists(log); }, 2000);
    }
    ASSERT_TRUE(std::filesystem::exists(log)) << "the sample installer did not run";
    EXPECT_EQ(file_text(log),
        "sample update " + offer.at("version").get<std::string>() + " installed into " + folder
            + " (/P /R /UPDATE /D=" + folder + "); starting the client again\n");

    // The client quit for the installer, which started it again.
    EXPECT_TRUE(client->wait(loaded_machine_wait).has_value()) << "the client did not quit to install";
    EXPECT_TRUE(eventually([&] { return !AdoptedProcesses::running({ KAVRION_CLIENT_BINARY }).empty(); }))
        << "no client was started again";
    EXPECT_TRUE(eventually([&] { return m_display.find(title).value_or(X11Window {}).viewable; }))
        << "the client started again shows no window";
    shot("demo-update-restarted");
}
