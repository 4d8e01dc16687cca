// The real client in smoke-test mode: it checks its assistant windows, writes the report and ends
// with the report's verdict; on the test display and on a display of its own at twice the scale.

#include "gui/client_process.h"
#include "gui/own_x_server.h"
#include "records/json_value.h"
#include "support/eventually.h"
#include "support/file_text.h"
#include "support/folder_entries.h"
#include "support/private_network.h"
#include "support/temporary_folder.h"
#include "support/writer_names.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>

using namespace kavrion;
using namespace kavrion::testing;
using namespace std::chrono_literals;

namespace {

// A member of the report as JSON text; "missing" when it is not there.
std::string member(records::JsonValue const& report, char const* key)
{
    return report.is_object() && report.contains(key) ? report.at(key).dump() : "missing";
}

// While it lives, this test process adopts what the client leaves running as it ends, the web
// engine's processes among them: they may write into the client's folders until they end themselves.
class AdoptedEngine {
public:
    AdoptedEngine()
        : m_adopting(::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) == 0)
    {
    }
    AdoptedEngine(AdoptedEngine const&) = delete;
    AdoptedEngine& operator=(AdoptedEngine const&) = delete;
    ~AdoptedEngine()
    {
        for (pid_t const pid : still_running()) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        ::prctl(PR_SET_CHILD_SUBREAPER, 0, 0, 0, 0);
    }

    bool adopting() const { return m_adopting; }
    // True once no engine process runs any more.
    bool ended()
    {
        return eventually([] { return still_running().empty(); });
    }

private:
    // The engine processes among this process's children that still run; the ends of the others are
    // collected.
    static std::vector<pid_t> still_running()
    {
        std::vector<pid_t> running;
        for (pid_t const pid : own_children()) {
            // "<pid> (<the program's short name>) <state> ..."; the engine's programs are WebKit's.
            auto const status = file_text("/proc/" + std::to_string(pid) + "/stat");
            auto const name_start = status.find('(');
            auto const name_end = status.rfind(')');
            if (name_start == std::string::npos || name_end == std::string::npos || name_end + 2 >= status.size()
                || !status.substr(name_start + 1).starts_with("WebKit"))
                continue;
            if (status[name_end + 2] == 'Z')
                ::waitpid(pid, nullptr, 0);
            else
                running.push_back(pid);
        }
        return running;
    }

    bool m_adopting = false;
};

struct SmokeRun {
    std::optional<int> exit_code;
    std::string report;
    records::JsonValue parsed;
    std::vector<std::string> left_in_temporary_folder;

    // Only WebKit's first start on a slow machine may keep a page from asking in time.
    bool pages_late() const
    {
        return exit_code != 0
            && (member(parsed, "ballIpcReady") == "false" || member(parsed, "panelIpcReady") == "false");
    }
};

SmokeRun run_smoke(std::vector<std::string> const& extra, bool with_display = true)
{
    TemporaryFolder home;
    // What a run stopped midway on this machine left.
    std::filesystem::create_directories(
        home / "tmp" / writer_name({ "kavrion-client-mini-smoke-" }, gone_process) / "storage");
    auto const report = home / "reports" / "smoke.json";
    auto environment = client_environment(home.path(), extra, with_display);
    environment.push_back("TMPDIR=" + (home / "tmp").string());
    AdoptedEngine engine;
    EXPECT_TRUE(engine.adopting());
    auto client = start_client({ "--mini-native-smoke=" + report.string() }, environment);
    auto const exit_code = client->wait(120s);
    EXPECT_TRUE(engine.ended());
    SmokeRun run { exit_code, file_text(report), {}, names_in(home / "tmp") };
    if (auto parsed = records::parse_json_value(run.report))
        run.parsed = *parsed;
    return run;
}

SmokeRun run_smoke_allowing_one_rerun(std::vector<std::string> const& extra, bool with_display = true)
{
    auto run = run_smoke(extra, with_display);
    if (run.pages_late())
        run = run_smoke(extra, with_display);
    return run;
}

void expect_passed_with_sizes(SmokeRun const& run, char const* ball, char const* panel)
{
    EXPECT_EQ(run.exit_code, 0) << run.report;
    EXPECT_EQ(member(run.parsed, "passed"), "true") << run.report;
    EXPECT_EQ(member(run.parsed, "ballSize"), ball);
    EXPECT_EQ(member(run.parsed, "panelSize"), panel);
    EXPECT_TRUE(run.left_in_temporary_folder.empty()) << ::testing::PrintToString(run.left_in_temporary_folder);
}

class ClientSmoke : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto const failure = enter_private_network();
        ASSERT_FALSE(failure.has_value()) << *failure;
    }
};

}

// The test display runs a window manager, so the focus check is real.
TEST_F(ClientSmoke, PassesOnTheTestDisplay)
{
    expect_passed_with_sizes(
        run_smoke_allowing_one_rerun({}), R"({"height":48,"width":48})", R"({"height":520,"width":360})");
}

TEST_F(ClientSmoke, SizesItsWindowsInPhysicalPixelsAtTwiceTheScale)
{
    OwnXServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    auto const run = run_smoke_allowing_one_rerun({ "DISPLAY=" + server.display(), "GDK_SCALE=2" }, false);
    expect_passed_with_sizes(run, R"({"height":96,"width":96})", R"({"height":1040,"width":720})");
    EXPECT_EQ(member(run.parsed, "scaleFactor"), "2.0") << run.report;
}
