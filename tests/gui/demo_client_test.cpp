// The demo of `scripts/run --demo`: the real client against the test service on the demo's data set and
// the test build's sample update, in a network namespace and a home of its own as the demo starts it.
// The sample account signs in; the quick search opens a sample lineup, which the maps page puts first;
// tools of the catalogue open sample pages; the trainer says how to leave it and Escape leaves it, each
// time it is opened; the sample update is downloaded and installed, and its installer starts the client
// again. The sample pages report what they show to the service (demo/site/site_page.js), which is how
// they are read here.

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
// The angle-holding drill in the tool directory: a trainer of the training workspace.
constexpr Point preaim_tool { 400, 880 };
// Once the settings view is scrolled to its end, the update section's primary button (download,
// install, confirm) crosses this column somewhere between these heights, where nothing else has the
// accent colour.
constexpr int update_button_column = 1120;
constexpr int update_section_top = 440;
constexpr int update_section_bottom = 800;
constexpr int into_button = 8;
constexpr Point settings_content { 760, 600 };
constexpr char const* exit_hint = "按 Esc 或 F11 退出全屏训练";
// The window of xev, a program beside the client that takes the keyboard from it.
constexpr char const* other_title = "Event Tester";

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

    // Where in the order of the reports the trainer on page says how to leave it and has the
    // keyboard, at index from or later.
    std::optional<std::size_t> presentation_shown(std::string const& page, std::size_t from = 0)
    {
        return page_shown({ { "page", page }, { "hint", exit_hint }, { "focused", true } }, from);
    }

    // Ctrl+K opens the search, whose field takes the keyboard once the page has covered the workspace:
    // a probe letter is typed until the field holds it. The word typed over it is read back by
    // selecting the field's text, which the primary selection then holds.
    std::optional<std::string> typed_into_search(std::string const& word)
    {
        static constexpr char probe = 'x';
        auto const selected = [&] {
            xdotool({ "key", "ctrl+a" });
            return m_display.primary_selection();
        };
        xdotool({ "key", "ctrl+k" });
        bool const taken = eventually([&] {
            xdotool({ "type", std::string(1, probe) });
            auto const text = selected();
            return text && !text->empty() && std::ranges::all_of(*text, [](char c) { return c == probe; });
        });
        if (!taken)
            return std::nullopt;
        xdotool({ "type", "--delay", "60", word });
        std::optional<std::string> text;
        eventually([&] { return (text = selected()) == word; }, loaded_machine_ms / 10);
        return text;
    }

    // The trainer on page fills the screen, says how to leave it and has the keyboard from its start:
    // one Escape, with no click into it first, leaves it.
    void leave_trainer_by_escape(std::string const& page, std::string const& shot_name)
    {
        SCOPED_TRACE(page);
        auto const hinted = presentation_shown(page);
        ASSERT_TRUE(hinted) << "the trainer gave no exit hint, or has no keyboard";
        EXPECT_TRUE(fullscreen(true));
        shot(shot_name);
        xdotool({ "key", "Escape" });
        EXPECT_TRUE(page_shown({ { "page", page }, { "hint", nullptr } }, *hinted + 1).has_value())
            << "Escape did not leave the trainer's full screen";
        EXPECT_TRUE(fullscreen(false)) << "the window did not leave the full screen";
        shot(shot_name + "-left");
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

    // The trainer fills the screen and says how to leave it; Escape leaves it. A trainer opened after
    // one left by Escape takes the keyboard as well: its first Escape leaves it too.
    click(training_entry);
    ASSERT_NO_FATAL_FAILURE(leave_trainer_by_escape("/aim-duel", "demo-trainer"));
    click(tools_entry);
    ASSERT_TRUE(eventually([&] {
        return m_display.pixel(m_window.id, preaim_tool.x, preaim_tool.y) == directory_card;
    })) << "the tool directory did not show";
    click(preaim_tool);
    ASSERT_NO_FATAL_FAILURE(leave_trainer_by_escape("/preaim", "demo-second-trainer"));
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

// Every key typed after the trainer has been left reaches where the keyboard is: the search that
// Ctrl+K opens takes a word whole, however the Escape that left the trainer was pressed, and also when
// a key held in the trainer was let go in another window. Closing the search shows the trainer's
// workspace again, which presents the trainer again, and its first Escape leaves it every time.
TEST_F(DemoClient, KeysTypedAfterTheTrainerReachTheSearchWhole)
{
    struct Leaving {
        char const* name;
        char const* held; // a key held down in the trainer, or none
        bool elsewhere; // another window takes the keyboard while the key is held, and it is let go there
    };
    constexpr Leaving leavings[] = {
        { "Escape pressed and let go", nullptr, false },
        { "Escape held until the trainer has gone", "Escape", false },
        { "a letter held while another window has the keyboard", "s", true },
        { "Escape held while another window has the keyboard", "Escape", true },
    };
    constexpr char const* word = "smoke";

    std::unique_ptr<ChildProcess> client;
    ASSERT_TRUE(start_signed_in(client));
    // Beside the client's window, where no click of the test lands.
    ChildProcess other_window({ "/usr/bin/xev", "-geometry", "100x100+1800+960" }, display_environment(),
        m_home / "xev.stderr", m_home / "xev.stdout");
    ASSERT_TRUE(eventually([&] { return m_display.find(other_title).has_value(); })) << "no other window";
    auto const other = m_display.find(other_title)->id;
    auto const activate = [](unsigned long window) { xdotool({ "windowactivate", "--sync", std::to_string(window) }); };
    activate(m_window.id);

    click(training_entry);
    std::size_t last_report = 0;
    for (auto const& leaving : leavings) {
        SCOPED_TRACE(leaving.name);
        auto const presented = presentation_shown("/aim-duel", last_report);
        ASSERT_TRUE(presented) << "the trainer was not presented";
        auto const left = [&] { return page_shown({ { "page", "/aim-duel" }, { "hint", nullptr } }, *presented + 1); };
        if (leaving.held) {
            xdotool({ "keydown", leaving.held });
            if (std::string_view(leaving.held) == "Escape") {
                ASSERT_TRUE(left()) << "Escape did not leave the trainer";
            }
            if (leaving.elsewhere)
                activate(other);
            xdotool({ "keyup", leaving.held });
            if (leaving.elsewhere)
                activate(m_window.id);
        }
        if (!leaving.held || std::string_view(leaving.held) != "Escape")
            xdotool({ "key", "Escape" });
        auto const gone = left();
        ASSERT_TRUE(gone) << "Escape did not leave the trainer";
        EXPECT_TRUE(fullscreen(false));

        EXPECT_EQ(typed_into_search(word), word);
        xdotool({ "key", "Escape" });
        last_report = *gone + 1;
    }
    auto const presented = presentation_shown("/aim-duel", last_report);
    ASSERT_TRUE(presented) << "closing the search did not present the trainer again";
    xdotool({ "key", "Escape" });
    EXPECT_TRUE(page_shown({ { "page", "/aim-duel" }, { "hint", nullptr } }, *presented + 1))
        << "Escape did not leave the trainer";
}
