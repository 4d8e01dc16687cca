/*
 * Tests the offline-entry records: reading entries, origins, stored images and published items
 * from parsed JSON values, the exact error text of each refusal, the filtering done by
 * accept_index_entries, and the writers for entries, status, events and detail replies. Entries
 * are read in two forms, an object with named keys and a positional 16-element array. The helpers
 * below build one entry as object text, as array text and as the matching OfflineEntry, so each
 * case only varies what it tests. Errors are compared as whole strings, so any change to reader
 * wording breaks these tests.
 */
#include "records/offline_records.h"
#include "records/record_io.h"

#include <gtest/gtest.h>

using namespace kavrion::records;
using namespace kavrion::records::offline;

namespace {

// Fixture text is assumed to be valid JSON, so the function under test always receives an already
// parsed value.
JsonValue parsed(std::string const& text) { return parse_json_value(text).value(); }

// One entry in its object form; `with` is spliced in before the closing brace.
std::string entry_text(std::string const& with = "", std::string const& id = "17")
{
    // The default text has no site, preview or detailBytes key, so it reads to the same struct as
    // sample_entry. The id is spliced in raw, which lets a case pass tokens such as 7.0, -1 or a
    // quoted "7". Keys in `with` follow the earlier ones, so repeating a key tests which
    // occurrence wins.
    return R"({"id":)" + id + R"(,"origin":"card","title":"Smoke","mapId":"ascent","agentId":"omen",)"
        + R"("abilityId":"dark-cover","side":"attack","contentType":"smoke","updatedAtIso":"2024-05-01",)"
        + R"("images":[{"index":0,"bytes":3,"mime":"image/png"}],"bytes":10,"savedAt":1,"openedAt":2)" + with + "}";
}

// Positions follow the field order of sample_entry: site and preview are null, images are
// [index,bytes,mime] triples, and the 0 after bytes is detailBytes.
constexpr char const* entry_array
    = R"([17,"card","Smoke","ascent","omen","dark-cover","attack",null,"smoke","2024-05-01",[[0,3,"image/png"]],null,10,0,1,2])";

OfflineEntry sample_entry()
{
    // The braced values must follow OfflineEntry's member order; this is the struct that both
    // entry_text() and entry_array are expected to read to.
    return { 17, Origin::Card, "Smoke", "ascent", "omen", "dark-cover", "attack", std::nullopt, "smoke", "2024-05-01",
        { { 0, 3, "image/png" } }, std::nullopt, 10, 0, 1, 2 };
}

template<typename T>
std::string read_outcome(kavrion::Result<T> const& read)
{
    // Collapses a result into one string, "(read)" on success or the error text, so success and
    // failure cases share one column of expectations.
    return read.ok() ? "(read)" : read.error().text();
}

}

TEST(OfflineEntry, ReadsBothFormsSkippingUnknownKeysAndKeepingTheLastOfARepeatedKey)
{
    struct Case {
        char const* name;
        std::string text;
        OfflineEntry expected;
    };
    // Expected result when the title key appears twice: the later "Second" replaces "Smoke".
    auto with_title = sample_entry();
    with_title.title = "Second";
    Case const cases[] = {
        { "site null, no preview, no detailBytes", entry_text(R"(,"site":null)"), sample_entry() },
        { "an extra key", entry_text(R"(,"rating":{"stars":[5]})"), sample_entry() },
        { "title given twice", entry_text(R"(,"title":"Second")"), with_title },
        { "the 16-element array", entry_array, sample_entry() },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = read_offline_entry(parsed(c.text));
        ASSERT_TRUE(read.ok()) << read.error().text();
        EXPECT_EQ(*read, c.expected);
    }
}

TEST(OfflineEntry, RefusesWhatItsKeysCannotHold)
{
    struct Case {
        char const* name;
        std::string text;
        char const* message;
    };
    std::string seventeen = entry_array;
    // Inserts ",3" before the closing bracket, which makes a 17th element. The error then says
    // "expected fewer elements" instead of naming the 16-element length.
    seventeen.insert(seventeen.size() - 1, ",3");
    // Numeric ids must be integers within u32; 7e0 counts as floating point because of its
    // exponent. The origin is matched case-sensitively. With only an id, the error names origin,
    // the first missing field after id.
    Case const cases[] = {
        { "17-element array", seventeen, "invalid length 17, expected fewer elements in array" },
        { "15-element array", R"([17,"card","a","b","c","d","e",null,"f","g",[],null,1,0,1])",
            "invalid length 15, expected struct OfflineEntry with 16 elements" },
        { "id beyond 32 bits", entry_text("", "4294967296"), "invalid value: integer `4294967296`, expected u32" },
        { "negative id", entry_text("", "-1"), "invalid value: integer `-1`, expected u32" },
        { "id with a fraction", entry_text("", "7.0"), "invalid type: floating point `7.0`, expected u32" },
        { "id with an exponent", entry_text("", "7e0"), "invalid type: floating point `7.0`, expected u32" },
        { "id as text", entry_text("", R"("7")"), "invalid type: string \"7\", expected u32" },
        { "origin with a capital", entry_text(R"(,"origin":"Card")"),
            "unknown variant `Card`, expected one of `card`, `favorite`, `manual`" },
        { "origin as a number", entry_text(R"(,"origin":1)"), "invalid type: integer `1`, expected string or map" },
        { "title null", entry_text(R"(,"title":null)"), "invalid type: null, expected a string" },
        { "images not an array", entry_text(R"(,"images":{})"), "invalid type: map, expected a sequence" },
        { "image array too short", entry_text(R"(,"images":[[0,3]])"),
            "invalid length 2, expected struct StoredImage with 3 elements" },
        { "image of another type", entry_text(R"(,"preview":"x")"),
            "invalid type: string \"x\", expected struct StoredImage" },
        { "only an id", R"({"id":1})", "missing field `origin`" },
        { "not a record", "true", "invalid type: boolean `true`, expected struct OfflineEntry" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read_outcome(read_offline_entry(parsed(c.text))), c.message);
    }
}

TEST(OfflineOrigin, ReadsItsTextOrAOneKeyMap)
{
    // An origin is read either from its bare name or from a one-key map whose value is null; a
    // sequence is refused.
    EXPECT_EQ(*read_origin(parsed(R"({"card":null})")), Origin::Card);
    EXPECT_EQ(*read_origin(parsed(R"("manual")")), Origin::Manual);
    EXPECT_EQ(read_outcome(read_origin(parsed("[]"))), "invalid type: sequence, expected string or map");
    // A stored image is read from a positional [index, bytes, mime] array.
    EXPECT_EQ(*read_stored_image(parsed(R"([4,9,"image/gif"])")), (StoredImage { 4, 9, "image/gif" }));
}

// Unlike OfflineEntry, Published refuses unknown object keys. A missing date reads as an empty
// string, so the one-element array [12] is accepted.
TEST(Published, ReadsAnIdAloneButNoUnknownKey)
{
    struct Case {
        char const* name;
        char const* text;
        char const* outcome;
        Published expected;
    };
    Case const cases[] = {
        { "the id alone", "[12]", "(read)", { 12, "" } },
        { "both", R"([12,"2024"])", "(read)", { 12, "2024" } },
        { "object without a date", R"({"id":5})", "(read)", { 5, "" } },
        { "repeated id", R"({"id":5,"id":6})", "(read)", { 6, "" } },
        { "empty array", "[]", "invalid length 0, expected struct Published with 2 elements", {} },
        { "three elements", R"([1,"a","b"])", "invalid length 3, expected fewer elements in array", {} },
        { "unknown key", R"({"id":1,"title":"x"})", "unknown field `title`, expected `id` or `updatedAtIso`", {} },
        { "date null", R"({"id":1,"updatedAtIso":null})", "invalid type: null, expected a string", {} },
        { "not an item", "5", "invalid type: integer `5`, expected struct Published", {} },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Reads from a parsed value, so error texts carry no line or column.
        auto read = read_record_argument<Published>(parsed(c.text));
        EXPECT_EQ(read_outcome(read), c.outcome);
        if (read.ok()) {
            EXPECT_EQ(*read, c.expected);
        }
    }
}

TEST(AcceptIndexEntries, DropsEachBrokenRuleAndKeepsTheRest)
{
    // 500 copies of one CJK character are 1500 UTF-8 bytes. Because this title is kept and one
    // more character drops it, the title limit counts characters, not bytes.
    std::string const cjk500 = [] {
        std::string title;
        for (int i = 0; i < 500; ++i)
            title += "烟";
        return title;
    }();
    struct Case {
        char const* name;
        std::string with;
        bool kept;
    };
    std::string forty_one;
    // Indexes are i % 40, so every index stays within 0..39 and the 41st image repeats index 0.
    for (int i = 0; i < 41; ++i)
        forty_one += (i ? "," : "") + (R"({"index":)" + std::to_string(i % 40) + R"(,"bytes":1,"mime":"image/png"})");
    // 12 MiB is 12582912 bytes and 512 MiB is 536870912. Each limit is inclusive: the exact value
    // is kept and one byte more is dropped. A preview alone is enough even with index 99, and an
    // unreadable entry (savedAt -1) is dropped rather than failing the whole call.
    Case const cases[] = {
        { "as it is", "", true },
        { "id 0", R"(,"id":0)", false },
        { "41 images", R"(,"images":[)" + forty_one + "]", false },
        { "index 40", R"(,"images":[{"index":40,"bytes":1,"mime":"image/png"}])", false },
        { "index 3 twice",
            R"(,"images":[{"index":3,"bytes":1,"mime":"image/png"},{"index":3,"bytes":1,"mime":"image/png"}])", false },
        { "image of 0 bytes", R"(,"images":[{"index":0,"bytes":0,"mime":"image/png"}])", false },
        { "image of 12 MiB", R"(,"images":[{"index":0,"bytes":12582912,"mime":"image/avif"}])", true },
        { "image of 12 MiB and one byte", R"(,"images":[{"index":0,"bytes":12582913,"mime":"image/png"}])", false },
        { "mime in upper case", R"(,"images":[{"index":0,"bytes":1,"mime":"image/PNG"}])", false },
        { "another image type", R"(,"images":[{"index":0,"bytes":1,"mime":"image/bmp"}])", false },
        { "preview of 0 bytes", R"(,"preview":{"index":9,"bytes":0,"mime":"image/png"})", false },
        { "preview alone", R"(,"images":[],"preview":{"index":99,"bytes":1,"mime":"image/webp"})", true },
        { "neither images nor preview", R"(,"images":[])", false },
        { "512 MiB", R"(,"bytes":536870912)", true },
        { "512 MiB and one byte", R"(,"bytes":536870913)", false },
        { "500 Chinese characters", R"(,"title":")" + cjk500 + R"(")", true },
        { "501 Chinese characters", R"(,"title":")" + cjk500 + R"(烟")", false },
        { "unreadable", R"(,"savedAt":-1)", false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each array holds the varied entry with id 5 first and an untouched id-17 entry second,
        // so the count shows whether the first entry survived.
        auto const accepted = accept_index_entries(parsed("[" + entry_text(c.with, "5") + "," + entry_text() + "]"));
        ASSERT_EQ(accepted.size(), c.kept ? 2u : 1u);
        // The id-17 entry is always last, which checks that dropping one entry leaves the entries
        // after it in place.
        EXPECT_EQ(accepted.back().id, 17u) << "the other entries are accepted as usual";
    }
}

TEST(AcceptIndexEntries, KeepsTheFirstOfTwoEntriesWithOneId)
{
    // All three texts pass id 7, but the first appends "id":0, which overrides it and gets that
    // entry dropped. Of the two remaining entries with id 7, the earlier one is kept even though
    // the later one has a larger openedAt.
    auto const accepted = accept_index_entries(
        parsed("[" + entry_text(R"(,"id":0)", "7") + "," + entry_text(R"(,"title":"first","openedAt":1)", "7") + ","
            + entry_text(R"(,"title":"second","openedAt":9)", "7") + "]"));
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0].title, "first");
}

TEST(OfflineWriters, WriteCompactRepliesInDeclaredOrderLeavingOutWhatDoesNotApply)
{
    auto entry = sample_entry();
    JsonWriter writer;
    // Output follows the declared field order. Unset site and preview are left out, but
    // detailBytes is written even when it is 0.
    write_offline_entry(writer, entry);
    EXPECT_EQ(writer.take(),
        R"({"id":17,"origin":"card","title":"Smoke","mapId":"ascent","agentId":"omen","abilityId":"dark-cover",)"
        R"("side":"attack","contentType":"smoke","updatedAtIso":"2024-05-01",)"
        R"("images":[{"index":0,"bytes":3,"mime":"image/png"}],"bytes":10,"detailBytes":0,"savedAt":1,"openedAt":2})");

    entry.site = "B";
    entry.preview = StoredImage { 0, 4, "image/jpeg" };
    // The braced values are available, entries, queue, active and totalBytes. limitBytes is not
    // among them, yet every status below writes 536870912.
    OfflineStatus status { true, { entry }, { 3, 1 }, std::nullopt, 10 };
    EXPECT_EQ(write_offline_status(status),
        R"({"available":true,"entries":[{"id":17,"origin":"card","title":"Smoke","mapId":"ascent","agentId":"omen",)"
        R"("abilityId":"dark-cover","side":"attack","site":"B","contentType":"smoke","updatedAtIso":"2024-05-01",)"
        R"("images":[{"index":0,"bytes":3,"mime":"image/png"}],"preview":{"index":0,"bytes":4,"mime":"image/jpeg"},)"
        R"("bytes":10,"detailBytes":0,"savedAt":1,"openedAt":2}],"queue":[3,1],"active":null,)"
        R"("totalBytes":10,"limitBytes":536870912})");
    // A default status is unavailable and has empty lists, a null active and zero totals.
    EXPECT_EQ(write_offline_status({}),
        R"({"available":false,"entries":[],"queue":[],"active":null,"totalBytes":0,"limitBytes":536870912})");
    status.entries.clear();
    // An active download is written as an object with lineupId, done and total.
    status.active = ActiveDownload { 3, 1, 4 };
    EXPECT_EQ(write_offline_status(status),
        R"({"available":true,"entries":[],"queue":[3,1],"active":{"lineupId":3,"done":1,"total":4},)"
        R"("totalBytes":10,"limitBytes":536870912})");
}

TEST(OfflineWriters, WriteEachEventStateWithItsOwnKeys)
{
    using enum OfflineEventState;
    struct Case {
        OfflineEvent event;
        char const* text;
    };
    auto const entry = sample_entry();
    // Each event is built as lineupId, state, done, total, error, entry, count, queued,
    // totalBytes. Only downloading writes done and total, only ready writes entry and only failed
    // writes error; the count, queued and totalBytes keys are always written.
    Case const cases[] = {
        { { 4, Queued, {}, {}, {}, {}, 1, 2, 3 },
            R"({"lineupId":4,"state":"queued","count":1,"queued":2,"totalBytes":3})" },
        { { 4, Downloading, 1, 5, {}, {}, 1, 0, 3 },
            R"({"lineupId":4,"state":"downloading","done":1,"total":5,"count":1,"queued":0,"totalBytes":3})" },
        { { 17, Ready, {}, {}, {}, entry, 1, 0, 10 },
            R"({"lineupId":17,"state":"ready","entry":{"id":17,"origin":"card","title":"Smoke","mapId":"ascent",)"
            R"("agentId":"omen","abilityId":"dark-cover","side":"attack","contentType":"smoke",)"
            R"("updatedAtIso":"2024-05-01","images":[{"index":0,"bytes":3,"mime":"image/png"}],"bytes":10,)"
            R"("detailBytes":0,"savedAt":1,"openedAt":2},"count":1,"queued":0,"totalBytes":10})" },
        { { 4, Removed, {}, {}, {}, {}, 0, 0, 0 },
            R"({"lineupId":4,"state":"removed","count":0,"queued":0,"totalBytes":0})" },
        { { 4, Failed, {}, {}, "无法保存离线副本", {}, 0, 0, 0 },
            R"({"lineupId":4,"state":"failed","error":"无法保存离线副本","count":0,"queued":0,"totalBytes":0})" },
        { { 4, Cancelled, {}, {}, {}, {}, 0, 0, 0 },
            R"({"lineupId":4,"state":"cancelled","count":0,"queued":0,"totalBytes":0})" },
        { { 0, Reset, {}, {}, {}, {}, 0, 0, 0 },
            R"({"lineupId":0,"state":"reset","count":0,"queued":0,"totalBytes":0})" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(write_offline_event(c.event), c.text);
    }
}

TEST(OfflineWriters, WriteValueTreesWithKeysInByteOrder)
{
    auto entry = sample_entry();
    entry.preview = StoredImage { 0, 4, "image/webp" };
    JsonWriter writer;
    // A value tree writes keys in byte order at every level, so "abilityId" precedes "agentId" and
    // image keys come out as bytes, index, mime.
    write_value_tree(writer, offline_entry_to_value(entry));
    EXPECT_EQ(writer.take(),
        R"({"abilityId":"dark-cover","agentId":"omen","bytes":10,"contentType":"smoke","detailBytes":0,"id":17,)"
        R"("images":[{"bytes":3,"index":0,"mime":"image/png"}],"mapId":"ascent","openedAt":2,"origin":"card",)"
        R"("preview":{"bytes":4,"index":0,"mime":"image/webp"},"savedAt":1,"side":"attack","title":"Smoke",)"
        R"("updatedAtIso":"2024-05-01"})");

    // The lineup value is parsed with title before id, but the detail reply writes it as id before
    // title, so the byte-order rule covers the lineup as well as the entry.
    auto const detail = write_offline_detail({ entry, parsed(R"({"title":"Smoke","id":17})") });
    EXPECT_TRUE(detail.starts_with(R"({"entry":{"abilityId":"dark-cover",)")) << detail;
    EXPECT_TRUE(detail.ends_with(R"(,"lineup":{"id":17,"title":"Smoke"}})")) << detail;
}
