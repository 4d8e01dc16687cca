// What a workspace view's pages do on the real engine, whose order of signals the headless runtime
// cannot show: a title goes with its own page, the engine's "about:" pages never replace the page,
// and a response saved as a file is no page and lands in the user's Downloads folder.

#include "gui/workspace_site.h"
#include "gui/x11_windows.h"
#include "platform/shell/child_views.h"
#include "support/environment.h"
#include "support/temporary_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>

using namespace kavrion;
using namespace kavrion::testing::workspace_site;
using kavrion::testing::eventually;
using kavrion::testing::FakeService;

namespace {

using Payload = nlohmann::json;

// Reads the whole file as bytes. A missing file gives an empty string, so the eventually checks
// keep polling until the file has its content.
std::string read(std::filesystem::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}

// The error_code overload makes a missing folder yield an empty set instead of throwing.
std::set<std::string> names_in(std::filesystem::path const& folder)
{
    std::set<std::string> names;
    std::error_code error;
    for (auto const& entry : std::filesystem::directory_iterator(folder, error))
        names.insert(entry.path().filename().string());
    return names;
}

// The two events that name a page; the checks below require them never to name the wrong one.
bool is_page_report(std::string const& event) { return event == "workspace-navigation" || event == "workspace-loaded"; }

// A link click from the maps page: the engine clears the title before the new page commits.
void titles_go_with_their_page(Driver& driver)
{
    auto const ascent = page("/maps/ascent");
    // Events are checked from this index onward, so only those caused by the click count.
    auto const before = driver.seen.count();
    driver.run_in_view("document.querySelector('a[href=\"/maps/ascent\"]').click()");
    driver.check(driver.awaited("workspace-navigation",
                     [&](Payload const& p) { return p["url"] == ascent && p.value("title", "") == "Kavrion"; }),
        "the new page's title");
    auto const events = driver.seen.all();
    // Every page report after the click must carry the new page's url. A report pairing the old
    // /maps url with the cleared or new title fails here.
    for (auto i = before; i < events.size(); ++i) {
        auto const& [event, payload] = events[i];
        driver.check(!is_page_report(event) || payload["url"] == ascent, event + " " + payload.dump());
    }
}

void engine_pages_keep_the_page(Driver& driver)
{
    // Each engine page must be blocked with its own url reported, and the view must stay on
    // /maps/ascent, which the previous step left loaded.
    for (std::string const url : { "about:blank#x", "about:blank?x", "about:srcdoc" }) {
        driver.run_in_view("location.href = '" + url + "'");
        driver.check(driver.awaited("workspace-navigation-blocked", [&](Payload const& p) { return p["url"] == url; }),
            url + " is blocked");
        auto const kept = driver.app.runtime().child_views().url(label);
        driver.check(kept && *kept == page("/maps/ascent"), url + " keeps the page");
    }
}

void downloads_land_in_the_downloads_folder(Driver& driver, std::filesystem::path const& downloads)
{
    using kavrion::testing::ScriptedReply;
    // The lineups response is an attachment by header. The notes response is plain text that
    // becomes a download only through the anchor's download attribute.
    FakeService::shared().route("GET", "/maps/lineups",
        ScriptedReply { .headers
            = { { "Content-Type", "text/plain" }, { "Content-Disposition", "attachment; filename=\"lineups.txt\"" } },
            .body = "attached" });
    FakeService::shared().route(
        "GET", "/maps/notes", ScriptedReply { .headers = { { "Content-Type", "text/plain" } }, .body = "linked" });

    driver.run_in_view("location.href = '/maps/lineups'");
    // lineups.txt already exists holding "kept", so the attachment must land as "lineups (1).txt"
    // without overwriting it.
    driver.check(eventually([&] { return read(downloads / "lineups (1).txt") == "attached"; }),
        "the attachment beside the file of its name");
    driver.run_in_view("const a = document.createElement('a'); a.href = '/maps/notes'; a.download = 'notes.txt';"
                       " document.body.append(a); a.click();");
    driver.check(eventually([&] { return read(downloads / "notes.txt") == "linked"; }), "the linked file");

    // Exactly these three names must remain, so no partial or temporary download file may be left
    // behind.
    driver.check(eventually([&] {
        return names_in(downloads) == std::set<std::string> { "lineups.txt", "lineups (1).txt", "notes.txt" };
    }),
        "nothing else left in the folder");
    driver.check(read(downloads / "lineups.txt") == "kept", "the file in the way is kept");
    // Among all events seen, no page report may name the downloaded url, and the view stays on the
    // page it had.
    for (auto const& [event, payload] : driver.seen.all())
        driver.check(!is_page_report(event) || payload["url"] != page("/maps/lineups"), "no page: " + event);
    auto const kept = driver.app.runtime().child_views().url(label);
    driver.check(kept && *kept == page("/maps/ascent"), "the page stays");
}

}

TEST(WorkspacePages, TitlesEnginePagesAndDownloadsOnTheRealEngine)
{
    kavrion::testing::TemporaryFolder home;
    // The Downloads folder is created up front, and a lineups.txt holding "kept" is planted so the
    // download must pick another name.
    auto const downloads = home / "Downloads";
    std::filesystem::create_directories(downloads);
    std::ofstream(downloads / "lineups.txt") << "kept";
    kavrion::testing::ScopedEnvironment environment;
    // XDG_DOWNLOAD_DIR sends downloads into the temporary folder, and XDG_CONFIG_HOME keeps the
    // config inside it as well.
    environment.set("XDG_CONFIG_HOME", (home / "config").string()).set("XDG_DOWNLOAD_DIR", downloads.string());

    auto const failures = run_on_site([&](Driver& driver) {
        if (!driver.open_maps())
            return;
        // The steps run in this order because each one starts from the page the previous one left:
        // maps, then /maps/ascent.
        titles_go_with_their_page(driver);
        engine_pages_keep_the_page(driver);
        downloads_land_in_the_downloads_folder(driver, downloads);
    });
    for (auto const& failure : failures)
        ADD_FAILURE() << failure;
}
