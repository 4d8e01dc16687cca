/*
 * Checks where a save request lands in the offline queue and what refuses it, then the status
 * snapshot, the counted staged write and image-type sniffing. Each queue case writes copies to
 * disk and an index that may list copies with no files. It then starts the fixture's application
 * with a waiting queue and calls enqueue_offline_save once. The outcome text, the queue, the panel
 * events, the index writes, the wake signal and lineup 7's origin are then compared. The cases
 * rank origins card, then favourite, then manual: a request merges with a queued or stored copy of
 * the same lineup and never lowers its origin.
 */
#include "mini_offline/image_types.h"
#include "mini_offline/offline_app.h"
#include "mini_offline/save_queue.h"
#include "mini_offline/staged_files.h"
#include "mini_offline/store_limits.h"
#include "native_transport/poisoned_lock.h"

namespace kavrion::testing {
namespace {

    using namespace mini_offline;
    using Entries = std::vector<OfflineEntry>;
    using Queue = std::vector<SaveRequest>;
    using Texts = std::vector<std::string>;

    // Ids from first up to first+count-1, all of one origin and none a repair.
    Queue waiting(std::uint32_t first, std::uint32_t count, Origin origin)
    {
        Queue queue;
        for (std::uint32_t id = first; id < first + count; ++id)
            queue.push_back({ id, origin, false });
        return queue;
    }

    Queue joined(Queue front, Queue const& back)
    {
        front.insert(front.end(), back.begin(), back.end());
        return front;
    }

    // Replaces the request at one position to put a repair or another origin into a queue.
    Queue with(Queue queue, std::size_t position, SaveRequest request)
    {
        queue[position] = request;
        return queue;
    }

    // Favourite copies from id 1001 up, clear of lineup 7, each of the given byte size; the
    // default of 8 keeps them far from the 512 MiB limit.
    Entries pinned(std::uint32_t count, std::uint64_t bytes = 8)
    {
        Entries entries;
        for (std::uint32_t id = 1001; id < 1001 + count; ++id)
            entries.push_back(stored_entry(id, Origin::Favorite, 1, bytes));
        return entries;
    }

    class SaveQueueTest : public OfflineAppFixture { };

    // Lineup 7 is the one asked for throughout.
    TEST_F(SaveQueueTest, PlacesMergesOrRefusesARequest)
    {
        struct Case {
            std::string name;
            Entries stored; // with their files
            Entries indexed; // in the index only
            Queue before;
            SaveRequest request;
            Queue after;
            Texts events;
            std::string text; // empty: accepted
            std::optional<Origin> origin_after = std::nullopt; // of lineup 7's entry
            int writes = 0;
        };
        // Card requests 1 to 8, with lineup 6 at position 5 marked as a repair.
        auto const eight_cards = with(waiting(1, 8, Origin::Card), 5, { 6, Origin::Card, true });
        auto const eight_favourites = waiting(1, 8, Origin::Favorite);
        // A favourite request merges in place while a card request pulls the lineup to the front,
        // keeping the higher origin; a card request for a broken favourite instead joins at the
        // back as a favourite repair. A card request still enters with 1000 waiting, but a
        // favourite is refused once 1001 wait. 600 other pinned copies refuse and 599 pass;
        // 536,870,912 bytes, exactly 512 MiB, refuse where one byte less is queued.
        Case const cases[] = {
            { "a favourite merges with a card request at position 5 and stays there", {}, {}, eight_cards,
                { 6, Origin::Favorite, false }, with(eight_cards, 5, { 6, Origin::Favorite, true }), { "queued 6" },
                "" },
            { "a card request takes a waiting favourite to the front", {}, {}, eight_favourites,
                { 6, Origin::Card, false },
                joined({ { 6, Origin::Favorite, false } },
                    joined(waiting(1, 5, Origin::Favorite), waiting(7, 2, Origin::Favorite))),
                { "queued 6" }, "" },
            { "a card request goes to the front of 1000 waiting", {}, {}, waiting(101, 1000, Origin::Favorite),
                { 7, Origin::Card, false },
                joined({ { 7, Origin::Card, false } }, waiting(101, 1000, Origin::Favorite)), { "queued 7" }, "" },
            { "a favourite is refused while 1001 wait", {}, {},
                joined({ { 7, Origin::Card, false } }, waiting(101, 1000, Origin::Favorite)),
                { 8, Origin::Favorite, false },
                joined({ { 7, Origin::Card, false } }, waiting(101, 1000, Origin::Favorite)), {},
                std::string(queue_full_text) },
            { "manual over an intact favourite raises it", { stored_entry(7, Origin::Favorite) }, {}, {},
                { 7, Origin::Manual, false }, {}, { "ready 7" }, "", Origin::Manual, 1 },
            { "favourite over an intact manual changes nothing", { stored_entry(7, Origin::Manual) }, {}, {},
                { 7, Origin::Favorite, false }, {}, { "ready 7" }, "", Origin::Manual, 0 },
            { "repair of an intact copy is queued as at least its origin", { stored_entry(7, Origin::Favorite) }, {},
                {}, { 7, Origin::Card, true }, { { 7, Origin::Favorite, true } }, { "queued 7" }, "",
                Origin::Favorite },
            { "a card request for a broken favourite joins at the back as a favourite repair", {},
                { stored_entry(7, Origin::Favorite) }, waiting(1, 2, Origin::Card), { 7, Origin::Card, false },
                joined(waiting(1, 2, Origin::Card), { { 7, Origin::Favorite, true } }), { "queued 7" }, "",
                Origin::Favorite },
            { "600 other pinned copies refuse to pin a card copy", { stored_entry(7, Origin::Card) }, pinned(600), {},
                { 7, Origin::Favorite, false }, {}, {}, pinned_limit_text(), Origin::Card },
            { "599 other pinned copies leave room", { stored_entry(7, Origin::Card) }, pinned(599), {},
                { 7, Origin::Favorite, false }, {}, { "ready 7" }, "", Origin::Favorite, 1 },
            { "other pinned copies of exactly 512 MiB refuse a manual request", {}, pinned(1, 536'870'912), {},
                { 7, Origin::Manual, false }, {}, {}, std::string(store_full_text) },
            { "one byte less is queued", {}, pinned(1, 536'870'911), {}, { 7, Origin::Manual, false },
                { { 7, Origin::Manual, false } }, { "queued 7" }, "" },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            // Each case starts from an empty root, so no copy or index from the case before leaks
            // in.
            std::filesystem::remove_all(root);
            std::filesystem::create_directories(root);
            store(c.stored);
            auto all = c.stored;
            all.insert(all.end(), c.indexed.begin(), c.indexed.end());
            // The index lists both kinds of entries, but only stored ones have files, so
            // indexed-only entries count as pinned while their copies are broken.
            write_index(all);
            start(c.before);

            auto const outcome = enqueue_offline_save(*offline, app(), c.request);

            // An accepted outcome compares as the empty text.
            EXPECT_EQ(outcome ? "" : outcome.error().text(), c.text);
            EXPECT_EQ(queue(), c.after);
            EXPECT_EQ(events(), c.events);
            EXPECT_EQ(index_writes(), c.writes);
            // The worker is woken exactly when the only event is "queued" for the requested
            // lineup; a "ready" answer or a refusal leaves it asleep.
            EXPECT_EQ(offline->wake.try_wait(), c.events == Texts { "queued " + std::to_string(c.request.lineup_id) });
            auto const entries = entries_of(*offline);
            auto const entry = std::ranges::find(entries, std::uint32_t(7), &OfflineEntry::id);
            EXPECT_EQ(entry == entries.end() ? std::nullopt : std::optional(entry->origin), c.origin_after);
            // Only when the index was written must the file on disk equal the entries held in
            // memory.
            if (c.writes > 0) {
                EXPECT_EQ(indexed(), entries);
            }
        }
    }

    // An intact copy is left as it is whatever its origin, a missing one is queued at the front as
    // a card request, and a missing folder or poisoned lock answers its own text; none of these
    // writes the index.
    TEST_F(SaveQueueTest, KeepsAnIntactCardCopyAsItIsAndQueuesAnyOther)
    {
        struct Case {
            char const* name;
            bool with_folder;
            bool poisoned;
            Entries stored;
            Queue after;
            Texts events;
            std::string text;
        };
        auto favourite = stored_entry(7, Origin::Favorite, 5);
        Case const cases[] = {
            { "intact", true, false, { favourite }, waiting(1, 1, Origin::Manual), {}, "" },
            { "not stored", true, false, {}, { { 7, Origin::Card, false }, { 1, Origin::Manual, false } },
                { "queued 7" }, "" },
            { "no folder", false, false, {}, waiting(1, 1, Origin::Manual), {}, std::string(folder_unavailable_text) },
            { "poisoned", true, true, { favourite }, waiting(1, 1, Origin::Manual), {},
                std::string(state_unavailable_text) },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            std::filesystem::remove_all(root);
            std::filesystem::create_directories(root);
            store(c.stored);
            start(waiting(1, 1, Origin::Manual), c.with_folder);
            if (c.poisoned)
                poison(offline->lists);

            auto const outcome = ensure_card_offline_copy(*offline, app(), 7);

            EXPECT_EQ(outcome ? "" : outcome.error().text(), c.text);
            EXPECT_EQ(events(), c.events);
            // The poisoned case is judged by its text and events alone.
            if (!c.poisoned) {
                EXPECT_EQ(queue(), c.after);
                EXPECT_EQ(entries_of(*offline), c.stored);
            }
            EXPECT_EQ(index_writes(), 0);
        }
    }

    // After the lock is poisoned the snapshot still reads entries, queue and active download, and
    // leaves the lock poisoned; totalBytes is the entries' 10 plus 32.
    TEST_F(SaveQueueTest, TheStatusReadsThroughAPoisonedLock)
    {
        store({ stored_entry(3, Origin::Card, 1, 10), stored_entry(4, Origin::Manual, 1, 32) });
        start(waiting(8, 2, Origin::Favorite));
        (*offline->lists.lock())->active = records::offline::ActiveDownload { 8, 1, 4 };
        poison(offline->lists);

        auto const status = offline_status_snapshot(*offline);

        EXPECT_EQ(records::offline::write_offline_status(status),
            R"({"available":true,"entries":[)" + records::write_record_compact(stored_entry(3, Origin::Card, 1, 10))
                + "," + records::write_record_compact(stored_entry(4, Origin::Manual, 1, 32))
                + R"(],"queue":[8,9],"active":{"lineupId":8,"done":1,"total":4},"totalBytes":42,"limitBytes":536870912})");
        EXPECT_TRUE(offline->lists.is_poisoned());
    }

    // The count grows by every file offered, refused or not: from 536,870,900, twelve bytes reach
    // the limit 536,870,912 exactly and are written, then one more byte makes 536,870,913, which
    // is refused and leaves no file; a folder path that is really a file gives the write-failed
    // text.
    TEST(StagedFile, CountsEveryFileAndWritesOnlyWithinTheLimit)
    {
        TemporaryFolder folder;
        files::LinuxFiles files;
        std::uint64_t count = 536'870'900;

        EXPECT_TRUE(write_staged_file(files, folder.path(), "1.img", "twelve bytes", count).ok());
        EXPECT_EQ(count, 536'870'912u);
        EXPECT_EQ(file_text(folder / "1.img"), "twelve bytes");

        auto const refused = write_staged_file(files, folder.path(), "2.img", "x", count);
        EXPECT_EQ(refused.error().text(), store_full_text);
        EXPECT_EQ(count, 536'870'913u);
        EXPECT_FALSE(std::filesystem::exists(folder / "2.img"));

        std::uint64_t fresh = 0;
        auto const unwritable = write_staged_file(files, folder / "1.img", "3.img", "x", fresh);
        EXPECT_EQ(unwritable.error().text(), file_write_failed_text);
    }

    TEST(ImageType, IsToldByTheLeadingBytes)
    {
        using namespace std::string_view_literals;
        struct Case {
            std::string_view bytes;
            std::optional<std::string_view> mime;
        };
        // Each accepted signature is paired with one a byte short or a near miss that must give no
        // type. The AVIF literals are split because a hex escape takes every following hex digit,
        // so "\x1cf" would swallow the "f" of "ftyp".
        Case const cases[] = {
            { "RIFF\x01\x02\x03\x04WEBP"sv, "image/webp" },
            { "RIFF\x01\x02\x03\x04WEB"sv, std::nullopt },
            { "\x89PNG\r\n\x1a\n"sv, "image/png" },
            { "\x89PNG\r\n\x1a"sv, std::nullopt },
            { "\xff\xd8\xff"sv, "image/jpeg" },
            { "GIF87a"sv, "image/gif" },
            { "GIF89a..."sv, "image/gif" },
            { "GIF88a"sv, std::nullopt },
            { "\0\0\0\x1c"
              "ftypavif"sv,
                "image/avif" },
            { "\0\0\0\x1c"
              "ftypavis"sv,
                "image/avif" },
            { "\0\0\0\x1c"
              "ftypheic"sv,
                std::nullopt },
            { ""sv, std::nullopt },
        };
        for (auto const& c : cases) {
            // The raw bytes label a failing case, even if some are unprintable.
            SCOPED_TRACE(std::string(c.bytes));
            EXPECT_EQ(sniff_image_type(c.bytes), c.mime);
        }
    }

}
}
