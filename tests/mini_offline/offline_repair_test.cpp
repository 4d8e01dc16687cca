/*
 * Exercises the start-up repair of the offline store and the copy check against real folders under
 * a temporary root. Each test lays out copy folders, their ".old" and ".partial" siblings,
 * temporary indexes and links with the fixture's helpers, then opens the store and runs
 * reconcile_offline_folders once. It then compares the folder listing, the entries held in memory
 * and the index on disk. The store must be opened before the repair, which works on the opened
 * store's lists. A poisoned lock stops the repair altogether, an untrusted index stops it sweeping
 * copy folders, and a store folder replaced by a link stops it listing anything.
 */
#include "mini_offline/copy_check.h"
#include "mini_offline/offline_repair.h"
#include "mini_offline/store_fixture.h"
#include "support/folder_entries.h"

#include <filesystem>

namespace kavrion::testing {
namespace {

    using namespace mini_offline;
    namespace fs = std::filesystem;
    using Names = std::vector<std::string>;

    using RepairTest = StoreFixture;

    // What a write of an earlier version, stopped long ago, left beside the index.
    void leave_earlier_temporary(fs::path const& root)
    {
        // A single brace is not a whole index, as a write stopped part way would leave it.
        write_file_text(root / "index.json.tmp", "{");
        // Two minutes back puts the file past the window in which a temporary index may still be a
        // live writer's, so the repair counts it as stopped; if ageing fails, the fatal failure is
        // recorded and the helper returns early.
        ASSERT_TRUE(make_older(root / "index.json.tmp", std::chrono::minutes(2)));
    }

    // With no index file the store still opens trusted, so copy folders, whole or partial, are
    // swept as unknown, while a name that is not the store's survives.
    TEST_F(RepairTest, SweepsTheCopyFoldersOfAStoreWithoutIndex)
    {
        for (char const* folder : { "17", "17.partial" })
            write_copy_files(root / folder, stored_entry(17));
        write_file_text(root / "notes.txt", "mine");
        auto const offline = open();
        EXPECT_TRUE(offline->index_trusted);
        reconcile_offline_folders(*offline);
        EXPECT_EQ(names(), Names { "notes.txt" });
        // Nothing was dropped from an empty entry list, so no index file is created.
        EXPECT_FALSE(fs::exists(index_path(root))) << "nothing dropped, nothing written";
    }

    TEST_F(RepairTest, DeletesWhatLooksLikeTheStoresOwnAndKeepsEverythingElse)
    {
        // Directory names read as a lineup id, bare or followed by ".", ".old" or ".partial";
        // "4294967295" is the largest 32-bit value and "042" has a leading zero, yet both count as
        // the store's.
        Names const swept { "42", "42.", "42.old", "42.partial", "4294967295", "042" };
        // Near misses kept: a suffix after ".old", trailing letters, stems that are not numbers,
        // an eleven-digit id beyond 32 bits and an unread index.
        Names const kept { "42.old.x", "042x", "abc.old", "12345678901", "index.json.unread-5", "x.partial" };
        for (auto const& name : swept)
            fs::create_directory(root / name);
        for (auto const& name : kept)
            write_file_text(root / name, "other");
        store({ stored_entry(7) });
        // The aged temporary is swept as well, which is why it is missing from the expected
        // listing.
        leave_earlier_temporary(root);
        auto const offline = open();
        reconcile_offline_folders(*offline);
        Names expected = kept;
        // Only indexed copy 7 and the index join the kept names, and the list is sorted to match
        // the listing's order.
        expected.insert(expected.end(), { "7", "index.json" });
        std::ranges::sort(expected);
        EXPECT_EQ(names(), expected);
    }

    // A ".partial" folder of the active download belongs to a running job and stays; with an
    // unreadable index no copy folder is swept, only the aged temporary.
    TEST_F(RepairTest, SparesTheRunningDownloadAndSweepsNothingForAnUntrustedIndex)
    {
        for (char const* folder : { "55.partial", "56.partial" })
            fs::create_directory(root / folder);
        leave_earlier_temporary(root);
        auto offline = open();
        (*offline->lists.lock())->active = records::offline::ActiveDownload { 55, 1, 3 };
        // The active record names lineup 55, so 55.partial is spared while 56.partial and the
        // temporary go.
        reconcile_offline_folders(*offline);
        EXPECT_EQ(names(), Names { "55.partial" });

        fs::create_directory(root / "56.partial");
        leave_earlier_temporary(root);
        // Text that is not an index makes the reopened store untrusted; the expected listing shows
        // the file kept under an "unread-" name.
        write_file_text(index_path(root), "not an index");
        // This store has no active download set, so 55.partial surviving rests on the untrusted
        // index alone.
        offline = open();
        reconcile_offline_folders(*offline);
        EXPECT_EQ(names(), (Names { "55.partial", "56.partial", "index.json.unread-1700000000123" }))
            << "a leftover temporary index goes even then";
    }

    // A link named like a copy folder is deleted as a link; the folder it points to, outside the
    // store, keeps its file.
    TEST_F(RepairTest, RemovesALinkAsALinkAndLeavesItsTarget)
    {
        fs::create_directories(home / "outside");
        write_file_text(home / "outside" / "keep.txt", "mine");
        fs::create_directory_symlink(home / "outside", root / "42");
        auto const offline = open();
        reconcile_offline_folders(*offline);
        EXPECT_TRUE(names().empty());
        EXPECT_EQ(file_text(home / "outside" / "keep.txt"), "mine");
    }

    // A temporary index of this minute may be another client's write in progress; an older one, the
    // "index.json.tmp" of earlier versions too, is a stopped write's and goes, a link as a link.
    TEST_F(RepairTest, DeletesOnlyTheTemporaryIndexesNoWriterHolds)
    {
        write_file_text(home / "elsewhere", "mine");
        // Names in the writer pattern: process id, then a fixed run of hex digits whose last
        // character keeps the names apart.
        auto const temporary = [](pid_t process, char last) {
            return "index.json." + std::to_string(process) + "-0123456789abcde" + last + ".tmp";
        };
        // Age decides, not the process: a fresh temporary of gone_process is kept just like this
        // process's own.
        Names const fresh { temporary(::getpid(), '0'), temporary(gone_process, '1') };
        Names const old { temporary(gone_process, '2'), "index.json.tmp" };
        for (auto const& name : fresh)
            write_file_text(root / name, "{");
        write_file_text(root / old[0], "{");
        // The older name is a link to the user's file, so removing it must take the link only, as
        // the last expectation checks.
        fs::create_symlink(home / "elsewhere", root / old[1]);
        for (auto const& name : old)
            ASSERT_TRUE(make_older(root / name, std::chrono::minutes(2)));
        store({ stored_entry(7) });
        auto const offline = open();
        reconcile_offline_folders(*offline);
        Names expected = fresh;
        expected.insert(expected.end(), { "7", "index.json" });
        std::ranges::sort(expected);
        EXPECT_EQ(names(), expected);
        EXPECT_EQ(file_text(home / "elsewhere"), "mine");
    }

    // The store's folder made a link to a folder of the user's after the store was opened: the repair
    // lists nothing there and removes nothing through it.
    TEST_F(RepairTest, SweepsNothingThroughAStoreFolderThatBecameALink)
    {
        auto const elsewhere = home / "elsewhere";
        for (char const* folder : { "17", "17.old", "18", "18.partial" })
            write_copy_files(elsewhere / folder, stored_entry(17));
        write_file_text(elsewhere / "index.json.tmp", "{");
        store({ stored_entry(17) });
        auto const offline = open();
        // The root is swapped for a link after open(), so the store keeps its path while the
        // folder behind it is now the user's.
        fs::rename(root, home / "moved");
        fs::create_directory_symlink(elsewhere, root);

        reconcile_offline_folders(*offline);
        EXPECT_EQ(names_in(elsewhere), (Names { "17", "17.old", "18", "18.partial", "index.json.tmp" }));
        // Not even one tree removal is attempted, counted on the fixture's file layer.
        EXPECT_EQ(files->calls(files::FileCall::RemoveTree), 0);
    }

    TEST_F(RepairTest, DropsACopyThatIsNotWhole)
    {
        // Image 3 is declared as 4 bytes with bytes set to 12, but only 3 bytes are written for it
        // below, so the copy fails its size check.
        auto broken = stored_entry(17);
        broken.images.push_back({ 3, 4, "image/gif" });
        broken.bytes = 12;
        store({ stored_entry(5), broken, stored_entry(9) });
        write_file_text(root / "17" / "3.img", "abc");
        auto const offline = open();
        reconcile_offline_folders(*offline);
        EXPECT_EQ(entries_of(*offline), (std::vector { stored_entry(5), stored_entry(9) }));
        // The dropped copy leaves the index too, rewritten to match memory, and its folder is gone
        // from the listing.
        EXPECT_EQ(indexed(), entries_of(*offline));
        EXPECT_EQ(names(), (Names { "5", "9", "index.json" }));
    }

    TEST_F(RepairTest, LeavesAWholeStoreAndItsIndexAsTheyAre)
    {
        auto entry = stored_entry(5);
        entry.detail_bytes = 0; // not recorded: any detail size passes
        store({ entry });
        write_file_text(root / "5" / "detail.json", "a longer detail");
        // Replaces the first 12 characters, the entries array's opening, with the same opening
        // plus an element holding only id 0, so the file differs from what the store writes yet
        // opens to the one real entry.
        write_file_text(index_path(root), R"({"entries":[{"id":0},)" + offline_index_text({ entry }).substr(12));
        // Kept to show that the repair leaves the file byte for byte.
        auto const before = file_text(index_path(root));
        auto const offline = open();
        reconcile_offline_folders(*offline);
        EXPECT_EQ(entries_of(*offline), std::vector { entry });
        EXPECT_EQ(file_text(index_path(root)), before) << "not rewritten at start-up";
    }

    // Copy 17 was moved aside with an empty ".partial" beside it, so 17.old returns to 17; copy 18
    // is already in place and its leftover 18.old is removed.
    TEST_F(RepairTest, PutsBackThePreviousCopyOfAnInterruptedCommit)
    {
        store({ stored_entry(17), stored_entry(18) });
        fs::rename(root / "17", root / "17.old"); // stopped before the new copy came in
        fs::create_directory(root / "17.partial");
        write_copy_files(root / "18.old", stored_entry(18)); // stopped after the commit ended
        auto const offline = open();
        reconcile_offline_folders(*offline);
        EXPECT_EQ(entries_of(*offline), (std::vector { stored_entry(17), stored_entry(18) }));
        EXPECT_EQ(names(), (Names { "17", "18", "index.json" }));
    }

    // The new 17 records 9 detail bytes where the index has stored_entry(17)'s, so the index wins
    // and 17.old replaces it.
    TEST_F(RepairTest, PrefersTheWholePreviousCopyToANewOneTheIndexDoesNotDescribe)
    {
        store({ stored_entry(17) });
        fs::rename(root / "17", root / "17.old");
        auto newer = stored_entry(17);
        newer.detail_bytes = 9;
        write_copy_files(root / "17", newer); // moved in, index not yet written
        auto const offline = open();
        reconcile_offline_folders(*offline);
        EXPECT_EQ(entries_of(*offline), std::vector { stored_entry(17) });
        EXPECT_EQ(names(), (Names { "17", "index.json" }));
        // Five bytes is stored_entry(17)'s detail size, showing that the previous copy came back
        // rather than the newer one.
        EXPECT_EQ(file_text(root / "17" / "detail.json").size(), 5u);
    }

    // With the lists' lock poisoned, nothing is touched: the copy missing 0.img, the unknown
    // folder 99 and the index all stay.
    TEST_F(RepairTest, DoesNothingThroughAPoisonedLock)
    {
        store({ stored_entry(17) });
        fs::remove(root / "17" / "0.img");
        fs::create_directory(root / "99");
        auto const offline = open();
        poison(offline->lists);
        reconcile_offline_folders(*offline);
        EXPECT_EQ(names(), (Names { "17", "99", "index.json" }));
        EXPECT_EQ(indexed(), std::vector { stored_entry(17) });
    }

    // Each case rebuilds a whole copy of entry 17, spoils one thing, and expects
    // offline_copy_intact to accept only the untouched copy.
    TEST_F(RepairTest, CopyCheckRefusesLinksAndFoldersWhereFilesBelong)
    {
        auto const entry = stored_entry(17);
        struct Case {
            char const* name;
            void (*spoil)(fs::path const& copy);
        };
        Case const cases[] = {
            { "whole", [](fs::path const&) {} },
            { "detail is a folder",
                [](fs::path const& copy) {
                    fs::remove(copy / "detail.json");
                    fs::create_directory(copy / "detail.json");
                } },
            { "image is a link",
                [](fs::path const& copy) {
                    fs::rename(copy / "0.img", copy / "real.img");
                    fs::create_symlink("real.img", copy / "0.img");
                } },
            { "detail of another size", [](fs::path const& copy) { write_file_text(copy / "detail.json", "12"); } },
            { "image missing", [](fs::path const& copy) { fs::remove(copy / "0.img"); } },
            { "copy folder is a link",
                [](fs::path const& copy) {
                    fs::rename(copy, copy.string() + "-real");
                    // The link target is relative, so it resolves from the link's own folder to
                    // the renamed "17-real".
                    fs::create_directory_symlink(copy.filename().string() + "-real", copy);
                } },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            // Clearing the whole root keeps one case's spoil, such as a "-real" folder, from
            // reaching the next case.
            fs::remove_all(root);
            write_copy_files(root / "17", entry);
            c.spoil(root / "17");
            EXPECT_EQ(offline_copy_intact(*files, root, entry), std::string_view(c.name) == "whole");
        }
        fs::remove_all(root);
        write_copy_files(root / "17", entry);
        auto with_preview = entry;
        // A declared two-byte PNG preview makes preview.img required; the check fails until a
        // two-byte file is written.
        with_preview.preview = StoredImage { 0, 2, "image/png" };
        EXPECT_FALSE(offline_copy_intact(*files, root, with_preview));
        write_file_text(root / "17" / "preview.img", "pp");
        EXPECT_TRUE(offline_copy_intact(*files, root, with_preview));
    }

}
}
