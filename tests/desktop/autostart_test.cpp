#include "desktop/autostart.h"
#include "platform/registry/fake_registry.h"
#include "platform/registry/file_registry.h"
#include "platform/registry/registry_text.h"
#include "platform/registry/run_key_mirror.h"
#include "support/file_text.h"
#include "support/real_files.h"
#include "support/temporary_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace kavrion;
using registry::Hive;
using registry::RawValue;

namespace {

constexpr std::string_view run_key = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr char const* unreadable = "无法读取开机启动设置";

std::string executable() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

std::string expected_line() { return "\"" + executable() + "\" --autostart"; }

std::vector<std::uint8_t> utf16(std::string const& text, bool terminated = true)
{
    auto data = registry::string_value_data(text);
    if (!terminated)
        data.resize(data.size() - 2);
    return data;
}

}

TEST(Autostart, TheCommandLineQuotesThisExecutable)
{
    auto const line = autostart_command_line();
    ASSERT_TRUE(line);
    EXPECT_EQ(*line, expected_line());
}

TEST(Autostart, ReadsOnlyItsOwnStringValue)
{
    struct Case {
        char const* name;
        std::optional<RawValue> stored;
        std::variant<bool, char const*> read;
    };
    auto const exact = utf16(expected_line());
    auto padded_to = [&](std::size_t size) {
        auto data = exact;
        data.resize(size, 0);
        return data;
    };
    auto odd = utf16(expected_line(), false);
    odd.push_back(0);
    Case const cases[] = {
        { "no value", std::nullopt, false },
        { "its own value", RawValue { registry::type_sz, exact }, true },
        { "without its terminator", RawValue { registry::type_sz, utf16(expected_line(), false) }, true },
        { "an odd size", RawValue { registry::type_sz, odd }, true },
        { "text after a zero", RawValue { registry::type_sz, utf16(expected_line() + std::string(1, '\0') + "x") },
            true },
        { "32768 bytes", RawValue { registry::type_sz, padded_to(32768) }, true },
        { "32769 bytes", RawValue { registry::type_sz, padded_to(32769) }, unreadable },
        { "expandable string", RawValue { registry::type_expand_sz, exact }, unreadable },
        { "binary", RawValue { 3, exact }, unreadable },
        { "path not quoted", RawValue { registry::type_sz, utf16(executable() + " --autostart") }, false },
        { "another executable", RawValue { registry::type_sz, utf16("\"/opt/old/kavrion\" --autostart") }, false },
        { "other case", RawValue { registry::type_sz, utf16("\"" + executable() + "\" --Autostart") }, false },
        { "empty", RawValue { registry::type_sz, {} }, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        registry::FakeRegistry store;
        ASSERT_EQ(store.create_key(Hive::CurrentUser, run_key), registry::Status::Ok);
        if (c.stored)
            store.set_value(Hive::CurrentUser, run_key, "Kavrion桌面版", *c.stored);
        auto const read = read_autostart_entry(store);
        if (std::holds_alternative<bool>(c.read)) {
            ASSERT_TRUE(read) << read.error().text();
            EXPECT_EQ(*read, std::get<bool>(c.read));
        } else {
            ASSERT_FALSE(read);
            EXPECT_EQ(read.error().text(), std::get<char const*>(c.read));
        }
    }
}

TEST(Autostart, WritesAndRemovesTheValue)
{
    registry::FakeRegistry store;
    EXPECT_FALSE(*read_autostart_entry(store)) << "no key reads as off";
    EXPECT_TRUE(write_autostart_entry(store, false)) << "removing what is not there succeeds";
    for (int time = 0; time < 2; ++time)
        EXPECT_TRUE(write_autostart_entry(store, true));
    auto const stored
        = store.query_value(Hive::CurrentUser, "software\\microsoft\\windows\\currentversion\\RUN", "kavrion桌面版");
    ASSERT_EQ(stored.status, registry::Status::Ok);
    EXPECT_EQ(stored.value, (RawValue { registry::type_sz, utf16(expected_line()) }));
    EXPECT_TRUE(*read_autostart_entry(store));
    EXPECT_TRUE(write_autostart_entry(store, false));
    EXPECT_FALSE(*read_autostart_entry(store));
}

TEST(Autostart, RegistryFailuresHaveTheirTexts)
{
    registry::FakeRegistry no_key;
    no_key.fail_create_key = true;
    EXPECT_EQ(write_autostart_entry(no_key, true).error().text(), "无法更新开机启动设置，请检查账户权限");
    EXPECT_EQ(no_key.writes, 0);

    registry::FakeRegistry no_write;
    no_write.fail_writes = true;
    EXPECT_EQ(write_autostart_entry(no_write, true).error().text(), "开机启动设置未能保存");
    EXPECT_EQ(write_autostart_entry(no_write, false).error().text(), "开机启动设置未能保存");

    registry::FakeRegistry no_read;
    no_read.fail_reads = true;
    EXPECT_EQ(read_autostart_entry(no_read).error().text(), unreadable);
}

TEST(Autostart, TheEntryAppearsAndDisappearsOnTheDesktop)
{
    kavrion::testing::TemporaryFolder home;
    registry::FileRegistry store(
        kavrion::testing::real_files(), home / "roaming" / "registry", home / "config" / "autostart");
    auto const entry = home / "config" / "autostart" / registry::autostart_entry_name("Kavrion桌面版");
    EXPECT_EQ(entry.filename(), "kavrion-run-kavrion桌面版.desktop");

    ASSERT_TRUE(write_autostart_entry(store, true));
    auto const text = kavrion::testing::file_text(entry);
    EXPECT_NE(text.find("\nExec=" + executable() + " --autostart\n"), std::string::npos) << text;
    registry::FileRegistry again(kavrion::testing::real_files(), home / "roaming" / "registry", std::nullopt);
    EXPECT_TRUE(*read_autostart_entry(again)) << "kept in the store";

    ASSERT_TRUE(write_autostart_entry(store, false));
    EXPECT_FALSE(std::filesystem::exists(entry));
    EXPECT_FALSE(*read_autostart_entry(store));
}

TEST(Autostart, AStoreThatCannotBeWrittenIsAnAccountFailure)
{
    kavrion::testing::TemporaryFolder home;
    std::ofstream(home / "registry");
    registry::FileRegistry store(kavrion::testing::real_files(), home / "registry", home / "autostart");
    EXPECT_EQ(write_autostart_entry(store, true).error().text(), "无法更新开机启动设置，请检查账户权限");
    EXPECT_FALSE(std::filesystem::exists(home / "autostart"));
}
