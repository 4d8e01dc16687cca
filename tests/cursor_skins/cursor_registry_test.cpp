/*
 * Tests the registry access behind the cursor settings against a FakeRegistry. It covers reading
 * each stored value type into a Value and writing it back, telling a missing key or value from an
 * unreadable one, creating keys and deleting on Absent, and the exact set of value names the
 * records use. Values are checked in the current-user hive under the cursor key.
 */
#include "cursor_skins/cursor_registry.h"
#include "platform/registry/fake_registry.h"

#include <gtest/gtest.h>

using namespace kavrion::cursor_skins;
using kavrion::registry::FakeRegistry;
using kavrion::registry::Hive;
using kavrion::registry::RawValue;
using kavrion::registry::Status;

namespace {

constexpr Hive user = Hive::CurrentUser;
constexpr std::string_view key = "Control Panel\\Cursors";

using Data = std::vector<std::uint8_t>;

}

TEST(CursorRegistryValue, ReadsEachTypeAndWritesItBackUnchanged)
{
    struct Case {
        char const* name;
        RawValue stored;
        Value value;
        RawValue written; // what writing the value back stores
    };
    // Types 1 and 2 are UTF-16LE text. Reading stops at the first zero unit or a trailing odd
    // byte, a lone surrogate becomes U+FFFD, and writing adds one zero unit. Type 4 with exactly 4
    // bytes is a little-endian Dword, so 20 01 00 80 reads as 0x80000120. Any other type or length
    // is kept as Other with its bytes unchanged, up to 65536 bytes.
    Case const cases[] = {
        { "text without terminator", { 1, { 'a', 0, 'b', 0 } }, { Value::Sz { "ab" } },
            { 1, { 'a', 0, 'b', 0, 0, 0 } } },
        { "zero unit in the middle", { 1, { 'a', 0, 0, 0, 'b', 0 } }, { Value::Sz { "a" } }, { 1, { 'a', 0, 0, 0 } } },
        { "odd length", { 1, { 'a', 0, 'b' } }, { Value::Sz { "a" } }, { 1, { 'a', 0, 0, 0 } } },
        { "lone surrogate", { 1, { 0x3D, 0xD8, 'x', 0, 0, 0 } }, { Value::Sz { "\xEF\xBF\xBDx" } },
            { 1, { 0xFD, 0xFF, 'x', 0, 0, 0 } } },
        { "expandable text", { 2, { '%', 0, 'X', 0, '%', 0, 0, 0 } }, { Value::ExpandSz { "%X%" } },
            { 2, { '%', 0, 'X', 0, '%', 0, 0, 0 } } },
        { "dword of 4 bytes", { 4, { 0x20, 0x01, 0, 0x80 } }, { Value::Dword { 0x80000120 } },
            { 4, { 0x20, 0x01, 0, 0x80 } } },
        { "dword of 3 bytes", { 4, { 1, 2, 3 } }, { Value::Other { 4, { { 1, 2, 3 } } } }, { 4, { 1, 2, 3 } } },
        { "binary", { 3, { 0, 0xFF } }, { Value::Other { 3, { { 0, 0xFF } } } }, { 3, { 0, 0xFF } } },
        { "largest readable", { 3, Data(65536, 7) }, { Value::Other { 3, { Data(65536, 7) } } },
            { 3, Data(65536, 7) } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRegistry registry;
        ASSERT_EQ(registry.create_key(user, key), Status::Ok);
        ASSERT_EQ(registry.set_value(user, key, "Arrow", c.stored), Status::Ok);
        // The value is read from Arrow but written to Wait, so the written bytes come from the
        // Value and not from the stored ones.
        auto const read = cursor_reg_read_value(registry, key, "Arrow");
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(*read, c.value);
        ASSERT_TRUE(cursor_reg_write_value(registry, key, "Wait", *read).ok());
        EXPECT_EQ(registry.query_value(user, key, "Wait").value, c.written);
    }
}

// A missing key and a missing value both read as Absent. Data of 65537 bytes, one past the largest
// readable size, gives the read error.
TEST(CursorRegistryValue, TellsAbsentFromUnreadable)
{
    FakeRegistry registry;
    auto const absent = cursor_reg_read_value(registry, key, "Arrow");
    ASSERT_TRUE(absent.ok()) << "a missing key";
    EXPECT_EQ(*absent, Value { Value::Absent {} });

    ASSERT_EQ(registry.create_key(user, key), Status::Ok);
    ASSERT_EQ(registry.set_value(user, key, "Arrow", { 3, Data(65537, 7) }), Status::Ok);
    EXPECT_EQ(cursor_reg_read_value(registry, key, "Arrow").error().text(), "无法读取鼠标指针设置");
    EXPECT_TRUE(cursor_reg_read_value(registry, key, "Wait").ok()) << "a missing value";

    // With reads failing, even a missing value becomes an error rather than Absent.
    registry.fail_reads = true;
    EXPECT_EQ(cursor_reg_read_value(registry, key, "Wait").error().text(), "无法读取鼠标指针设置");
}

// A write creates the key it needs, text is stored with its terminator, and Absent deletes the
// value. Deleting a value that is already missing, or one in a key that does not exist, still
// succeeds.
TEST(CursorRegistryValue, WritesCreateTheKeyAndAbsentDeletes)
{
    FakeRegistry registry;
    ASSERT_TRUE(cursor_reg_write_value(registry, key, "Arrow", { Value::Sz { "a" } }).ok());
    EXPECT_EQ(registry.query_value(user, key, "Arrow").value, (RawValue { 1, { 'a', 0, 0, 0 } }));

    ASSERT_TRUE(cursor_reg_write_value(registry, key, "Arrow", { Value::Absent {} }).ok());
    EXPECT_EQ(registry.query_value(user, key, "Arrow").status, Status::NotFound);
    EXPECT_TRUE(cursor_reg_write_value(registry, key, "Arrow", { Value::Absent {} }).ok()) << "already missing";
    EXPECT_TRUE(cursor_reg_write_value(registry, "Software\\New", "", { Value::Absent {} }).ok()) << "a new key";

    // A failing write and then a failing key creation each give the modify error. An Absent write
    // fails too once creation fails, so even a delete goes through key creation. The final check
    // shows that the failed calls left the value deleted.
    registry.failing_write = registry.writes + 1;
    EXPECT_EQ(
        cursor_reg_write_value(registry, key, "Arrow", { Value::Dword { 1 } }).error().text(), "无法修改鼠标指针设置");
    registry.fail_create_key = true;
    EXPECT_EQ(
        cursor_reg_write_value(registry, key, "Arrow", { Value::Absent {} }).error().text(), "无法修改鼠标指针设置");
    EXPECT_EQ(registry.query_value(user, key, "Arrow").status, Status::NotFound);
}

// Names are matched exactly, case and trailing space included. The empty name, which is the key's
// default value, and Scheme Source are record names, while CursorBaseSize is not.
TEST(CursorRegistryValue, RecordValueNamesAreExact)
{
    for (auto const name : { "", "Arrow", "Person", "Pin", "Scheme Source" })
        EXPECT_TRUE(cursor_is_record_value_name(name)) << name;
    for (auto const name : { "arrow", "Cursor", "Scheme source", "Arrow ", "CursorBaseSize" })
        EXPECT_FALSE(cursor_is_record_value_name(name)) << name;
}
