/*
 * Tests the restore record: compact JSON in one string value under restore_record_key, holding the
 * pack, its folder, the scheme name, the values backed up and the values written. Writes are
 * checked for their exact text and for size limits. Reads must refuse anything that is not a valid
 * version-1 record, and each failure has its own message. FakeRegistry stands in for the user's
 * hive, with flags to fail reads or writes and a count of writes.
 */
#include "cursor_skins/cursor_registry.h"
#include "cursor_skins/restore_record.h"
#include "platform/registry/fake_registry.h"
#include "platform/registry/registry_text.h"
#include "records/record_io.h"

#include <gtest/gtest.h>

using namespace kavrion::cursor_skins;
using kavrion::registry::FakeRegistry;
using kavrion::registry::Hive;
using kavrion::registry::RawValue;
using kavrion::registry::Status;

namespace {

constexpr Hive user = Hive::CurrentUser;

// In backup, the default value is absent, Arrow is an ExpandSz and Wait is a kind-3 value of bytes
// 1 and 2. In written are the scheme name and an arrow path. The Chinese scheme name checks
// non-ASCII text.
SavedState sample_record()
{
    return { 1, "jett", "/data/cursors/jett-0123456789abcdef", "Kavrion · 捷风",
        { { "", { Value::Absent {} } }, { "Arrow", { Value::ExpandSz { "%SystemRoot%\\Cursors\\aero_arrow.cur" } } },
            { "Wait", { Value::Other { 3, { { 1, 2 } } } } } },
        { { "", { Value::Sz { "Kavrion · 捷风" } } },
            { "Arrow", { Value::Sz { "/data/cursors/jett-0123456789abcdef/arrow.ani" } } } } };
}

// Writes the value directly rather than through the writer, so the reader can be fed records the
// writer would never produce.
void store_state(FakeRegistry& registry, RawValue const& value)
{
    ASSERT_EQ(registry.create_key(user, restore_record_key), Status::Ok);
    ASSERT_EQ(registry.set_value(user, restore_record_key, restore_record_value, value), Status::Ok);
}

// Type 1 holding text encoded by string_value_data, the same type the stored record is checked to
// have.
RawValue sz(std::string_view text) { return { 1, kavrion::registry::string_value_data(text) }; }

// Each 汉 is three UTF-8 bytes but one UTF-16 unit. The 21846 used below make 65538 bytes of UTF-8,
// over the 65536-byte limit, while their stored UTF-16 form of about 43.7 thousand bytes fits, so
// the reader must measure the text itself.
std::string chinese_text(std::size_t characters)
{
    std::string text;
    for (std::size_t at = 0; at < characters; ++at)
        text += "汉";
    return text;
}

}

TEST(RestoreRecord, RoundTripsCompactWithNamesInByteOrder)
{
    FakeRegistry registry;
    ASSERT_TRUE(cursor_restore_record_write(registry, sample_record()).ok());
    auto const stored = registry.query_value(user, restore_record_key, restore_record_value);
    EXPECT_EQ(stored.value.type, 1u);
    // Keys are written without spaces and sorted by byte, so the empty name precedes Arrow and
    // Wait. AQI= is the Base64 of the bytes 1 and 2.
    EXPECT_EQ(kavrion::registry::string_value_text(stored.value.data),
        R"({"version":1,"pack":"jett","dir":"/data/cursors/jett-0123456789abcdef","scheme":"Kavrion · 捷风",)"
        R"("backup":{"":{"type":"Absent"},"Arrow":{"type":"ExpandSz","data":"%SystemRoot%\\Cursors\\aero_arrow.cur"},)"
        R"("Wait":{"type":"Other","data":{"kind":3,"bytes":"AQI="}}},)"
        R"("written":{"":{"type":"Sz","data":"Kavrion · 捷风"},"Arrow":{"type":"Sz","data":"/data/cursors/jett-0123456789abcdef/arrow.ani"}}})");
    auto const read = cursor_restore_record_read(registry);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(*read, sample_record());
}

TEST(RestoreRecord, NoKeyAndNoStateMeanNoRecord)
{
    FakeRegistry registry;
    auto const none = cursor_restore_record_read(registry);
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none->has_value());
    // A key without the value is still no record, while a failing read is an error, not an absent
    // record.
    ASSERT_EQ(registry.create_key(user, restore_record_key), Status::Ok);
    auto const empty_key = cursor_restore_record_read(registry);
    ASSERT_TRUE(empty_key.ok());
    EXPECT_FALSE(empty_key->has_value());
    registry.fail_reads = true;
    EXPECT_EQ(cursor_restore_record_read(registry).error().text(), "无法读取鼠标指针设置");
}

TEST(RestoreRecord, RefusesWhatIsNotAValidRecord)
{
    // A valid record cut just before written, so each case adds or changes a single thing.
    auto const valid = R"({"version":1,"pack":"p","dir":"d","scheme":"s","backup":{"Arrow":{"type":"Absent"}},)";
    struct Case {
        char const* name;
        RawValue stored;
        char const* text;
    };
    // Type 2 and type 3 values holding valid text are refused; only type 1 is read. Malformed text
    // gives the damaged message: cut off, an extra key, or AQJ=, whose last character leaves
    // nonzero unused bits. Well-formed records with a bad meaning give the invalid message:
    // version 2, a Cursor name in either map, or a written name without a backup entry.
    Case const cases[] = {
        { "expandable", { 2, sz(std::string(valid) + R"("written":{}})").data }, "指针恢复记录内容无效" },
        { "binary", { 3, sz(std::string(valid) + R"("written":{}})").data }, "指针恢复记录内容无效" },
        { "cut off", sz(valid), "指针恢复记录损坏" },
        { "extra key", sz(std::string(valid) + R"("written":{},"more":1})"), "指针恢复记录损坏" },
        { "bytes not canonical Base64",
            sz(std::string(valid) + R"("written":{"Arrow":{"type":"Other","data":{"kind":3,"bytes":"AQJ="}}}})"),
            "指针恢复记录损坏" },
        { "version 2", sz(R"({"version":2,"pack":"p","dir":"d","scheme":"s","backup":{},"written":{}})"),
            "指针恢复记录内容无效" },
        { "Cursor written", sz(std::string(valid) + R"("written":{"Cursor":{"type":"Absent"}}})"),
            "指针恢复记录内容无效" },
        { "Cursor in backup",
            sz(R"({"version":1,"pack":"p","dir":"d","scheme":"s","backup":{"Cursor":{"type":"Absent"}},"written":{}})"),
            "指针恢复记录内容无效" },
        { "written name missing from backup", sz(std::string(valid) + R"("written":{"Wait":{"type":"Absent"}}})"),
            "指针恢复记录内容无效" },
        { "text over the limit, stored within it", sz(R"({"version":1,"pack":")" + chinese_text(21846) + R"("})"),
            "指针恢复记录内容无效" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRegistry registry;
        store_state(registry, c.stored);
        auto const read = cursor_restore_record_read(registry);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error().text(), c.text);
    }

    // The opposite direction is allowed: backup may hold names that written lacks.
    FakeRegistry registry;
    store_state(registry, sz(std::string(valid) + R"("written":{}})"));
    EXPECT_TRUE(cursor_restore_record_read(registry).ok()) << "backup names that written lacks";
}

TEST(RestoreRecord, WriterRefusesRecordsTooLargeForEitherForm)
{
    auto const record_of = [](std::string const& text) {
        SavedState record { 1, "p", "d", "", {}, {} };
        record.scheme = text;
        return record;
    };
    // Bytes the record takes with an empty scheme. With an overhead of 200, ASCII may add 32567
    // characters, since (200 + 32567 + 1) × 2 is 65536 stored bytes.
    auto const overhead = kavrion::records::write_record_compact(record_of("")).size();
    // ASCII: each character is one UTF-16 unit, two stored bytes; the terminator adds two more.
    std::size_t const ascii_limit = 65536 / 2 - 1 - overhead;
    // Chinese: three UTF-8 bytes but one UTF-16 unit each.
    std::size_t const chinese_limit = (65536 - overhead) / 3;
    auto const chinese = [](std::size_t count, std::string const& rest) { return chinese_text(count) + rest; };
    // Fills the bytes that three-byte characters cannot reach, so the accepted Chinese case is
    // exactly 65536 bytes of UTF-8. For an overhead of 200, that is 21778 characters plus 2 a's.
    std::string const rest((65536 - overhead) % 3, 'a');
    struct Case {
        char const* name;
        std::string text;
        bool accepted;
    };
    Case const cases[] = {
        { "ASCII at the stored form's limit", std::string(ascii_limit, 'a'), true },
        { "ASCII one past it", std::string(ascii_limit + 1, 'a'), false },
        { "Chinese at the UTF-8 limit", chinese(chinese_limit, rest), true },
        { "Chinese one byte past it", chinese(chinese_limit, rest + "a"), false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRegistry registry;
        auto const written = cursor_restore_record_write(registry, record_of(c.text));
        if (!c.accepted) {
            EXPECT_EQ(written.error().text(), "指针恢复记录过大，未改动系统设置");
            // A refused record causes no registry write at all.
            EXPECT_EQ(registry.writes, 0);
            continue;
        }
        ASSERT_TRUE(written.ok());
        auto const read = cursor_restore_record_read(registry);
        ASSERT_TRUE(read.ok());
        // Accepted records must read back unchanged, so the reader takes every size the writer
        // accepts.
        EXPECT_EQ(*read, record_of(c.text));
    }
}

TEST(RestoreRecord, FailuresGiveTheirOwnTexts)
{
    FakeRegistry registry;
    registry.fail_writes = true;
    // Failing writes give a write text and a delete text of their own.
    EXPECT_EQ(
        cursor_restore_record_write(registry, sample_record()).error().text(), "无法保存指针恢复记录，未改动系统设置");
    EXPECT_EQ(cursor_restore_record_delete(registry).error().text(), "无法清理指针恢复记录");

    registry.fail_writes = false;
    // Deleting when no key exists counts as done.
    EXPECT_TRUE(cursor_restore_record_delete(registry).ok()) << "no key";
    ASSERT_TRUE(cursor_restore_record_write(registry, sample_record()).ok());
    // A subkey under the record key is removed along with it.
    ASSERT_EQ(registry.create_key(user, std::string(restore_record_key) + "\\Below"), Status::Ok);
    ASSERT_TRUE(cursor_restore_record_delete(registry).ok());
    EXPECT_EQ(registry.query_value(user, restore_record_key, restore_record_value).status, Status::NotFound);
    EXPECT_EQ(registry.store(user).keys.size(), 2u) << "Software and Software\\Kavrion stay";
}
