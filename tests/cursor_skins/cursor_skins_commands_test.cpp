// The three pointer commands as the main page calls them, through the program's command table, with
// the registry in memory and the pointer theme's fake.

#include "commands/command_table.h"
#include "cursor_skins/cursor_registry.h"
#include "cursor_skins/cursor_settings_lock.h"
#include "cursor_skins/cursor_skins_commands.h"
#include "platform/files/linux_files.h"
#include "platform/pointer_theme/fake_pointer_theme.h"
#include "platform/registry/fake_registry.h"
#include "support/environment.h"
#include "support/headless_app.h"
#include "support/real_files.h"
#include "support/temporary_folder.h"
#include "support/windows.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/file.h>

using namespace kavrion;
using kavrion::testing::CallCase;
namespace fs = std::filesystem;

namespace {

// The answer expected whenever the pointer-settings lock is taken, whether by this process or by
// another open of the lock file.
constexpr char const* busy = "指针设置正在处理中，请稍后重试";
// The status text when no pack is applied. The tests also expect it after a restore, and from a
// restore with nothing to undo.
constexpr char const* no_pack
    = R"({"pack":null,"active":false,"changedOutside":false,"pointerSize":null,"windowsStyle":false})";
// The registry key under which set_policy writes the policy value, in either hive.
constexpr char const* policy_key = "Software\\Policies\\Microsoft\\Windows\\Personalization";

// Builds an app with a main window and a mini-panel window, each on its own page, and routes the
// cursor commands through the command table, so a call can be sent from either window.
shell::Builder main_and_panel()
{
    shell::Builder builder;
    builder.setup([](shell::App& app) -> Result<void> {
        for (auto const* label : { "main", "mini-panel" }) {
            auto const page = std::string(label) == "main" ? "index.html" : "mini/index.html";
            // A window that fails to open ends the setup with its error.
            if (auto made = app.runtime().create_window({ .label = label, .url = page, .visible = true }); !made)
                return made;
        }
        return {};
    });
    builder.invoke_handler(commands::table_handler(commands::CommandTable { cursor_skins::cursor_skins_commands() }));
    return builder;
}

// Throws from its first read: the work of the command that reads it ends abnormally.
class ThrowingRegistry final : public registry::Registry {
public:
    registry::Status create_key(registry::Hive, std::string_view) override { return registry::Status::Failed; }
    registry::ValueRead query_value(registry::Hive, std::string_view, std::string_view) override
    {
        throw std::runtime_error("unreadable");
    }
    registry::Status set_value(registry::Hive, std::string_view, std::string_view, registry::RawValue const&) override
    {
        return registry::Status::Failed;
    }
    registry::Status delete_value(registry::Hive, std::string_view, std::string_view) override
    {
        return registry::Status::Failed;
    }
    registry::Status delete_key_tree(registry::Hive, std::string_view) override { return registry::Status::Failed; }
};

// Members are built in the order written, so the temporary folder and the environment exist before
// the app. They are torn down in reverse, so the app goes before the folder it used.
struct CursorCommands : ::testing::Test {
    kavrion::testing::TemporaryFolder data;
    kavrion::testing::ScopedEnvironment environment;
    shell::Builder builder = main_and_panel();
    kavrion::testing::HeadlessApp program { builder };
    // Kept as a shared pointer so a test can write policy values into the same fake that the app
    // reads once use_registry hands it over.
    std::shared_ptr<registry::FakeRegistry> registry = std::make_shared<registry::FakeRegistry>();
    std::shared_ptr<pointer_theme::FakePointerTheme> theme = std::make_shared<pointer_theme::FakePointerTheme>();
    // The tests find the lock file and the cursors folder under this path.
    fs::path const data_dir = data / "top.kavrion.client";

    void SetUp() override
    {
        ASSERT_TRUE(program.built()) << program.error();
        // Pointing LOCALAPPDATA at the temporary folder keeps everything the commands write inside
        // it.
        environment.set("LOCALAPPDATA", data.path().string());
        // The registry is left out here. Each test picks one with use_registry, and the last test
        // runs with none.
        program.app().states().manage(std::shared_ptr<pointer_theme::PointerTheme>(theme));
        program.app().states().manage(std::shared_ptr<files::Files>(std::make_shared<files::LinuxFiles>()));
    }
    // Waits as long as the work takes: rendering a pack is slow under the sanitizers.
    shell::Answer call(std::string const& command, std::string const& arguments = "{}")
    {
        // Sends the command name and the argument JSON as one request from the main window, then
        // blocks on the answer.
        return program.runtime()
            .call({ "main", "main" }, R"({"cmd":")" + command + R"(","args":)" + arguments + "}")
            .get();
    }
    void use_registry(std::shared_ptr<registry::Registry> used) { program.app().states().manage(std::move(used)); }
    void set_policy(registry::Hive hive, registry::RawValue const& value)
    {
        // A failed ASSERT here returns only from this helper, so the calling test carries on and
        // can report further failures.
        ASSERT_EQ(registry->create_key(hive, policy_key), registry::Status::Ok);
        ASSERT_EQ(registry->set_value(hive, policy_key, "NoChangingMousePointers", value), registry::Status::Ok);
    }
    void clear_policy()
    {
        // Both hives are cleared so that one case's values never reach the next. The status is
        // ignored because the key may not exist.
        for (auto const hive : { registry::Hive::CurrentUser, registry::Hive::LocalMachine })
            (void)registry->delete_key_tree(hive, policy_key);
    }
    bool pack_folders_exist() { return fs::exists(data_dir / "cursors"); }
};

// Type 4 is the registry's DWORD type. The bytes are taken as given, so a test can also build a
// DWORD of the wrong length.
registry::RawValue dword(std::vector<std::uint8_t> bytes) { return { 4, std::move(bytes) }; }

}

TEST_F(CursorCommands, AnswersOnlyTheMainPageAndTurnsBusyCallsAway)
{
    use_registry(registry);
    // The mini-panel is refused with a permission message, and the main page gets the empty
    // status.
    CallCase const free_cases[] = {
        { "from the assistant", "mini-panel", "cursor_skin_status", "{}", false, "此页面无权调用桌面功能" },
        { "status", "main", "cursor_skin_status", "{}", true, no_pack },
    };
    kavrion::testing::expect_answers(program, free_cases);

    // All of these run while the lock is held. The capitalised id is answered with its own error,
    // not the busy text, so an unknown pack is turned away without waiting. Lowercase jett is a
    // known pack and does wait for the lock.
    CallCase const held_cases[] = {
        { "an unknown pack is answered at once", "main", "cursor_skin_apply", R"({"pack":"Jett"})", false,
            "没有这套指针" },
        { "a second apply", "main", "cursor_skin_apply", R"({"pack":"jett"})", false, busy },
        { "status during an apply", "main", "cursor_skin_status", "{}", false, busy },
        { "restore", "main", "cursor_skin_restore", "{}", false, busy },
    };
    {
        // The lock is held only for this block, and leaving the block frees it for the next part.
        auto const held = cursor_skins::cursor_settings_try_lock(kavrion::testing::real_files(), data_dir);
        ASSERT_TRUE(held);
        kavrion::testing::expect_answers(program, held_cases);
    }
    {
        // Another process: a lock on an open file of its own.
        UniqueFd other(::open((data_dir / "cursor-settings.lock").c_str(), O_RDWR | O_CLOEXEC));
        ASSERT_TRUE(other.is_open());
        ASSERT_EQ(::flock(other.get(), LOCK_EX | LOCK_NB), 0);
        EXPECT_EQ(call("cursor_skin_status").text, busy);
    }
    // Closing the descriptor at the end of the block dropped the lock.
    EXPECT_EQ(call("cursor_skin_status").text, no_pack) << "free again";
    // No call so far got far enough to render a pack.
    EXPECT_FALSE(pack_folders_exist());
}

TEST_F(CursorCommands, ThePolicyValueOneAloneBlocks)
{
    use_registry(registry);
    using registry::Hive;
    struct Case {
        char const* name;
        std::optional<registry::RawValue> user;
        std::optional<registry::RawValue> machine;
    };
    // A value of 1 in either hive blocks, even when the user hive holds 0.
    Case const blocked[] = {
        { "machine 1", std::nullopt, dword({ 1, 0, 0, 0 }) },
        { "user 0, machine 1", dword({ 0, 0, 0, 0 }), dword({ 1, 0, 0, 0 }) },
        { "user 1", dword({ 1, 0, 0, 0 }), std::nullopt },
    };
    for (auto const& c : blocked) {
        SCOPED_TRACE(c.name);
        // Clearing first keeps a value from an earlier case out of this one.
        clear_policy();
        if (c.user)
            set_policy(Hive::CurrentUser, *c.user);
        if (c.machine)
            set_policy(Hive::LocalMachine, *c.machine);
        auto const reply = call("cursor_skin_apply", R"({"pack":"jett"})");
        EXPECT_FALSE(reply.resolved);
        EXPECT_EQ(reply.text, "这台电脑的管理策略不允许更改鼠标指针");
        EXPECT_FALSE(pack_folders_exist()) << "nothing rendered";
    }

    // Neither a text "1" nor a DWORD of three bytes blocks: the apply goes through. The desktop does
    // not take the pointers up, so it answers that, and the scheme stays.
    clear_policy();
    // Type 1 is the registry's string type, so these bytes are text rather than a number. The
    // machine value is a DWORD one byte short.
    set_policy(Hive::CurrentUser, { 1, { '1', 0, 0, 0 } });
    set_policy(Hive::LocalMachine, dword({ 1, 0, 0 }));
    theme->answer = pointer_theme::Selection::NotTaken;
    auto const applied = call("cursor_skin_apply", R"({"pack":"jett"})");
    EXPECT_FALSE(applied.resolved);
    EXPECT_EQ(applied.text, "指针已设置，但 Windows 没有立即刷新，重新登录电脑后生效");
    EXPECT_EQ(call("cursor_skin_status").text,
        R"({"pack":"jett","active":true,"changedOutside":false,"pointerSize":null,"windowsStyle":false})");
    // The theme gets one call, carrying fifteen entries.
    ASSERT_EQ(theme->calls().size(), 1u);
    EXPECT_EQ(theme->calls().front().size(), 15u) << "every role of the pack";
    EXPECT_TRUE(pack_folders_exist());

    // The restore puts the values back and prunes, and says that the desktop did not take them up.
    auto const restored = call("cursor_skin_restore");
    EXPECT_FALSE(restored.resolved);
    EXPECT_EQ(restored.text, "指针已设置，但 Windows 没有立即刷新，重新登录电脑后生效");
    EXPECT_TRUE(theme->calls().back().empty()) << "the earlier theme put back";
    EXPECT_TRUE(fs::is_empty(data_dir / "cursors")) << "pack folders pruned";
    EXPECT_EQ(call("cursor_skin_status").text, no_pack);
    // A restore with nothing applied answers with the empty status.
    EXPECT_EQ(call("cursor_skin_restore").text, no_pack) << "nothing to restore";
}

TEST_F(CursorCommands, WorkThatThrowsLeavesTheLockBusyForGood)
{
    use_registry(std::make_shared<ThrowingRegistry>());
    // The first status reads the throwing registry, so its work ends abnormally and it answers
    // with the unfinished-task message. The lock is never let go, so every later call, restore
    // included, is turned away as busy.
    EXPECT_EQ(call("cursor_skin_status").text, "指针设置任务未完成，请重新查看当前状态");
    EXPECT_EQ(call("cursor_skin_status").text, busy);
    EXPECT_EQ(call("cursor_skin_restore").text, busy);
}

TEST_F(CursorCommands, WithoutARegistryTheStatusIsAFailedRead)
{
    // No registry was placed in the app's state, so the status cannot read the pointer settings
    // and answers with the failed-read message.
    EXPECT_EQ(call("cursor_skin_status").text, "无法读取鼠标指针设置");
}
