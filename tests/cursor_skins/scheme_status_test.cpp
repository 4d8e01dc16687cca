#include "cursor_skins/cursor_registry.h"
#include "cursor_skins/restore_record.h"
#include "cursor_skins/scheme_ownership.h"
#include "cursor_skins/scheme_status.h"
#include "platform/registry/fake_registry.h"
#include "platform/registry/registry_text.h"
#include "support/environment.h"

#include <gtest/gtest.h>

using namespace kavrion::cursor_skins;
using kavrion::registry::FakeRegistry;
using kavrion::registry::Hive;
using kavrion::testing::ScopedEnvironment;

namespace {

constexpr std::string_view pack_dir = "/d/cursors/jett-0123456789abcdef";
constexpr std::string_view windows_arrow = "%SystemRoot%\\Microsoft\\Windows\\Cursors\\Arrow_EOA.cur";

Value sz(std::string text) { return { Value::Sz { std::move(text) } }; }

// The record and values right after an apply of a pack with two roles.
SavedState applied_record()
{
    return { 1, "jett", std::string(pack_dir), "Kavrion · 捷风",
        { { "", { Value::Absent {} } }, { "Arrow", { Value::ExpandSz { std::string(windows_arrow) } } },
            { "Wait", { Value::Absent {} } }, { "Scheme Source", { Value::Absent {} } } },
        { { "", sz("Kavrion · 捷风") }, { "Arrow", sz(std::string(pack_dir) + "/arrow.ani") },
            { "Wait", sz(std::string(pack_dir) + "/wait.ani") }, { "Scheme Source", { Value::Dword { 1 } } } } };
}

void apply(FakeRegistry& registry, SavedState const& record)
{
    ASSERT_TRUE(cursor_restore_record_write(registry, record).ok());
    for (auto const& [name, value] : record.written)
        ASSERT_TRUE(cursor_reg_write_value(registry, cursor_settings_key, name, value).ok());
}

void set(FakeRegistry& registry, std::string_view name, Value const& value)
{
    ASSERT_TRUE(cursor_reg_write_value(registry, cursor_settings_key, name, value).ok());
}

}

TEST(CursorOwnership, TextsCompareByNormalFormAndRolesMayLieInAnyPackFolder)
{
    auto const record = applied_record();
    struct Case {
        char const* name;
        std::string value_name;
        ValueMap current;
        bool managed;
    };
    Case const cases[] = {
        { "as written", "Arrow", { { "Arrow", sz(std::string(pack_dir) + "/arrow.ani") } }, true },
        { "other kind and letter case", "Arrow",
            { { "Arrow", { Value::ExpandSz { " /D/cursors/JETT-0123456789abcdef/arrow.ani" } } } }, true },
        { "another pack folder", "Arrow", { { "Arrow", sz("/d/cursors/sage-1/arrow.ani") } }, true },
        { "outside the root", "Arrow", { { "Arrow", sz("/d/other/arrow.ani") } }, false },
        { "not in current", "Arrow", {}, false },
        { "default changed", "", { { "", sz("Windows 默认") } }, false },
        { "scheme source with the default", "Scheme Source",
            { { "", sz("Kavrion · 捷风") }, { "Scheme Source", { Value::Dword { 1 } } } }, true },
        { "scheme source without it", "Scheme Source",
            { { "", sz("Windows 默认") }, { "Scheme Source", { Value::Dword { 1 } } } }, false },
        { "dword by number", "Scheme Source",
            { { "", sz("Kavrion · 捷风") }, { "Scheme Source", { Value::Dword { 2 } } } }, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cursor_is_managed_value(record, c.current, c.value_name), c.managed);
    }
}

TEST(CursorSkinStatus, ReportsThePackInPlaceAndWhatChangedSince)
{
    ScopedEnvironment environment;
    environment.set("SystemRoot", "C:\\Windows");
    struct Case {
        char const* name;
        std::function<void(FakeRegistry&)> arrange;
        char const* json;
    };
    Case const cases[] = {
        { "nothing applied", [](FakeRegistry&) {},
            R"({"pack":null,"active":false,"changedOutside":false,"pointerSize":null,"windowsStyle":false})" },
        { "no record, a Windows style pointer",
            [](FakeRegistry& r) {
                set(r, "Help", { Value::Sz { "C:\\WINDOWS\\microsoft\\windows\\cursors\\help_eoa.cur" } });
                set(r, "CursorBaseSize", { Value::Dword { 48 } });
            },
            R"({"pack":null,"active":false,"changedOutside":false,"pointerSize":48,"windowsStyle":true})" },
        { "right after an apply", [](FakeRegistry& r) { apply(r, applied_record()); },
            R"({"pack":"jett","active":true,"changedOutside":false,"pointerSize":null,"windowsStyle":true})" },
        { "Arrow changed",
            [](FakeRegistry& r) {
                apply(r, applied_record());
                set(r, "Arrow", sz("C:\\mine.cur"));
            },
            R"({"pack":"jett","active":false,"changedOutside":true,"pointerSize":null,"windowsStyle":true})" },
        { "another scheme chosen",
            [](FakeRegistry& r) {
                apply(r, applied_record());
                set(r, "", sz("Windows 默认"));
            },
            R"({"pack":"jett","active":false,"changedOutside":true,"pointerSize":null,"windowsStyle":true})" },
        { "every role changed",
            [](FakeRegistry& r) {
                apply(r, applied_record());
                set(r, "Arrow", sz("C:\\mine.cur"));
                set(r, "Wait", { Value::Absent {} });
            },
            R"({"pack":null,"active":false,"changedOutside":false,"pointerSize":null,"windowsStyle":false})" },
        { "size as text and a damaged record",
            [](FakeRegistry& r) {
                apply(r, applied_record());
                set(r, "CursorBaseSize", sz("32"));
                ASSERT_EQ(r.set_value(Hive::CurrentUser, restore_record_key, restore_record_value,
                              { 1, kavrion::registry::string_value_data("{") }),
                    kavrion::registry::Status::Ok);
            },
            R"({"pack":null,"active":false,"changedOutside":false,"pointerSize":null,"windowsStyle":false})" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRegistry registry;
        c.arrange(registry);
        auto const status = cursor_skin_status_compute(registry);
        ASSERT_TRUE(status.ok());
        EXPECT_EQ(kavrion::records::cursor_skins::cursor_status_to_json(*status), c.json);
    }

    FakeRegistry registry;
    registry.unreadable_value = "Wait";
    EXPECT_EQ(cursor_skin_status_compute(registry).error().text(), "无法读取鼠标指针设置");
}
