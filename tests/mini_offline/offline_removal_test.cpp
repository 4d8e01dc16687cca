/*
 * Tests removing stored copies and queued requests, both through the app-facing blocking calls and
 * through the plain removal function. Each test stores entries and starts the app fixture with an
 * optional queue. It then checks the emitted events, the queue, the folder listing, the written
 * index, and whether the running download's cancel watch completed. A removal cancels the download
 * only when its lineup is among those removed, and it never follows links out of a copy's folder.
 * An operation that can't reach the store's lists emits nothing.
 */
#include "mini_offline/copy_check.h"
#include "mini_offline/offline_app.h"
#include "mini_offline/offline_bodies.h"
#include "mini_offline/offline_reconcile.h"
#include "mini_offline/offline_removal.h"

namespace kavrion::testing {
namespace {

    using namespace mini_offline;
    using records::offline::Published;
    using Entries = std::vector<OfflineEntry>;
    using Queue = std::vector<SaveRequest>;
    using Texts = std::vector<std::string>;
    using Ids = std::vector<std::uint32_t>;

    class RemovalTest : public OfflineAppFixture {
    protected:
        // Ids of the stored entries, in the store's own order.
        Ids stored_ids()
        {
            Ids ids;
            for (auto const& entry : entries_of(*offline))
                ids.push_back(entry.id);
            return ids;
        }
    };

    TEST_F(RemovalTest, RemovingALineupNeverStoredStillReportsItRemoved)
    {
        store({ stored_entry(3) });
        start();

        // An id with no copy still reports removed 9, but the index is not rewritten.
        ASSERT_TRUE(offline_remove_blocking(app(), *offline, 9).ok());

        EXPECT_EQ(events(), Texts { "removed 9" });
        EXPECT_EQ(index_writes(), 0);
        EXPECT_EQ(stored_ids(), Ids { 3 });
    }

    // The worker has taken the request but not yet reported progress.
    TEST_F(RemovalTest, RemovingTheLineupTheWorkerHasTakenCancelsItsDownload)
    {
        store({ stored_entry(3), stored_entry(4) });
        // The current request is set to 3 with no progress reported yet, so the cancel must follow
        // from the current request alone.
        start({ { 4, Origin::Card, false }, { 5, Origin::Card, false } });
        (*offline->lists.lock())->current = SaveRequest { 3, Origin::Card, true };
        auto const download = offline->cancel.watch();

        auto const removal = remove_offline_entries(*offline, { 3, 4 });

        ASSERT_TRUE(removal.ok());
        // The first list holds both removed ids. The second holds 4, matching the one queued
        // request that was dropped while 5 stays queued. Both removals share a single index write.
        EXPECT_EQ(*removal, (Removal { { 3, 4 }, { 4 } }));
        EXPECT_TRUE(download.completed());
        EXPECT_EQ(queue(), (Queue { { 5, Origin::Card, false } }));
        EXPECT_EQ(names(), Texts { "index.json" });
        EXPECT_EQ(indexed(), Entries {});
        EXPECT_EQ(index_writes(), 1);
    }

    // A copy's folder that is a link, and one holding a link, go without what the links name.
    TEST_F(RemovalTest, RemovingACopyNeverReachesWhatALinkNames)
    {
        auto const outside = home / "outside";
        write_copy_files(outside / "3", stored_entry(3));
        store({ stored_entry(3), stored_entry(4) });
        std::filesystem::remove_all(copy_folder(root, 3));
        std::filesystem::create_directory_symlink(outside / "3", copy_folder(root, 3));
        // Copy 3's folder is itself a link to outside, and copy 4 gains a link named more that
        // points to the same place. Removal must delete both links without touching outside.
        std::filesystem::create_directory_symlink(outside, copy_folder(root, 4) / "more");
        start();

        ASSERT_TRUE(remove_offline_entries(*offline, { 3, 4 }).ok());
        EXPECT_EQ(names(), Texts { "index.json" });
        EXPECT_EQ(indexed(), Entries {});
        EXPECT_TRUE(offline_copy_intact(*files, outside, stored_entry(3)));
    }

    TEST_F(RemovalTest, RemovingAnotherLineupLeavesTheDownloadRunning)
    {
        store({ stored_entry(3) });
        start();
        (*offline->lists.lock())->current = SaveRequest { 8, Origin::Card, false };
        (*offline->lists.lock())->active = records::offline::ActiveDownload { 8, 0, 2 };
        // Lineup 8 is downloading with progress, and 3 is a different lineup, so the watch must
        // stay uncompleted.
        auto const download = offline->cancel.watch();

        ASSERT_TRUE(remove_offline_entries(*offline, { 3 }).ok());

        EXPECT_FALSE(download.completed());
    }

    TEST_F(RemovalTest, UnfavouritingKeepsTheCardsCopyOrRemovesIt)
    {
        struct Case {
            char const* name;
            std::optional<std::uint32_t> card_lineup;
            Entries stored;
            Queue before;
            Texts events;
            std::optional<Origin> origin_after; // of lineup 7
            Queue after;
        };
        auto const favourite = stored_entry(7, Origin::Favorite);
        // When the card shows the favourite, the copy is kept and relabelled as a card copy;
        // otherwise it is removed. A lineup that is only waiting loses its favourite request but
        // keeps the card's. A manual copy is left alone, with no event.
        Case const cases[] = {
            { "the card shows it", 7, { favourite }, {}, { "ready 7" }, Origin::Card, {} },
            { "the card shows another", 8, { favourite }, {}, { "removed 7" }, std::nullopt, {} },
            { "no card", std::nullopt, { favourite }, {}, { "removed 7" }, std::nullopt, {} },
            { "only waiting", 7, {}, { { 7, Origin::Card, false }, { 7, Origin::Favorite, false } }, { "cancelled 7" },
                std::nullopt, { { 7, Origin::Card, false } } },
            { "a manual copy", std::nullopt, { stored_entry(7, Origin::Manual) }, {}, {}, Origin::Manual, {} },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            // Each case starts from an empty store folder so copies from the previous case don't
            // linger.
            std::filesystem::remove_all(root);
            std::filesystem::create_directories(root);
            store(c.stored);
            card_lineup = c.card_lineup;
            start(c.before);

            ASSERT_TRUE(offline_unfavorite_blocking(app(), *offline, 7).ok());

            auto const entry = find_offline_entry(*offline, 7);
            EXPECT_EQ(entry ? std::optional(entry->origin) : std::nullopt, c.origin_after);
            EXPECT_EQ(events(), c.events);
            EXPECT_EQ(queue(), c.after);
            // A copy folder exists exactly when an entry remains.
            EXPECT_EQ(std::filesystem::exists(copy_folder(root, 7)), c.origin_after.has_value());
            if (c.events == Texts { "ready 7" }) {
                // The ready event's payload must carry the new card origin, not the favourite one.
                auto const payload = records::parse_json_value(program->runtime().emitted().front().payload).value();
                EXPECT_EQ(payload["entry"]["origin"], "card");
            }
        }
    }

    TEST_F(RemovalTest, ClearingCancelsTheWaitingThenRemovesTheStoredThenResets)
    {
        store({ stored_entry(3), stored_entry(4, Origin::Manual), stored_entry(5, Origin::Favorite) });
        // Lineup 4 is both stored and queued, so it is reported once, as removed, rather than as
        // cancelled. Cancellations come first, then removals in stored order, then the reset.
        start({ { 8, Origin::Card, false }, { 4, Origin::Manual, true }, { 9, Origin::Favorite, false } });
        (*offline->lists.lock())->current = SaveRequest { 6, Origin::Card, false };
        // The current download of 6 has no stored copy, yet clearing still cancels it.
        auto const download = offline->cancel.watch();

        ASSERT_TRUE(offline_clear_blocking(app(), *offline).ok());

        EXPECT_EQ(events(), (Texts { "cancelled 8", "cancelled 9", "removed 3", "removed 4", "removed 5", "reset 0" }));
        EXPECT_TRUE(download.completed());
        EXPECT_EQ(queue(), Queue {});
        EXPECT_EQ(names(), Texts { "index.json" });
        EXPECT_EQ(indexed(), Entries {});
    }

    TEST_F(RemovalTest, CancellingNeedsNoFolder)
    {
        for (bool const with_folder : { true, false }) {
            SCOPED_TRACE(with_folder ? "with a folder" : "without a folder");
            // Each pass starts the fixture with or without a folder. The status's available flag
            // follows that choice, and the cancel and reset happen either way.
            start({}, with_folder);
            auto const download = offline->cancel.watch();

            auto const status = offline_cancel_blocking(app(), *offline);

            ASSERT_TRUE(status.ok()) << status.error().text();
            EXPECT_EQ(status->available, with_folder);
            EXPECT_EQ(events(), Texts { "reset 0" });
            EXPECT_TRUE(download.completed());
        }
    }

    TEST_F(RemovalTest, ReconcilingRemovesWithdrawnAndOutdatedCardCopiesAndQueuesOutdatedPinnedOnes)
    {
        auto const dated = [](OfflineEntry entry, std::string date) {
            entry.updated_at_iso = std::move(date);
            return entry;
        };
        store({ dated(stored_entry(1, Origin::Favorite), "a"), dated(stored_entry(2), "a"),
            dated(stored_entry(3, Origin::Manual), "a"), dated(stored_entry(4, Origin::Favorite), "a"),
            dated(stored_entry(5), "a") });
        start();
        // Traced against the stored entries, all dated a: 1 is not published, so it goes. Card
        // copy 2 is outdated, so it goes. Manual copy 3 is outdated, so it is queued again.
        // Favourite 4 is listed with an empty date and is kept. Card 5 is kept because one of its
        // two listings still says a.
        std::vector<Published> const published { { 2, "b" }, { 3, "b" }, { 4, "" }, { 5, "b" }, { 5, "a" } };

        EXPECT_EQ(plan_offline_reconcile(entries_of(*offline), published),
            (ReconcilePlan { { 1, 2 }, { { 3, Origin::Manual, true } } }));
        ASSERT_TRUE(offline_reconcile_blocking(app(), *offline, published).ok());

        EXPECT_EQ(events(), (Texts { "removed 1", "removed 2", "reset 0", "queued 3" }));
        EXPECT_EQ(stored_ids(), (Ids { 3, 4, 5 }));
        EXPECT_EQ(queue(), (Queue { { 3, Origin::Manual, true } }));

        // An empty published list removes nothing and sends no new event, so the count stays at
        // the four events above.
        ASSERT_TRUE(offline_reconcile_blocking(app(), *offline, {}).ok());
        EXPECT_EQ(events().size(), 4u);
        EXPECT_EQ(stored_ids(), (Ids { 3, 4, 5 }));
    }

    TEST_F(RemovalTest, AFailedOperationSendsNothing)
    {
        store({ stored_entry(3, Origin::Favorite) });
        start({ { 8, Origin::Card, false } });
        // With the lists poisoned, every operation fails with the state-unavailable text before it
        // sends any event.
        poison(offline->lists);

        EXPECT_EQ(offline_remove_blocking(app(), *offline, 3).error().text(), state_unavailable_text);
        EXPECT_EQ(offline_unfavorite_blocking(app(), *offline, 3).error().text(), state_unavailable_text);
        EXPECT_EQ(offline_clear_blocking(app(), *offline).error().text(), state_unavailable_text);
        EXPECT_EQ(offline_cancel_blocking(app(), *offline).error().text(), state_unavailable_text);
        EXPECT_EQ(offline_reconcile_blocking(app(), *offline, { { 9, "" } }).error().text(), state_unavailable_text);
        EXPECT_EQ(events(), Texts {});
    }

}
}
