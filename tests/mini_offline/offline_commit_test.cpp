/*
 * Tests commit_offline_copy, which moves a prepared staging folder in as a lineup's stored copy,
 * updates the in-memory entries and the index, and returns the ids of card copies it evicted to
 * make room. Stored copies exist only as folders holding one marker file, so each test can see
 * which folder ended up where. The fixture's files object injects rename and write faults, and
 * pauses records every wait between retries. A failed commit must leave entries, index and folders
 * as they were. rename_with_retry is tested for giving up at once on a missing path.
 */
#include "mini_offline/folder_rename.h"
#include "mini_offline/offline_commit.h"
#include "mini_offline/store_fixture.h"
#include "mini_offline/store_limits.h"

#include <filesystem>

namespace kavrion::testing {
namespace {

    using namespace mini_offline;
    namespace fs = std::filesystem;
    using Entries = std::vector<OfflineEntry>;
    using Ids = std::vector<std::uint32_t>;

    constexpr std::uint64_t mib = 1'048'576;
    // The error on which a rename is waited out and retried, as the busy-folder test shows.
    auto const busy = std::make_error_code(std::errc::device_or_resource_busy);

    // Entries with made-up sizes: only the folders of the copies exist on disk, each with one marker
    // file that tells which copy it is.
    class CommitTest : public StoreFixture {
    protected:
        std::shared_ptr<Offline> offline;

        // Creates a marked folder for each entry and opens the store straight on those entries,
        // without reading an index from disk.
        void hold(Entries const& entries)
        {
            for (auto const& entry : entries)
                mark(copy_folder(root, entry.id), "stored");
            offline = std::make_shared<Offline>(root, entries, true, system());
        }

        void mark(fs::path const& folder, std::string_view what)
        {
            fs::create_directories(folder);
            write_file_text(folder / "marker", what);
        }

        std::string marker(std::uint32_t id) { return file_text(copy_folder(root, id) / "marker"); }

        // Each commit first writes a staging folder marked new, so afterwards marker(id) tells
        // whether the new copy or the stored one sits in the copy folder.
        Result<EvictedIds> commit(OfflineEntry const& entry, bool repair = false,
            std::optional<std::uint32_t> protected_lineup = std::nullopt)
        {
            mark(staging_folder(root, entry.id), "new");
            return commit_offline_copy(*offline, root, staging_folder(root, entry.id), entry, repair,
                offline->cancel.watch(), protected_lineup);
        }

        Ids ids() const
        {
            Ids found;
            for (auto const& entry : entries_of(*offline))
                found.push_back(entry.id);
            return found;
        }
    };

    // Card copies 1 to count, one byte each, with opened_at 100 + id, so copy 1 is the oldest
    // opened.
    Entries cards(std::uint32_t count)
    {
        Entries entries;
        for (std::uint32_t id = 1; id <= count; ++id)
            entries.push_back(stored_entry(id, Origin::Card, 100 + id, 1));
        return entries;
    }

    TEST_F(CommitTest, EvictsTheOldestOpenedCardCopiesAboveThirty)
    {
        // Copies 3 and 5 share the oldest opened_at, and the swap puts 5 ahead of 3 in the stored
        // order. The case expects 5 to go, so a tie evicts the copy that comes first in the list.
        auto tied = cards(30);
        tied[4].opened_at = tied[2].opened_at = 1; // copies 5 and 3, in that order
        std::swap(tied[2], tied[4]);
        struct Case {
            char const* name;
            Entries stored;
            std::optional<std::uint32_t> protected_lineup;
            Ids evicted;
        };
        // A new card copy 99 makes thirty-one cards when thirty are stored, so one goes: copy 1,
        // or copy 2 when 1 is protected as the card's lineup. With twenty-nine stored, none goes.
        Case const cases[] = {
            { "thirty stored", cards(30), std::nullopt, { 1 } },
            { "twenty-nine stored", cards(29), std::nullopt, {} },
            { "the oldest shown on the card", cards(30), 1, { 2 } },
            { "equal openedAt", tied, std::nullopt, { 5 } },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            fs::remove_all(root);
            hold(c.stored);
            auto const evicted = commit(stored_entry(99, Origin::Card, 1000, 1), false, c.protected_lineup);
            ASSERT_TRUE(evicted.ok()) << evicted.error().text();
            EXPECT_EQ(*evicted, c.evicted);
            // The committed copy is put first in the entries.
            EXPECT_EQ(ids().front(), 99u);
            EXPECT_EQ(ids().size(), c.stored.size() + 1 - c.evicted.size());
            for (auto const id : c.evicted)
                EXPECT_FALSE(fs::exists(copy_folder(root, id)));
            EXPECT_EQ(marker(99), "new");
            // After every commit, the index on disk matches the in-memory entries.
            EXPECT_EQ(indexed(), entries_of(*offline));
        }
    }

    TEST_F(CommitTest, EvictsCardCopiesOnlyWhenThatMakesTheCopyFit)
    {
        // 390 MiB of manual copy plus three 20 MiB cards is 450 MiB, and adding 100 MiB makes 550,
        // over the 512 MiB limit. Cards go oldest opened first, 11 then 12, until 510 fits, and
        // card 10 stays.
        auto const manual = [](std::uint64_t bytes) { return stored_entry(1, Origin::Manual, 0, bytes); };
        Entries const three_cards { manual(390 * mib), stored_entry(10, Origin::Card, 3, 20 * mib),
            stored_entry(11, Origin::Card, 1, 20 * mib), stored_entry(12, Origin::Card, 2, 20 * mib) };
        hold(three_cards);
        auto evicted = commit(stored_entry(99, Origin::Favorite, 0, 100 * mib));
        ASSERT_TRUE(evicted.ok()) << evicted.error().text();
        EXPECT_EQ(*evicted, (Ids { 11, 12 }));
        EXPECT_EQ(ids(), (Ids { 99, 1, 10 }));

        fs::remove_all(root);
        // Here 430 + 20 + 100 is 550, and even evicting card 10 leaves 530 over the limit. So
        // nothing is evicted, the commit is refused and the staging folder is removed.
        Entries const one_card { manual(430 * mib), stored_entry(10, Origin::Card, 3, 20 * mib) };
        hold(one_card);
        EXPECT_EQ(commit(stored_entry(99, Origin::Favorite, 0, 100 * mib)).error().text(), store_full_text);
        EXPECT_EQ(entries_of(*offline), one_card);
        EXPECT_EQ(marker(10), "stored");
        EXPECT_FALSE(fs::exists(staging_folder(root, 99)));

        fs::remove_all(root);
        // store_limit_bytes - 100 plus the new 100 bytes reaches the limit exactly, which still
        // fits.
        hold({ manual(records::offline::store_limit_bytes - 100) });
        EXPECT_EQ(*commit(stored_entry(99, Origin::Favorite, 0, 100)), Ids {}) << "exactly 512 MiB fits";
    }

    // pinned_copy_limit copies, alternating favourite and manual. One more favourite is refused, a
    // card copy is still accepted, and replacing stored copy 4 does not count as one more.
    TEST_F(CommitTest, RefusesAPinnedCopyBeyondSixHundredOthers)
    {
        Entries pinned;
        for (std::uint32_t id = 1; id <= pinned_copy_limit; ++id)
            pinned.push_back(stored_entry(id, id % 2 ? Origin::Favorite : Origin::Manual, 0, 1));
        offline = std::make_shared<Offline>(root, pinned, true, system());
        EXPECT_EQ(commit(stored_entry(700, Origin::Favorite, 0, 1)).error().text(),
            "离线点位已达 600 个上限，请先删除部分离线点位");
        EXPECT_TRUE(commit(stored_entry(701, Origin::Card, 0, 1)).ok());
        EXPECT_TRUE(commit(stored_entry(4, Origin::Favorite, 0, 1)).ok()) << "a stored pinned copy is replaced";
    }

    TEST_F(CommitTest, KeepsTheHigherOriginOfTheStoredCopy)
    {
        // A favourite replaced by a card save keeps the favourite origin but takes the new
        // opened_at of 5. The old-copy folder is gone afterwards.
        hold({ stored_entry(42, Origin::Favorite) });
        ASSERT_TRUE(commit(stored_entry(42, Origin::Card, 5)).ok());
        EXPECT_EQ(entries_of(*offline), Entries { stored_entry(42, Origin::Favorite, 5) });
        EXPECT_EQ(marker(42), "new");
        EXPECT_FALSE(fs::exists(old_copy_folder(root, 42)));
    }

    TEST_F(CommitTest, StoresNothingForTheRepairOfALineupNoLongerStored)
    {
        // A repair for 42, which is not stored, succeeds with nothing evicted and adds no entry.
        hold({ stored_entry(5) });
        auto const evicted = commit(stored_entry(42), true);
        ASSERT_TRUE(evicted.ok());
        EXPECT_TRUE(evicted->empty());
        EXPECT_EQ(ids(), Ids { 5 });
        EXPECT_EQ(names(), std::vector<std::string> { "5" }) << "staging deleted, no index written";
    }

    TEST_F(CommitTest, RefusesACancelledSaveAndKeepsThePreviousCopy)
    {
        hold({ stored_entry(42) });
        mark(staging_folder(root, 42), "new");
        // The watcher is taken before the raise, so the commit sees the cancel, refuses, and
        // leaves only folder 42 with its stored marker.
        auto const watcher = offline->cancel.watch();
        offline->cancel.raise();
        auto const committed = commit_offline_copy(
            *offline, root, staging_folder(root, 42), stored_entry(42, Origin::Manual), false, watcher, {});
        EXPECT_EQ(committed.error().text(), "离线保存已取消");
        EXPECT_EQ(names(), std::vector<std::string> { "42" });
        EXPECT_EQ(marker(42), "stored");

        // With the lists lock poisoned, the commit fails with the unavailable text and does not
        // remove the staging folder.
        poison(offline->lists);
        EXPECT_EQ(commit(stored_entry(42)).error().text(), "离线状态暂时不可用");
        EXPECT_TRUE(fs::exists(staging_folder(root, 42))) << "left for the next save or start-up";
    }

    TEST_F(CommitTest, WaitsOutABusyFolderAndDeletesALeftoverOldCopyFirst)
    {
        hold({ stored_entry(42) });
        // A leftover old copy is removed first. Then three busy renames are each waited out with a
        // 60 ms pause before one succeeds, leaving only folder 42 and the index.
        mark(old_copy_folder(root, 42), "left by a crash");
        files->plan({ .call = files::FileCall::Rename, .times = 3, .error = busy });
        ASSERT_TRUE(commit(stored_entry(42)).ok());
        EXPECT_EQ(pauses, std::vector<std::chrono::milliseconds>(3, std::chrono::milliseconds(60)));
        EXPECT_EQ(names(), (std::vector<std::string> { "42", "index.json" }));
        EXPECT_EQ(marker(42), "new");
    }

    TEST_F(CommitTest, PutsThePreviousCopyBackWhenTheNewOneCannotMoveIn)
    {
        struct Case {
            char const* name;
            int first_failing; // of the renames
            char const* text;
            std::size_t pauses;
        };
        // Six denied renames starting at rename nth make that rename give up after six tries and
        // five pauses. Rename 1 stands for the previous copy and rename 2 for the new one, and in
        // both cases folders and entries end as they were before the commit.
        auto const denied = std::make_error_code(std::errc::permission_denied);
        Case const cases[] = {
            { "previous copy stuck", 1, "无法替换旧的离线副本", 5 },
            { "new copy stuck", 2, "无法保存离线副本", 5 },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            fs::remove_all(root);
            pauses.clear();
            hold({ stored_entry(42), stored_entry(7) });
            files->clear_faults();
            files->plan({ .call = files::FileCall::Rename, .nth = c.first_failing, .times = 6, .error = denied });
            EXPECT_EQ(commit(stored_entry(42)).error().text(), c.text);
            EXPECT_EQ(pauses.size(), c.pauses);
            EXPECT_EQ(names(), (std::vector<std::string> { "42", "7" }));
            EXPECT_EQ(marker(42), "stored");
            EXPECT_EQ(ids(), (Ids { 42, 7 }));
        }
    }

    // The index still describes the store before the commit: so does what is on disk and in memory
    // afterwards, with the previous copy back, the planned eviction not made and the new copy gone.
    TEST_F(CommitTest, PutsTheStoreBackWhenItsIndexCannotBeWritten)
    {
        struct Case {
            char const* name;
            files::FileFault fault;
            char const* text;
        };
        auto const full = std::make_error_code(std::errc::no_space_on_device);
        // Each fault breaks a different step of writing the index: creating the new file, writing
        // it flushed, or renaming it over the index. Each step has its own text.
        Case const cases[] = {
            { "not created", { .call = files::FileCall::CreateNew }, "无法保存离线索引" },
            { "disk full", { .call = files::FileCall::WriteFlushed, .error = full }, "无法写入离线索引" },
            { "not moved over the index", { .call = files::FileCall::Rename, .path = index_path(root) },
                "无法更新离线索引" },
        };
        // Each fault is tried with 42 stored as a favourite and with 42 new. The thirty stored
        // cards make the commit plan to evict copy 1 as well.
        for (bool const replacing : { true, false }) {
            for (auto const& c : cases) {
                SCOPED_TRACE(std::string(c.name) + (replacing ? ", replacing a copy" : ", a new lineup"));
                fs::remove_all(root);
                auto stored = cards(30);
                if (replacing)
                    stored.push_back(stored_entry(42, Origin::Favorite));
                hold(stored);
                // Puts the pre-commit index on disk, so indexed() can prove it is unchanged after
                // the failure.
                write_index(stored);
                auto const before = names();
                files->clear_faults();
                files->plan(c.fault);
                EXPECT_EQ(commit(stored_entry(42, Origin::Card, 1000, 1)).error().text(), c.text);
                EXPECT_EQ(entries_of(*offline), stored);
                EXPECT_EQ(indexed(), stored);
                EXPECT_EQ(names(), before);
                EXPECT_EQ(marker(1), "stored") << "the planned eviction is not made";
                if (replacing) {
                    EXPECT_EQ(marker(42), "stored");
                }
            }
        }
    }

    // Both sources fail at once: one does not exist, and the other lies below a regular file.
    // Either gives no such file or not a directory, with a single rename call and no pause.
    TEST_F(CommitTest, RenameGivesUpAtOnceOnAMissingPath)
    {
        write_file_text(root / "file", "");
        for (auto const& from : { root / "missing", root / "file" / "below" }) {
            SCOPED_TRACE(from.string());
            files->forget_calls();
            auto const error = rename_with_retry(system(), from, root / "to");
            EXPECT_TRUE(error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
                << error.message();
            EXPECT_EQ(files->calls(files::FileCall::Rename), 1);
        }
        EXPECT_TRUE(pauses.empty());
    }

}
}
