/*
 * Tests how the offline store opens its folder and index and writes the index back. A usable index
 * is read. An oversized, malformed or non-regular one is renamed aside under a timestamped name,
 * and the store starts untrusted. A store folder that is a link, a file or another user's folder
 * is not used at all. Saving writes compact JSON, names the step that failed and leaves no
 * temporary file behind.
 */
#include "mini_offline/offline_repair.h"
#include "mini_offline/store_fixture.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace kavrion::testing {
namespace {

    using namespace mini_offline;
    namespace fs = std::filesystem;
    using Names = std::vector<std::string>;

    // Lists the entry names in a folder, sorted, so the comparisons don't depend on directory
    // order.
    Names names_in(fs::path const& folder)
    {
        Names found;
        for (auto const& item : fs::directory_iterator(folder))
            found.push_back(item.path().filename().string());
        std::ranges::sort(found);
        return found;
    }

    // The name an unusable index is renamed to: the index name followed by the fixture's fixed
    // clock in milliseconds.
    std::string const put_aside_name = "index.json.unread-" + std::to_string(fixture_now_ms);

    // Pads a valid empty index with trailing spaces to exactly size bytes, so the byte limit can
    // be probed with JSON that is otherwise readable.
    std::string padded_index(std::size_t size)
    {
        std::string text = R"({"entries":[],"schemaVersion":1})";
        text.resize(size, ' ');
        return text;
    }

    using LoadingTest = StoreFixture;

    TEST_F(LoadingTest, ReadsAUsableIndexAndPutsAnyOtherAside)
    {
        struct Case {
            char const* name;
            std::string index;
            bool readable;
        };
        // Only an object within the byte limit, whose schemaVersion is the integer 1 and whose
        // entries is an array, counts as readable, and extra keys are allowed. Every case has no
        // entries, so the store is empty either way, and only the folder listing shows whether the
        // index stayed or was put aside.
        Case const cases[] = {
            { "exactly 4 MiB", padded_index(index_limit_bytes), true },
            { "one byte more", padded_index(index_limit_bytes + 1), false },
            { "other keys", R"({"schemaVersion":1,"entries":[],"written":"today"})", true },
            { "schemaVersion 1.0", R"({"entries":[],"schemaVersion":1.0})", false },
            { "schemaVersion \"1\"", R"({"entries":[],"schemaVersion":"1"})", false },
            { "schemaVersion 2", R"({"entries":[],"schemaVersion":2})", false },
            { "no schemaVersion", R"({"entries":[]})", false },
            { "no entries", R"({"schemaVersion":1})", false },
            { "entries not an array", R"({"entries":{},"schemaVersion":1})", false },
            { "an array", R"([{"entries":[],"schemaVersion":1}])", false },
            { "not JSON", "{\"entries\":[", false },
            { "empty", "", false },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            fs::remove_all(root);
            fs::create_directories(root);
            write_file_text(index_path(root), c.index);
            auto const offline = open();
            EXPECT_EQ(offline->index_trusted, c.readable);
            EXPECT_TRUE(entries_of(*offline).empty());
            EXPECT_EQ(names(), std::vector<std::string> { c.readable ? "index.json" : put_aside_name });
        }
    }

    TEST_F(LoadingTest, PutsAsideAFolderALinkOrAPipeWhereTheIndexBelongs)
    {
        fs::create_directories(root / "elsewhere");
        write_file_text(root / "elsewhere" / "index.json", offline_index_text({}));
        // The unary plus turns each captureless lambda into a plain function pointer, so all three
        // share one type in the list.
        for (auto const make : { +[](fs::path const& at) { fs::create_directory(at); },
                 +[](fs::path const& at) { fs::create_symlink("elsewhere/index.json", at); },
                 +[](fs::path const& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); } }) {
            make(index_path(root));
            auto const offline = open();
            EXPECT_FALSE(offline->index_trusted);
            EXPECT_EQ(names(), (std::vector<std::string> { "elsewhere", put_aside_name }));
            // The put-aside name is fixed by the fixture clock, so it must be freed before the
            // next kind of bad index is put aside under the same name.
            fs::remove_all(root / put_aside_name);
        }
    }

    TEST_F(LoadingTest, KeepsTheGoodEntriesOfAReadableIndex)
    {
        // substr(12) drops the leading {"entries":[ of a one-entry index, so a bare {"id":1} entry
        // comes first. That broken entry is dropped, entry 17 is kept, and the index stays
        // trusted.
        write_file_text(index_path(root),
            R"({"schemaVersion":1,"entries":[{"id":1},)" + offline_index_text({ stored_entry(17) }).substr(12));
        auto const offline = open();
        EXPECT_TRUE(offline->index_trusted);
        EXPECT_EQ(entries_of(*offline), std::vector { stored_entry(17) });
    }

    TEST_F(LoadingTest, StartsEmptyAndUntrustedWithoutRenamingAnIndexItCannotLookAt)
    {
        store({ stored_entry(17) });
        // Every status check of the index path fails, so the store can't tell what lies there. It
        // must neither read nor rename the index, and reconciling afterwards must leave copy 17 in
        // place.
        files->plan({ .call = files::FileCall::Status, .path = index_path(root), .times = files::every_call });
        auto const offline = open();
        EXPECT_FALSE(offline->index_trusted);
        EXPECT_TRUE(entries_of(*offline).empty());

        reconcile_offline_folders(*offline);
        EXPECT_EQ(names(), (std::vector<std::string> { "17", "index.json" })) << "the copy and its index stay";
    }

    TEST_F(LoadingTest, HasNoFolderWithoutAnApplicationDataFolder)
    {
        // With no application data folder there is no root, yet index_trusted stays true.
        // Reconciling changes nothing, and saving fails with the folder-unavailable text.
        auto const offline = open_offline_store({ std::nullopt, system() });
        EXPECT_FALSE(offline->root);
        EXPECT_TRUE(offline->index_trusted);
        reconcile_offline_folders(*offline);
        EXPECT_EQ(save_offline_index(*offline, {}).error().text(), folder_unavailable_text);
    }

    // What another program keeps where the store's folder should be is never the store's: nothing
    // in it is read, swept or written, and the store says it has no folder.
    TEST_F(LoadingTest, UsesNoStoreFolderThatIsNotAFolderOfThisUser)
    {
        auto const elsewhere = home / "elsewhere";
        Names const theirs { "12345", "2023", "index.json", "notes.txt" };
        struct Case {
            char const* name;
            void (*make)(fs::path const& root, fs::path const& elsewhere);
        };
        Case const cases[] = {
            { "a link to a folder",
                [](fs::path const& at, fs::path const& to) { fs::create_directory_symlink(to, at); } },
            { "another user's folder",
                [](fs::path const& at, fs::path const&) {
                    fs::create_directory(at);
                    // Giving the folder to an effective user id 1000 above ours makes it another
                    // user's folder. The chown call needs the privilege to change ownership.
                    ASSERT_EQ(::chown(at.c_str(), ::geteuid() + 1000, ::getegid()), 0);
                } },
            { "a file", [](fs::path const& at, fs::path const&) { write_file_text(at, "not a folder"); } },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            fs::remove_all(root);
            fs::remove_all(elsewhere);
            fs::create_directories(elsewhere / "2023");
            write_file_text(elsewhere / "2023" / "pic.jpg", "picture");
            write_file_text(elsewhere / "12345", "numbers");
            write_file_text(elsewhere / "notes.txt", "notes");
            write_file_text(elsewhere / "index.json", offline_index_text({ stored_entry(12345) }));
            c.make(root, elsewhere);
            // symlink_status doesn't follow links, so only a real folder owned by someone else
            // gets its own copy of the foreign files. The link case already shows them through the
            // link, and the file case has no folder.
            if (fs::is_directory(fs::symlink_status(root)))
                fs::copy(elsewhere, root, fs::copy_options::recursive);

            auto const offline = open();
            EXPECT_FALSE(offline->root);
            EXPECT_TRUE(entries_of(*offline).empty());
            reconcile_offline_folders(*offline);
            EXPECT_EQ(save_offline_index(*offline, {}).error().text(), folder_unavailable_text);

            // Wherever a path is a folder, whether the link's target or the store path, it must
            // still hold exactly the foreign files with their contents.
            for (auto const& folder : { elsewhere, root }) {
                if (!fs::is_directory(folder))
                    continue;
                SCOPED_TRACE(folder.string());
                EXPECT_EQ(names_in(folder), theirs);
                EXPECT_EQ(file_text(folder / "2023" / "pic.jpg"), "picture");
                EXPECT_EQ(file_text(folder / "index.json"), offline_index_text({ stored_entry(12345) }));
            }
        }
    }

    TEST_F(LoadingTest, WritesTheIndexCompactWithKeysInByteOrder)
    {
        auto const offline = open();
        ASSERT_TRUE(save_offline_index(*offline, {}));
        // Keys come out in byte order, so entries precedes schemaVersion, and no whitespace is
        // added.
        EXPECT_EQ(file_text(index_path(root)), R"({"entries":[],"schemaVersion":1})");
        ASSERT_TRUE(save_offline_index(*offline, { stored_entry(17), stored_entry(4) }));
        auto const text = file_text(index_path(root));
        EXPECT_TRUE(text.starts_with(R"({"entries":[{"abilityId":"dark-cover",)")) << text;
        EXPECT_TRUE(text.ends_with(R"(}],"schemaVersion":1})")) << text;
        // Entries keep the order they were given in, 17 before 4; they are not sorted by id.
        EXPECT_EQ(indexed(), (std::vector { stored_entry(17), stored_entry(4) }));
    }

    TEST_F(LoadingTest, NamesEachStepOfAFailedIndexWrite)
    {
        struct Case {
            files::FileCall failing;
            char const* text;
        };
        Case const cases[] = {
            { files::FileCall::CreateNew, "无法保存离线索引" },
            { files::FileCall::WriteFlushed, "无法写入离线索引" },
            { files::FileCall::Rename, "无法更新离线索引" },
        };
        auto const offline = open();
        ASSERT_TRUE(save_offline_index(*offline, { stored_entry(17) }));
        for (auto const& c : cases) {
            SCOPED_TRACE(c.text);
            // Each case fails one step of the write. The earlier index holding entry 17 must
            // survive untouched.
            files->plan({ .call = c.failing });
            EXPECT_EQ(save_offline_index(*offline, {}).error().text(), c.text);
            EXPECT_EQ(indexed(), std::vector { stored_entry(17) });
            EXPECT_EQ(names(), Names { "index.json" }) << "no temporary is left";
        }
        write_file_text(home / "file", "");
        // When the parent of the store path is a plain file, the store folder can't be created,
        // and that step has its own message.
        EXPECT_EQ(write_offline_index(*files, home / "file" / "store", {}).error().text(), "无法创建离线目录");
    }

}
}
