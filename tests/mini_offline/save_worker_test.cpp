/*
 * Runs the save worker end to end against the fake service: a headless application with three
 * windows, public data, the offline command table and a store in a temporary folder. Replies are
 * scripted per host and target before a save is queued, either through the panel's "offline_save"
 * command or straight through enqueue_offline_save. The test then waits on the panel's
 * "mini:offline" events, reduced to short lines, until enough jobs have ended. Results are read
 * back from the store's entries, the folder listing and the service's request log, covering the
 * image fallback order, cancelling, withdrawal, links at the staging or store folder, a
 * preview-only copy and queue order.
 */
#include "commands/command_table.h"
#include "fake_service/fake_service.h"
#include "mini_offline/mini_offline_commands.h"
#include "mini_offline/public_lineup_fixtures.h"
#include "mini_offline/save_queue.h"
#include "mini_offline/save_worker.h"
#include "mini_offline/step_images.h"
#include "mini_offline/store_fixture.h"
#include "mini_public_data/public_data.h"
#include "mini_public_data/public_fetch.h"
#include "site/deployment.h"
#include "support/eventually.h"
#include "support/folder_entries.h"
#include "support/headless_app.h"
#include "support/windows.h"

#include <algorithm>

using namespace std::string_literals;

namespace kavrion::testing {
namespace {

    using namespace mini_offline;
    using Events = std::vector<std::string>;

    std::string const primary(deployment::primary_host);
    std::string const media(deployment::primary_media_host);
    // Eight signature bytes followed by plain text, enough for the type sniffer to call the body
    // PNG.
    std::string const png = std::string("\x89PNG\r\n\x1a\n", 8) + "step pixels";
    // The s suffix keeps the three NUL bytes; a string built from a plain char pointer would stop
    // at the first one.
    std::string const webp = "RIFF\x10\0\0\0WEBPVP8 "s;

    ScriptedReply image_reply(std::string body, std::string type = "image/png")
    {
        return { .status = 200, .headers = { { "Content-Type", std::move(type) } }, .body = std::move(body) };
    }

    // Lineup 5 with one step image, lineups/image/steps/5.png.
    std::string const one_image_detail = R"({"lineup":{"id":5,"title":"单图","side":"防守","mapId":"bind",)"
                                         R"("images":[{"url":"/api/media/lineups/image/steps/5.png"}]}})";

    // The application with the assistant's windows, the public data, the real command table and the
    // store in a temporary folder, its save worker running.
    class SaveWorkerTest : public StoreFixture {
    protected:
        // One fake service serves the whole process, so start() clears its routes and request log
        // before each build.
        FakeService& service = FakeService::shared();
        std::unique_ptr<HeadlessApp> program;
        std::shared_ptr<Offline> offline;

        void start()
        {
            service.reset();
            shell::Builder builder;
            for (auto const* label : { "mini-ball", "mini-panel", "mini-card" })
                builder.setup(create_window({ .label = label, .url = "mini/index.html" }));
            builder
                .setup([this](shell::App& app) {
                    // A failure to register public data is returned as setup's result instead of
                    // loading the store.
                    if (auto registered = mini_public_data::register_public_data(app, {}); !registered)
                        return registered;
                    load_offline_store(app, { app_folder, system() });
                    // offline is set only while setup runs, so it holds nothing until start() has
                    // built the application.
                    offline = app.state<Offline>();
                    return Result<void>();
                })
                .invoke_handler(commands::table_handler(commands::CommandTable { mini_offline_commands() }));
            program = std::make_unique<HeadlessApp>(builder);
            // The build error text is shown if the application failed to come up.
            ASSERT_TRUE(program->built()) << program->error();
        }

        void save(std::uint32_t lineup_id, Origin origin = Origin::Manual, bool repair = false)
        {
            // The request goes straight to the queue, bypassing the command table, and must be
            // accepted.
            ASSERT_TRUE(enqueue_offline_save(*offline, program->app(), { lineup_id, origin, repair }));
        }

        // The panel's "mini:offline" events, "downloading" with its pair, "failed" with its text.
        Events events()
        {
            // settle lets pending emits arrive first; the emitted list covers everything since
            // start, so lines from earlier jobs remain in it.
            program->settle();
            Events found;
            for (auto const& sent : program->runtime().emitted()) {
                if (sent.window_label != "mini-panel" || sent.event != "mini:offline")
                    continue;
                auto const payload = records::parse_json_value(sent.payload).value();
                std::string line = payload["state"].get<std::string>() + " "
                    + std::to_string(payload["lineupId"].get<std::uint32_t>());
                if (payload.contains("done"))
                    line += " " + std::to_string(payload["done"].get<int>()) + "/"
                        + std::to_string(payload["total"].get<int>());
                if (payload.contains("error"))
                    line += " " + payload["error"].get<std::string>();
                found.push_back(std::move(line));
            }
            return found;
        }

        // Waits for the ends of this many jobs (their "ready", "removed", "failed" or "cancelled").
        // What has been sent when the jobs have ended, or when the wait is given up.
        Events events_after_jobs(std::size_t jobs)
        {
            Events found;
            eventually([&] {
                found = events();
                // Any line that is neither "queued" nor "downloading" counts as an end, so the
                // count is cumulative and callers pass a running total.
                auto const ended = std::ranges::count_if(found, [](std::string const& line) {
                    return !line.starts_with("queued") && !line.starts_with("downloading");
                });
                return static_cast<std::size_t>(ended) >= jobs;
            });
            return found;
        }

        void wait_for_request(std::string const& target)
        {
            // Polls the service log until the target is requested, used to time a cancel while a
            // download is under way.
            ASSERT_TRUE(eventually([&] {
                return std::ranges::any_of(
                    service.requests(), [&](auto const& request) { return request.target == target; });
            })) << target;
        }

        std::optional<OfflineEntry> entry(std::uint32_t lineup_id)
        {
            // A copy of the stored entry for the lineup, or nothing when it has none.
            for (auto const& stored : entries_of(*offline)) {
                if (stored.id == lineup_id)
                    return stored;
            }
            return std::nullopt;
        }
    };

    TEST_F(SaveWorkerTest, SavesALineupFromThePanelAndReadsItBack)
    {
        start();
        auto const detail = public_lineup_fixture("detail-101.json");
        // The detail names three images: one on the original path, answered as WebP, and two on
        // the steps path, the third one byte longer than the second.
        service.route("GET", "/api/lineups/101", json_reply(200, public_lineup_fixture_text("detail-101.json")));
        service.route("GET", "/lineups/image/original/101-1.png", image_reply(webp, "image/webp"), media);
        service.route("GET", "/lineups/image/steps/101-2.png", image_reply(png), media);
        service.route("GET", "/lineups/image/steps/101-3.png", image_reply(png + "3"), media);

        auto const saved = program->call("mini-panel", "offline_save", R"({"lineupId":101,"origin":"manual"})");
        ASSERT_TRUE(saved.resolved) << saved.text;
        // The worker reports 0/0 before it knows the image count, then one step per stored image.
        EXPECT_EQ(events_after_jobs(1),
            (Events { "queued 101", "downloading 101 0/0", "downloading 101 1/3", "downloading 101 2/3",
                "downloading 101 3/3", "ready 101" }));

        auto const stored = entry(101);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->images,
            (std::vector<StoredImage> { { 0, webp.size(), "image/webp" }, { 1, png.size(), "image/png" },
                { 2, png.size() + 1, "image/png" } }));
        EXPECT_EQ(stored->content_type, "smoke");
        // Total bytes add the detail and every image: WebP, PNG twice, and the third image's one
        // extra byte.
        EXPECT_EQ(stored->bytes, stored->detail_bytes + webp.size() + png.size() * 2 + 1);
        // The stored detail is the lineup object alone, serialised again, not the reply as
        // received.
        EXPECT_EQ(stored->detail_bytes, nlohmann::json(detail["lineup"]).dump().size());
        EXPECT_EQ(names(), (std::vector<std::string> { "101", "index.json" }));

        auto const log = service.requests();
        ASSERT_GE(log.size(), 2u);
        // Request 0 is the detail; request 1 is the first image, sent with a query on its path and
        // the worker's Accept header.
        EXPECT_EQ(log[1].target, "/lineups/image/original/101-1.png?imageMogr2/thumbnail/1280x/format/webp");
        EXPECT_EQ(log[1].header("Accept"), mini_offline::image_accept);

        // Index 1 is the second image, the plain PNG.
        auto const image = program->call("mini-panel", "offline_read_image", R"({"lineupId":101,"index":1})");
        EXPECT_TRUE(image.resolved);
        EXPECT_EQ(image.text, png);
    }

    TEST_F(SaveWorkerTest, TriesTheCandidatesOfAnImageInOrder)
    {
        struct Case {
            char const* name;
            std::vector<ScriptedReply> replies; // media host, primary site, secondary site
            std::string end;
            std::size_t image_requests;
        };
        auto const status = [](int code) { return ScriptedReply { .status = code }; };
        auto const html = image_reply("<!doctype html><p>not here</p>", "text/html");
        // Content-Length declares one byte over image_limit, which ends the job after this single
        // image request.
        ScriptedReply const huge { .status = 200, .body = png, .content_length = image_limit + 1 };
        // The lineup is stored only by the last case.
        Case const cases[] = {
            { "500, 503, 404", { status(500), status(503), status(404) }, "failed 5 步骤图暂时不可用（404）", 3 },
            { "declared beyond the limit", { huge, image_reply(png), image_reply(png) },
                "failed 5 " + std::string(image_too_large_text), 1 },
            { "HTML everywhere", { html, html, html }, "failed 5 " + std::string(image_unrecognised_text), 3 },
            { "404 then a PNG", { status(404), image_reply(png), status(500) }, "ready 5", 2 },
        };
        // One application serves every case, so events pile up across them and the job count keeps
        // running.
        start();
        std::size_t jobs = 0;
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            // Clears the previous case's routes and log, so the request count below covers this
            // case only.
            service.reset();
            service.route("GET", "/api/lineups/5", json_reply(200, one_image_detail));
            // Candidates in the order tried: the media host without the "/api/media" prefix, then
            // the primary site, then the legacy host with it.
            service.route("GET", "/lineups/image/steps/5.png", c.replies[0], media);
            service.route("GET", "/api/media/lineups/image/steps/5.png", c.replies[1], primary);
            service.route(
                "GET", "/api/media/lineups/image/steps/5.png", c.replies[2], std::string(deployment::legacy_host));
            save(5);
            EXPECT_EQ(events_after_jobs(++jobs).back(), c.end);
            // One detail request plus the image requests made: 3 means every candidate was tried,
            // 1 that the oversized reply ended the search.
            EXPECT_EQ(service.requests().size(), 1 + c.image_requests);
            // No staging folder is left behind, whether the job failed or succeeded.
            EXPECT_FALSE(std::filesystem::exists(staging_folder(root, 5)));
        }
    }

    TEST_F(SaveWorkerTest, ACancelDuringTheSecondImageLeavesThePreviousCopyAlone)
    {
        auto previous = stored_entry(101, Origin::Favorite);
        store({ previous });
        start();
        auto slow = image_reply(png);
        // 900 ms of body delay keeps the second image in flight long enough for the cancel to land
        // during it.
        slow.body_delay_ms = 900;
        service.route("GET", "/api/lineups/101", json_reply(200, public_lineup_fixture_text("detail-101.json")));
        service.route("GET", "/lineups/image/original/101-1.png", image_reply(png), media);
        service.route("GET", "/lineups/image/steps/101-2.png", slow, media);
        save(101, Origin::Favorite, true);
        // Cancelling only once the second image is requested puts it after "1/3" and before "2/3".
        wait_for_request("/lineups/image/steps/101-2.png");
        offline->cancel.raise();

        EXPECT_EQ(events_after_jobs(1),
            (Events { "queued 101", "downloading 101 0/0", "downloading 101 1/3", "cancelled 101" }));
        // The staging copy is discarded and the stored favourite entry stays exactly as it was.
        EXPECT_EQ(names(), (std::vector<std::string> { "101", "index.json" }));
        EXPECT_EQ(entry(101), previous);
    }

    TEST_F(SaveWorkerTest, AWithdrawnLineupLosesItsStoredCopy)
    {
        store({ stored_entry(7, Origin::Manual) });
        start();
        // A 404 for the detail marks the lineup withdrawn, so the repair removes both its entry
        // and its folder.
        service.route("GET", "/api/lineups/7", json_reply(404, "{}"));
        save(7, Origin::Manual, true);
        EXPECT_EQ(events_after_jobs(1).back(), "failed 7 " + std::string(withdrawn_lineup_text));
        EXPECT_FALSE(entry(7));
        EXPECT_EQ(names(), (std::vector<std::string> { "index.json" }));
    }

    // A link left where the staging folder goes is removed as a link, and the copy is made afresh.
    TEST_F(SaveWorkerTest, ALinkAtTheStagingFolderIsRemovedNotGoneThrough)
    {
        auto const elsewhere = home / "elsewhere";
        std::filesystem::create_directories(elsewhere);
        write_file_text(elsewhere / "detail.json", "mine");
        // The link sits at lineup 5's staging name before the application starts.
        std::filesystem::create_directory_symlink(elsewhere, staging_folder(root, 5));
        start();
        service.route("GET", "/api/lineups/5", json_reply(200, one_image_detail));
        service.route("GET", "/lineups/image/steps/5.png", image_reply(png), media);
        save(5);
        EXPECT_EQ(events_after_jobs(1).back(), "ready 5");
        EXPECT_EQ(names(), (std::vector<std::string> { "5", "index.json" }));
        EXPECT_EQ(file_text(elsewhere / "detail.json"), "mine");
    }

    // The store's folder made a link to a folder of the user's while the client runs: the save
    // clears and writes nothing there and answers its own text.
    TEST_F(SaveWorkerTest, ASaveNeverClearsOrWritesThroughAStoreFolderThatBecameALink)
    {
        auto const elsewhere = home / "elsewhere";
        // The folder carries lineup 5's staging name, so a save that followed the link would clear
        // it.
        std::filesystem::create_directories(elsewhere / "5.partial");
        write_file_text(elsewhere / "5.partial" / "keep.txt", "mine");
        start();
        std::filesystem::rename(root, home / "moved");
        std::filesystem::create_directory_symlink(elsewhere, root);
        service.route("GET", "/api/lineups/5", json_reply(200, one_image_detail));
        service.route("GET", "/lineups/image/steps/5.png", image_reply(png), media);
        save(5);
        // The save answers staging_failed_text instead of staging through the link.
        EXPECT_EQ(events_after_jobs(1).back(), "failed 5 " + std::string(staging_failed_text));
        EXPECT_EQ(names_in(elsewhere), std::vector<std::string> { "5.partial" });
        EXPECT_EQ(names_in(elsewhere / "5.partial"), std::vector<std::string> { "keep.txt" });
        EXPECT_EQ(file_text(elsewhere / "5.partial" / "keep.txt"), "mine");
    }

    TEST_F(SaveWorkerTest, StoresAPreviewOnlyCopy)
    {
        start();
        service.route("GET", "/api/lineups/102", json_reply(200, public_lineup_fixture_text("detail-102.json")));
        // Detail 102 has no step images, so the preview is the single image counted as 1/1 and
        // stored as preview.img.
        service.route("GET", "/lineups/image/preview/102.webp", image_reply(webp, "image/webp"), media);
        save(102);
        EXPECT_EQ(
            events_after_jobs(1), (Events { "queued 102", "downloading 102 0/0", "downloading 102 1/1", "ready 102" }));
        auto const stored = entry(102);
        ASSERT_TRUE(stored);
        EXPECT_TRUE(stored->images.empty());
        EXPECT_EQ(stored->preview, (StoredImage { 0, webp.size(), "image/webp" }));
        std::vector<std::string> copy_files;
        for (auto const& item : std::filesystem::directory_iterator(copy_folder(root, 102)))
            copy_files.push_back(item.path().filename().string());
        std::ranges::sort(copy_files);
        EXPECT_EQ(copy_files, (std::vector<std::string> { "detail.json", "preview.img" }));
    }

    TEST_F(SaveWorkerTest, WorksTheQueueFrontFirstWithoutFurtherTriggers)
    {
        start();
        for (std::uint32_t const id : { 21, 22, 23 }) {
            // Every lineup reuses the one-image detail with its id changed, so all three fetch the
            // same step image.
            auto detail = records::parse_json_value(one_image_detail).value();
            detail["lineup"]["id"] = id;
            service.route("GET", "/api/lineups/" + std::to_string(id), json_reply(200, detail.dump()));
        }
        service.route("GET", "/lineups/image/steps/5.png", image_reply(png), media);
        // Three saves are queued back to back; the worker must take them in order with no further
        // call.
        for (std::uint32_t const id : { 21, 22, 23 })
            save(id);
        Events ends;
        // Only "ready" lines are kept, since "queued" and "downloading" lines interleave with
        // them.
        for (auto const& line : events_after_jobs(3)) {
            if (line.starts_with("ready"))
                ends.push_back(line);
        }
        EXPECT_EQ(ends, (Events { "ready 21", "ready 22", "ready 23" }));
    }

}
}
