#include "cursor_skins/cursor_registry.h"
#include "cursor_skins/pointer_reload.h"
#include "cursor_skins/restore_record.h"
#include "cursor_skins/scheme_apply.h"
#include "cursor_skins/scheme_restore.h"
#include "platform/pointer_theme/fake_pointer_theme.h"
#include "platform/registry/fake_registry.h"
#include "support/real_files.h"

#include <functional>
#include <gtest/gtest.h>

using namespace kavrion::cursor_skins;
using kavrion::pointer_theme::FakePointerTheme;
using kavrion::records::cursor_skins::PackDef;
using kavrion::registry::FakeRegistry;

namespace {

using ValueMap = std::map<std::string, Value>;

Value sz(std::string text) { return { Value::Sz { std::move(text) } }; }
Value const absent { Value::Absent {} };

PackDef const jett { "jett", { { "zh-CN", "捷风" } }, {}, "",
    { { "Arrow", "arrow.ani" }, { "Wait", "wait.ani" }, { "Hand", "hand.cur" } } };
PackDef const sage { "sage", { { "en", "Sage" } }, {}, "", { { "Arrow", "arrow.ani" }, { "Wait", "wait.ani" } } };
std::string const jett_dir = "/d/cursors/jett-1";
std::string const sage_dir = "/d/cursors/sage-2";

// The pointer values name no file here, so every reload hands the theme no pointer.
struct Desktop {
    FakeRegistry registry;
    FakePointerTheme theme;
    int reloads = 0;
    PointerReload reload = [this] {
        ++reloads;
        return cursor_pointer_reload(kavrion::testing::real_files(), registry, theme, pointer_decode_limits);
    };

    Value value(std::string_view key, std::string_view name)
    {
        return cursor_reg_read_value(registry, key, name).value();
    }
    ValueMap pointer_values()
    {
        ValueMap values;
        for (auto const* name : { "", "Arrow", "Wait", "Hand", "Scheme Source" })
            values[name] = value(cursor_settings_key, name);
        return values;
    }
    void set(std::string_view name, Value const& value)
    {
        ASSERT_TRUE(cursor_reg_write_value(registry, cursor_settings_key, name, value).ok());
    }
    SavedState record() { return cursor_restore_record_read(registry).value().value(); }
};

std::string scheme_paths(std::string const& dir, bool hand)
{
    return dir + "/arrow.ani,,," + dir + "/wait.ani,,,,,,,,,,," + (hand ? dir + "/hand.cur" : "") + ",,";
}

}

TEST(CursorSchemeApply, WritesThePackAfterSavingWhatTheUserHad)
{
    Desktop desktop;
    desktop.set("Arrow", sz("C:\\mine\\arrow.cur"));
    ASSERT_EQ(cursor_scheme_apply(desktop.registry, jett, jett_dir, desktop.reload).value(), true);
    ValueMap const jett_values { { "", sz("Kavrion · 捷风") }, { "Arrow", sz(jett_dir + "/arrow.ani") },
        { "Hand", sz(jett_dir + "/hand.cur") }, { "Scheme Source", { Value::Dword { 1 } } },
        { "Wait", sz(jett_dir + "/wait.ani") } };
    ValueMap const user_backup { { "", absent }, { "Arrow", sz("C:\\mine\\arrow.cur") }, { "Hand", absent },
        { "Scheme Source", absent }, { "Wait", absent } };
    EXPECT_EQ(desktop.pointer_values(), jett_values);
    EXPECT_EQ(desktop.record(), (SavedState { 1, "jett", jett_dir, "Kavrion · 捷风", user_backup, jett_values }));
    EXPECT_EQ(
        desktop.value(schemes_key, "Kavrion · 捷风"), (Value { Value::ExpandSz { scheme_paths(jett_dir, true) } }));
    EXPECT_EQ(desktop.theme.calls(), (std::vector<std::vector<kavrion::pointer_theme::RoleImages>> { {} }));

    ASSERT_TRUE(cursor_scheme_apply(desktop.registry, jett, jett_dir, desktop.reload).ok());
    EXPECT_EQ(desktop.record().backup, user_backup) << "applied twice: the backup is carried";

    desktop.set("Arrow", sz("C:\\other\\arrow.cur"));
    ASSERT_TRUE(cursor_scheme_apply(desktop.registry, sage, sage_dir, desktop.reload).ok());
    auto const record = desktop.record();
    EXPECT_EQ(record.backup.at("Arrow"), sz("C:\\other\\arrow.cur")) << "the user's new Arrow";
    EXPECT_EQ(record.backup.at("Hand"), absent);
    EXPECT_FALSE(record.written.contains("Hand"));
    EXPECT_EQ(desktop.value(cursor_settings_key, "Hand"), absent) << "jett's Hand goes back to what the user had";
    EXPECT_EQ(desktop.value(schemes_key, "Kavrion · 捷风"), absent);
    EXPECT_EQ(
        desktop.value(schemes_key, "Kavrion · sage"), (Value { Value::ExpandSz { scheme_paths(sage_dir, false) } }));
}

TEST(CursorSchemeApply, EdgesOfTheBackupAndTheSchemesValue)
{
    Desktop leftover;
    leftover.set("Arrow", sz("/d/cursors/old-0/arrow.ani"));
    leftover.theme.answer = kavrion::pointer_theme::Selection::NotTaken;
    EXPECT_EQ(cursor_scheme_apply(leftover.registry, jett, jett_dir, leftover.reload).value(), false);
    EXPECT_EQ(leftover.record().backup.at("Arrow"), absent) << "already in the pointer root";
    EXPECT_EQ(leftover.value(cursor_settings_key, "Arrow"), sz(jett_dir + "/arrow.ani")) << "values stay written";

    Desktop comma;
    ASSERT_TRUE(cursor_scheme_apply(comma.registry, jett, "/d,e/cursors/jett-1", comma.reload).ok());
    EXPECT_EQ(comma.value(cursor_settings_key, "Arrow"), sz("/d,e/cursors/jett-1/arrow.ani"));
    EXPECT_EQ(comma.value(schemes_key, "Kavrion · 捷风"), absent);

    Desktop invalid;
    EXPECT_EQ(
        cursor_scheme_apply(invalid.registry, jett, "/d/\xff", invalid.reload).error().text(), "指针文件夹路径无效");
}

// A pointer value that cannot be written, or pointers the desktop's theme cannot be written with:
// the values, the record and the registered schemes are as before, and the desktop reloads them.
TEST(CursorSchemeApply, AFailedWritePutsEverythingBack)
{
    struct Failure {
        char const* name;
        std::function<void(Desktop&)> plan;
        char const* text;
        int reloads;
    };
    Failure const failures[] = {
        // The record is the first write; the values follow: "", Arrow, Hand, Scheme Source, Wait.
        { "the fifth value", [](Desktop& desktop) { desktop.registry.failing_write = desktop.registry.writes + 6; },
            "无法修改鼠标指针设置，已撤回本次修改", 1 },
        { "the theme", [](Desktop& desktop) { desktop.theme.answer = kavrion::pointer_theme::Selection::NotWritten; },
            "指针文件未能写入磁盘，未改动系统设置", 2 },
    };
    for (auto const& failure : failures) {
        for (bool const earlier : { false, true }) {
            SCOPED_TRACE(std::string(failure.name) + (earlier ? ", over an earlier pack" : ", first apply"));
            Desktop desktop;
            desktop.set("Arrow", sz("C:\\mine\\arrow.cur"));
            if (earlier) {
                ASSERT_TRUE(cursor_scheme_apply(desktop.registry, sage, sage_dir, desktop.reload).ok());
            }
            auto const before = desktop.pointer_values();
            auto const record = cursor_restore_record_read(desktop.registry).value();
            auto const sage_scheme = desktop.value(schemes_key, "Kavrion · sage");
            desktop.reloads = 0;
            failure.plan(desktop);
            auto const applied = cursor_scheme_apply(desktop.registry, jett, jett_dir, desktop.reload);
            ASSERT_FALSE(applied.ok());
            EXPECT_EQ(applied.error().text(), failure.text);
            EXPECT_EQ(desktop.pointer_values(), before);
            EXPECT_EQ(cursor_restore_record_read(desktop.registry).value(), record);
            EXPECT_EQ(desktop.value(schemes_key, "Kavrion · 捷风"), absent);
            EXPECT_EQ(desktop.value(schemes_key, "Kavrion · sage"), sage_scheme);
            EXPECT_EQ(desktop.reloads, failure.reloads);
        }
    }
}

TEST(CursorSchemeRestore, WritesBackOnlyWhatIsStillTheProgramsOwn)
{
    Desktop nothing;
    EXPECT_EQ(cursor_scheme_restore(nothing.registry, nothing.reload).value(), RestoreOutcome::NothingToRestore);
    EXPECT_EQ(nothing.registry.writes, 0);
    EXPECT_EQ(nothing.reloads, 0);

    Desktop desktop;
    desktop.set("Wait", sz("C:\\mine\\wait.ani"));
    ASSERT_TRUE(cursor_scheme_apply(desktop.registry, jett, jett_dir, desktop.reload).ok());
    desktop.set("Arrow", sz("C:\\chosen\\arrow.cur"));
    desktop.set("Hand", sz(sage_dir + "/hand.cur"));
    desktop.reloads = 0;
    ASSERT_EQ(cursor_scheme_restore(desktop.registry, desktop.reload).value(), RestoreOutcome::Restored);
    EXPECT_EQ(desktop.pointer_values(),
        (ValueMap { { "", absent }, { "Arrow", sz("C:\\chosen\\arrow.cur") }, { "Hand", absent },
            { "Scheme Source", absent }, { "Wait", sz("C:\\mine\\wait.ani") } }));
    EXPECT_FALSE(cursor_restore_record_read(desktop.registry).value().has_value());
    EXPECT_EQ(desktop.value(schemes_key, "Kavrion · 捷风"), absent);
    EXPECT_EQ(desktop.reloads, 1);
}

// The values are back and the record is gone either way; a desktop that did not take the pointers
// up again is not reported as restored.
TEST(CursorSchemeRestore, SaysWhenTheDesktopDidNotTakeThePointersUp)
{
    for (auto const answer :
        { kavrion::pointer_theme::Selection::NotTaken, kavrion::pointer_theme::Selection::NotWritten }) {
        Desktop desktop;
        desktop.set("Wait", sz("C:\\mine\\wait.ani"));
        ASSERT_TRUE(cursor_scheme_apply(desktop.registry, jett, jett_dir, desktop.reload).ok());
        desktop.theme.answer = answer;
        EXPECT_EQ(cursor_scheme_restore(desktop.registry, desktop.reload).value(), RestoreOutcome::NotRefreshed);
        EXPECT_EQ(desktop.value(cursor_settings_key, "Wait"), sz("C:\\mine\\wait.ani"));
        EXPECT_FALSE(cursor_restore_record_read(desktop.registry).value().has_value());
    }
}

TEST(CursorSchemeRestore, ASecondRestoreFinishesAfterAFailedWrite)
{
    Desktop desktop;
    desktop.set("Wait", sz("C:\\mine\\wait.ani"));
    ASSERT_TRUE(cursor_scheme_apply(desktop.registry, jett, jett_dir, desktop.reload).ok());
    desktop.registry.failing_write = desktop.registry.writes + 3;
    EXPECT_EQ(cursor_scheme_restore(desktop.registry, desktop.reload).error().text(), "无法修改鼠标指针设置");
    EXPECT_EQ(desktop.value(cursor_settings_key, ""), absent);
    EXPECT_EQ(desktop.value(cursor_settings_key, "Arrow"), absent);
    EXPECT_EQ(desktop.value(cursor_settings_key, "Hand"), sz(jett_dir + "/hand.cur"));
    EXPECT_TRUE(cursor_restore_record_read(desktop.registry).value().has_value());
    EXPECT_NE(desktop.value(schemes_key, "Kavrion · 捷风"), absent);

    // "Scheme Source" is the program's only together with the default value, which went back first.
    ASSERT_EQ(cursor_scheme_restore(desktop.registry, desktop.reload).value(), RestoreOutcome::Restored);
    EXPECT_EQ(desktop.pointer_values(),
        (ValueMap { { "", absent }, { "Arrow", absent }, { "Hand", absent },
            { "Scheme Source", { Value::Dword { 1 } } }, { "Wait", sz("C:\\mine\\wait.ani") } }));
    EXPECT_FALSE(cursor_restore_record_read(desktop.registry).value().has_value());
}
