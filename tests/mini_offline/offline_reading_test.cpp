/*
 * Tests reading a stored copy's files back: its step images, its preview and its detail JSON. An
 * image is returned only when it is a regular file whose size and detected type match what the
 * entry recorded. The detail must be an object naming its own lineup, within size and nesting
 * limits. Opening a detail also refreshes the entry's opened time, but only when the stored time
 * is more than a minute old. Before each test, ReadingTest stores lineup 7 with three image files
 * on disk.
 */
#include "mini_offline/offline_reading.h"
#include "mini_offline/store_fixture.h"
#include "records/record_io.h"

namespace kavrion::testing {
namespace {

    using namespace mini_offline;
    namespace fs = std::filesystem;

    // Eight signature bytes followed by filler, enough for content detection to report image/png.
    std::string const png = std::string("\x89PNG\r\n\x1a\n", 8) + "pixels";

    // Lineup 7 with a preview and step images 0 and 3, all of png's size.
    OfflineEntry image_entry(std::uint64_t opened_at = 1)
    {
        auto entry = stored_entry(7, Origin::Favorite, opened_at);
        entry.images = { { 0, png.size(), "image/png" }, { 3, png.size(), "image/png" } };
        entry.preview = StoredImage { 0, png.size(), "image/png" };
        return entry;
    }

    class ReadingTest : public StoreFixture {
    protected:
        std::shared_ptr<Offline> offline;
        fs::path folder = copy_folder(root, 7);

        void SetUp() override
        {
            auto const entry = image_entry();
            store({ entry });
            for (auto const* name : { "preview.img", "0.img", "3.img" })
                write_file_text(folder / name, png);
            offline = open();
        }

        // Returns the bytes on success or the error text on failure, so one string comparison
        // covers both outcomes. An empty index reads the preview.
        std::string read(std::optional<std::uint32_t> index, std::uint32_t lineup = 7)
        {
            auto const bytes = read_offline_image(*offline, lineup, index);
            return bytes ? *bytes : bytes.error().text();
        }
    };

    TEST_F(ReadingTest, AnImageIsReadWhenItsSizeAndTypeAgreeWithTheEntry)
    {
        struct Case {
            char const* name;
            std::function<void(fs::path const&)> damage; // to 3.img
            std::string read;
        };
        // Bytes of the same size but no known type, and a file one byte longer, both count as
        // image damage. A missing file has its own text. Anything that is not a regular file, even
        // a link to an intact image, reads as file damage.
        Case const cases[] = {
            { "intact", [](fs::path const&) {}, png },
            { "no known type", [](fs::path const& file) { write_file_text(file, std::string(png.size(), 'x')); },
                std::string(image_damaged_text) },
            { "another size", [](fs::path const& file) { write_file_text(file, png + "!"); },
                std::string(image_damaged_text) },
            { "missing", [](fs::path const& file) { fs::remove(file); }, std::string(file_missing_text) },
            { "a folder", [](fs::path const& file) { fs::remove(file), fs::create_directory(file); },
                std::string(file_damaged_text) },
            { "a link to an intact image",
                [this](fs::path const& file) { fs::remove(file), fs::create_symlink(folder / "0.img", file); },
                std::string(file_damaged_text) },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            auto const file = folder / "3.img";
            // Each case first rebuilds an intact 3.img, so damage from the previous case can't
            // carry over.
            fs::remove_all(file);
            write_file_text(file, png);
            c.damage(file);
            EXPECT_EQ(read(3), c.read);
        }
        EXPECT_EQ(read(std::nullopt), png);
        // Index 1 is not among the entry's images, and lineup 8 has no entry at all.
        EXPECT_EQ(read(1), image_not_stored_text);
        EXPECT_EQ(read(0, 8), not_stored_text);
    }

    TEST_F(ReadingTest, TheDetailMustNameItsLineupAndParseWithinTheNestingLimit)
    {
        struct Case {
            char const* name;
            std::string text;
            std::string outcome;
        };
        // The id must be the non-negative integer 7; an id given as text, a negative id, another
        // id or a non-object all read as a damaged copy. The outer object plus 199 arrays makes
        // 200 levels, which also reads as a damaged copy. A detail longer than detail_limit_bytes
        // fails as file damage instead.
        Case const cases[] = {
            { "its own id", R"({"title":"B site","id":7})", R"({"title":"B site","id":7})" },
            { "another id", R"({"id":8})", std::string(copy_damaged_text) },
            { "id as text", R"({"id":"7"})", std::string(copy_damaged_text) },
            { "negative id", R"({"id":-7})", std::string(copy_damaged_text) },
            { "not an object", "[7]", std::string(copy_damaged_text) },
            { "200 levels deep", R"({"id":7,"x":)" + std::string(199, '[') + std::string(199, ']') + "}",
                std::string(copy_damaged_text) },
            { "above 2 MiB", R"({"id":7,"x":")" + std::string(detail_limit_bytes, 'x') + "\"}",
                std::string(file_damaged_text) },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            write_file_text(folder / detail_file_name, c.text);
            auto const detail = open_offline_detail(*offline, 7);
            // A successful detail is written back compactly, which for the first case reproduces
            // the input with title before id.
            EXPECT_EQ(detail ? records::write_record_compact(detail->lineup) : detail.error().text(), c.outcome);
        }
    }

    TEST_F(ReadingTest, TheOpeningIsRecordedOnlyAfterAMinute)
    {
        write_file_text(folder / detail_file_name, R"({"id":7})");
        struct Case {
            char const* name;
            std::uint64_t opened_at;
            std::uint64_t recorded;
            int writes;
        };
        // Only an opened time more than 60,000 ms before now is replaced with now, at the cost of
        // one index write. A time exactly a minute ago, less than that, or in the future stays as
        // stored.
        Case const cases[] = {
            { "30 s ago", fixture_now_ms - 30'000, fixture_now_ms - 30'000, 0 },
            { "exactly a minute ago", fixture_now_ms - 60'000, fixture_now_ms - 60'000, 0 },
            { "a minute and a millisecond ago", fixture_now_ms - 60'001, fixture_now_ms, 1 },
            { "in the future", fixture_now_ms + 90'000, fixture_now_ms + 90'000, 0 },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            write_index({ image_entry(c.opened_at) });
            offline = open();
            // Forgetting the calls made while storing and opening means index_writes counts only
            // what opening the detail wrote.
            files->forget_calls();

            auto const detail = open_offline_detail(*offline, 7);

            ASSERT_TRUE(detail.ok()) << detail.error().text();
            EXPECT_EQ(detail->entry.opened_at, c.recorded);
            EXPECT_EQ(index_writes(), c.writes);
            EXPECT_EQ(indexed().front().opened_at, c.recorded);
        }
    }

    TEST(OfflineReading, WithoutAFolderNothingIsRead)
    {
        // A store without a folder refuses both kinds of read with the folder-unavailable text.
        auto const offline = open_offline_store({ std::nullopt, {} });
        EXPECT_EQ(read_offline_image(*offline, 7, std::nullopt).error().text(), folder_unavailable_text);
        EXPECT_EQ(open_offline_detail(*offline, 7).error().text(), folder_unavailable_text);
    }

}
}
