/*
 * Checks how desktop preferences are read from and written to their settings file, and how the
 * main page reads and changes them. Loading accepts only a complete regular file of at most 4096
 * bytes, holding exactly both boolean keys in object form or as a two-element array. Anything else
 * falls back to both preferences on, with an error text. Saving writes a pretty form through a
 * temporary file and a rename, and each failing step has its own text. The command tests show that
 * a failed save leaves the status and shortcut as they were, while shortcut failures land in the
 * status rather than the reply.
 */
#include "desktop/desktop_fixture.h"
#include "desktop/desktop_preferences_file.h"
#include "desktop/quick_open.h"
#include "support/file_text.h"
#include "support/folder_entries.h"
#include "support/real_files.h"
#include "support/save_failures.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace kavrion;
using kavrion::testing::CallCase;
using kavrion::testing::DesktopFixture;
using kavrion::testing::file_text;
using kavrion::testing::names_in;
using kavrion::testing::SaveFailure;
using kavrion::testing::TemporaryFolder;

namespace {

// The text expected for every rejected file.
constexpr char const* invalid = "桌面偏好文件无效，暂时使用默认设置";

// A valid file padded with spaces to exactly `size` bytes.
std::string padded(std::size_t size)
{
    // Callers must pass a size no smaller than this text; the spaces fill the rest.
    std::string text = R"({"quickOpenEnabled":false,"stayInTray":false})";
    return text + std::string(size - text.size(), ' ');
}

}

TEST(DesktopPreferencesFile, LoadsOnlyACompleteValidFile)
{
    struct Case {
        char const* name;
        // `error` is null for a file that must load.
        std::string content; // "<folder>" for a folder, "<link>" for a link to a valid file, "<pipe>" for a pipe
        bool quick_open;
        bool stay_in_tray;
        char const* error;
    };
    // On every error the preferences are both true. Key order does not matter. The array is read
    // as [quickOpenEnabled, stayInTray], so [false, true] gives quick open off and tray on. The
    // limit includes 4096 bytes and rejects 4097.
    Case const cases[] = {
        { "both keys", R"({"stayInTray":false,"quickOpenEnabled":true})", true, false, nullptr },
        { "array form", "[false, true]", false, true, nullptr },
        { "exactly 4096 bytes", padded(4096), false, false, nullptr },
        { "4097 bytes", padded(4097), true, true, invalid },
        { "one key only", R"({"quickOpenEnabled":false})", true, true, invalid },
        { "extra key", R"({"quickOpenEnabled":false,"stayInTray":false,"theme":"dark"})", true, true, invalid },
        { "repeated key", R"({"quickOpenEnabled":false,"quickOpenEnabled":false,"stayInTray":false})", true, true,
            invalid },
        { "text instead of a boolean", R"({"quickOpenEnabled":"true","stayInTray":false})", true, true, invalid },
        { "short array", "[false]", true, true, invalid },
        { "text after the value", R"({"quickOpenEnabled":false,"stayInTray":false} x)", true, true, invalid },
        { "empty", "", true, true, invalid },
        { "a folder", "<folder>", true, true, invalid },
        { "a link", "<link>", true, true, invalid },
        { "a pipe", "<pipe>", true, true, invalid },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        auto const path = folder / "desktop-settings.json";
        if (c.content == "<folder>") {
            std::filesystem::create_directory(path);
        } else if (c.content == "<link>") {
            std::ofstream(folder / "elsewhere.json") << R"({"quickOpenEnabled":false,"stayInTray":false})";
            // The link points to valid content, yet is still rejected: only a plain file is read.
            std::filesystem::create_symlink(folder / "elsewhere.json", path);
        } else if (c.content == "<pipe>") {
            // ASSERT stops this case if the pipe cannot be made, since the load below needs it.
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        } else {
            std::ofstream(path, std::ios::binary) << c.content;
        }
        // The loader receives the folder and names the file inside it itself.
        auto const loaded = load_desktop_preferences(kavrion::testing::real_files(), folder.path());
        EXPECT_EQ(loaded.settings_path, path);
        EXPECT_EQ(loaded.preferences, (records::DesktopPreferences { c.quick_open, c.stay_in_tray }));
        EXPECT_EQ(loaded.error.value_or(""), c.error ? c.error : "");
    }
}

TEST(DesktopPreferencesFile, MissingFileOrFolder)
{
    TemporaryFolder folder;
    // A missing folder is not an error and gives both preferences on.
    auto const missing = load_desktop_preferences(kavrion::testing::real_files(), folder / "absent");
    EXPECT_EQ(missing.preferences, (records::DesktopPreferences { true, true }));
    EXPECT_FALSE(missing.error);
    EXPECT_FALSE(std::filesystem::exists(folder / "absent")) << "the loader never writes";

    // Without any folder there is no path, and the error warns that settings cannot be saved.
    auto const unresolved = load_desktop_preferences(kavrion::testing::real_files(), std::nullopt);
    EXPECT_FALSE(unresolved.settings_path);
    EXPECT_EQ(unresolved.error, "桌面偏好目录不可用，本次设置无法保存");
}

TEST(DesktopPreferencesFile, SavesThePrettyFormThroughATemporaryFile)
{
    TemporaryFolder folder;
    // The nested folder does not exist yet, so the save must create it.
    auto const path = folder / "nested" / "desktop-settings.json";
    ASSERT_TRUE(save_desktop_preferences(kavrion::testing::real_files(), path, { true, false }));
    // Two-space indent and no trailing newline.
    EXPECT_EQ(file_text(path), "{\n  \"quickOpenEnabled\": true,\n  \"stayInTray\": false\n}");
    // Only the final file remains, so no temporary is left behind.
    EXPECT_EQ(names_in(folder / "nested"), std::vector<std::string> { "desktop-settings.json" });
    // Reloading what was saved gives back the same values.
    EXPECT_EQ(load_desktop_preferences(kavrion::testing::real_files(), folder / "nested").preferences,
        (records::DesktopPreferences { true, false }));
}

TEST(DesktopPreferencesFile, EachFailingStepHasItsText)
{
    std::string const file = "desktop-settings.json";
    struct Case {
        char const* name;
        // `arrange` prepares the temporary folder before the save runs into "app" inside it.
        void (*arrange)(std::filesystem::path const& folder);
        std::string file;
        char const* text;
    };
    Case const cases[] = {
        { "the folder is a file", [](auto const& folder) { std::ofstream(folder / "app"); }, file,
            "无法创建桌面偏好目录" },
        // A name of 255 bytes leaves no room for the temporary's longer one.
        { "no room for the temporary file's name", [](auto const&) {}, std::string(250, 'd') + ".json",
            "无法保存桌面偏好，请检查磁盘空间或目录权限" },
        { "a folder with content where the file goes",
            [](auto const& folder) {
                // A non-empty folder at the target path cannot be replaced by the rename.
                std::filesystem::create_directories(folder / "app" / "desktop-settings.json" / "inside");
            },
            file, "无法更新桌面偏好，请稍后重试" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        c.arrange(folder.path());
        auto const saved
            = save_desktop_preferences(kavrion::testing::real_files(), folder / "app" / c.file, { true, true });
        ASSERT_FALSE(saved);
        EXPECT_EQ(saved.error().text(), c.text);
    }
    // A bare file name has no parent folder, which gives its own text.
    EXPECT_EQ(save_desktop_preferences(kavrion::testing::real_files(), "desktop-settings.json", { true, true })
                  .error()
                  .text(),
        "桌面偏好目录不可用");
}

TEST(DesktopPreferencesFile, EachStepOfTheSaveFailsWithItsOwnText)
{
    TemporaryFolder folder;
    auto const path = folder / "app" / "desktop-settings.json";
    // A first real save succeeds, so the folder and file already exist before the failing cases.
    ASSERT_TRUE(save_desktop_preferences(kavrion::testing::real_files(), path, { false, false }));
    // Each case makes one file call fail and names the text that step must produce.
    SaveFailure const cases[] = {
        { "the folder", { .call = files::FileCall::MakeFolders }, "无法创建桌面偏好目录" },
        { "the temporary", { .call = files::FileCall::CreateNew }, "无法保存桌面偏好，请检查磁盘空间或目录权限" },
        { "the write", { .call = files::FileCall::WriteFlushed }, "无法写入桌面偏好，请检查磁盘空间" },
        { "the move", { .call = files::FileCall::Rename }, "无法更新桌面偏好，请稍后重试" },
    };
    kavrion::testing::expect_save_failures(path, cases, [&](auto const& files) {
        return save_desktop_preferences(*files, path, { true, true });
    });
}

TEST(DesktopPreferencesCommands, ReadAndChangeThroughTheMainPage)
{
    DesktopFixture fixture;
    // A file with one key is invalid, so the program starts from the defaults and reports the
    // preferences error.
    fixture.write_settings(R"({"quickOpenEnabled":true})");
    auto& program = fixture.start();
    // Rows run in order against one program. "turned off" saves, drops the shortcut and clears the
    // preferences error. The array form then turns quick open back on and registers the shortcut
    // again.
    CallCase const cases[] = {
        { "status at start", "main", "get_desktop_preferences", "{}", true,
            R"({"quickOpenEnabled":true,"stayInTray":true,"shortcutRegistered":true,"shortcutError":null,)"
            R"("trayAvailable":true,"trayError":null,"preferencesError":"桌面偏好文件无效，暂时使用默认设置"})" },
        { "missing argument", "main", "set_desktop_preferences", "{}", false,
            "invalid args `preferences` for command `set_desktop_preferences`: command set_desktop_preferences "
            "missing required key preferences" },
        { "short array", "main", "set_desktop_preferences", R"({"preferences":[false]})", false,
            "invalid args `preferences` for command `set_desktop_preferences`: invalid length 1, expected struct "
            "DesktopPreferences with 2 elements" },
        { "another window", "mini-panel", "get_desktop_preferences", "{}", false, "此页面无权调用桌面功能" },
        { "turned off", "main", "set_desktop_preferences",
            R"({"preferences":{"quickOpenEnabled":false,"stayInTray":false}})", true,
            R"({"quickOpenEnabled":false,"stayInTray":false,"shortcutRegistered":false,"shortcutError":null,)"
            R"("trayAvailable":true,"trayError":null,"preferencesError":null})" },
        { "array form", "main", "set_desktop_preferences", R"({"preferences":[true,false]})", true,
            R"({"quickOpenEnabled":true,"stayInTray":false,"shortcutRegistered":true,"shortcutError":null,)"
            R"("trayAvailable":true,"trayError":null,"preferencesError":null})" },
    };
    expect_answers(program, cases);
    // The file holds the last save.
    EXPECT_EQ(file_text(fixture.settings_file()), "{\n  \"quickOpenEnabled\": true,\n  \"stayInTray\": false\n}");
    EXPECT_EQ(fixture.shortcuts().registered, std::vector { quick_open_shortcut });
}

TEST(DesktopPreferencesCommands, AFailedSaveChangesNothing)
{
    DesktopFixture fixture;
    auto& program = fixture.start();
    // A non-empty folder at the settings path makes the rename step fail.
    std::filesystem::create_directories(fixture.settings_file() / "inside");
    auto const reply = program.call(
        "main", "set_desktop_preferences", R"({"preferences":{"quickOpenEnabled":false,"stayInTray":false}})");
    EXPECT_FALSE(reply.resolved);
    EXPECT_EQ(reply.text, "无法更新桌面偏好，请稍后重试");
    // The save is attempted before any shortcut change, so on failure neither preferences nor
    // registration change.
    EXPECT_EQ(fixture.shortcuts().registered, std::vector { quick_open_shortcut }) << "the shortcut is untouched";
    auto const status = fixture.status();
    EXPECT_TRUE(status.quick_open_enabled);
    EXPECT_TRUE(status.stay_in_tray);
}

TEST(DesktopPreferencesCommands, ShortcutFailuresGoIntoTheReply)
{
    struct Case {
        char const* name;
        bool shortcuts_fail;
        bool unregister_fails;
        bool registered;
        char const* error;
    };
    // The save still succeeds: with no facility the shortcut was never registered; with a failing
    // unregister it stays registered with the stuck text.
    Case const cases[] = {
        { "no facility", true, false, false, "系统快捷唤起暂时不可用，仍可从任务栏打开Kavrion" },
        { "cannot be released", false, true, true, "快捷唤起暂时无法关闭，请退出并重新打开Kavrion" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        DesktopFixture fixture;
        fixture.shortcuts_fail = c.shortcuts_fail;
        auto& program = fixture.start();
        if (c.unregister_fails)
            fixture.shortcuts().fail_unregister = true;
        auto const reply = program.call(
            "main", "set_desktop_preferences", R"({"preferences":{"quickOpenEnabled":false,"stayInTray":true}})");
        EXPECT_TRUE(reply.resolved) << reply.text;
        auto const status = fixture.status();
        EXPECT_FALSE(status.quick_open_enabled);
        EXPECT_EQ(status.shortcut_registered, c.registered);
        EXPECT_EQ(status.shortcut_error, c.error);
    }
}

TEST(DesktopPreferencesCommands, RefusedWhenTheStateIsUnavailable)
{
    DesktopFixture fixture;
    auto& program = fixture.start();
    auto& desktop = fixture.desktop();
    // Holds the status lock while an exception leaves the scope.
    try {
        auto held = desktop.status.lock();
        throw std::runtime_error("poison");
    } catch (std::runtime_error const&) {
    }
    // After that, both commands answer with the unavailable text.
    for (char const* command : { "get_desktop_preferences", "set_desktop_preferences" }) {
        SCOPED_TRACE(command);
        auto const reply = program.call("main", command, R"({"preferences":[true,true]})");
        EXPECT_EQ(reply.text, "桌面偏好暂时不可用");
    }
    // The close is still cancelled, but the program quits instead of hiding.
    EXPECT_TRUE(fixture.report({ .kind = shell::WindowEvent::Kind::CloseRequested }));
    EXPECT_EQ(program.wait_for_exit(), 0) << "a close quits when the status cannot be read";
}

TEST(DesktopPreferencesCommands, WithoutAFolderNothingCanBeSaved)
{
    DesktopFixture fixture;
    auto& program = fixture.start();
    // Without a path, set is refused before anything is written.
    fixture.desktop().settings_path.reset();
    EXPECT_EQ(program.call("main", "set_desktop_preferences", R"({"preferences":[true,true]})").text,
        "桌面偏好目录不可用，无法保存设置");
}

TEST(DesktopQuit, OnlyTheMainPageQuits)
{
    DesktopFixture fixture;
    auto& program = fixture.start();
    // The assistant page is refused, and the quitting flag stays clear.
    EXPECT_EQ(program.call("mini-panel", "desktop_quit").text, "此页面无权调用桌面功能");
    EXPECT_FALSE(fixture.desktop().quitting.load());
    auto const reply = program.call("main", "desktop_quit");
    EXPECT_TRUE(reply.resolved);
    EXPECT_EQ(reply.text, "null");
    EXPECT_EQ(program.wait_for_exit(), 0);
    EXPECT_TRUE(fixture.desktop().quitting.load());
}
