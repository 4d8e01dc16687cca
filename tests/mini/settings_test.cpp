/*
 * Checks the mini settings rules and the settings file: validation reports only the first rule
 * broken, loading turns any unusable file into the defaults with no position, and each step of a
 * save through a temporary and a rename refuses with its own text.
 */
#include "mini/settings_program.h"
#include "mini/settings_rules.h"
#include "support/real_files.h"
#include "support/save_failures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sys/stat.h>

using namespace kavrion;
using namespace kavrion::testing;
using records::mini::MiniSettings;

namespace {

// The single refusal text shared by every malformed hotkey.
constexpr char const* hotkey_refused = "快捷键需包含 Alt、Ctrl 或 Shift 等修饰键和一个按键";

MiniSettings with_hotkey(std::string hotkey) { return { .hotkey = std::move(hotkey) }; }

}

TEST(MiniSettingsRules, FirstBrokenRuleWins)
{
    struct Case {
        char const* name;
        MiniSettings settings;
        char const* refusal; // none: valid
    };
    // Opacity is accepted from 0.35 through 1.0 inclusive, with NaN and infinity refused; ball
    // sizes match case-sensitively, and the size is checked before the opacity. The 80-byte hotkey
    // is 4 + 75 + 1 bytes and passes, while one more space fails. The workbench-search combination
    // is recognised in any case and spacing, but adding Shift makes it another combination.
    Case const cases[] = {
        { "defaults", {}, nullptr },
        { "opacity 0.35", { .opacity = 0.35 }, nullptr },
        { "opacity 1.0", { .opacity = 1.0 }, nullptr },
        { "opacity 0.349", { .opacity = 0.349 }, "透明度须在 35% 到 100% 之间" },
        { "opacity 1.0001", { .opacity = 1.0001 }, "透明度须在 35% 到 100% 之间" },
        { "opacity NaN", { .opacity = std::nan("") }, "透明度须在 35% 到 100% 之间" },
        { "opacity infinite", { .opacity = std::numeric_limits<double>::infinity() }, "透明度须在 35% 到 100% 之间" },
        { "size Medium", { .ball_size = "Medium" }, "请选择有效的悬浮球尺寸" },
        { "size checked before opacity", { .opacity = 2, .ball_size = "huge" }, "请选择有效的悬浮球尺寸" },
        { "bare key", with_hotkey("F9"), hotkey_refused },
        { "no key", with_hotkey("Alt+"), hotkey_refused },
        { "only a plus", with_hotkey("+"), hotkey_refused },
        { "empty", with_hotkey(""), hotkey_refused },
        { "Shift+F9", with_hotkey("Shift+F9"), nullptr },
        { "80 bytes", with_hotkey("Alt+" + std::string(75, ' ') + "Z"), nullptr },
        { "81 bytes", with_hotkey("Alt+" + std::string(76, ' ') + "Z"), hotkey_refused },
        { "workbench search, any spelling", with_hotkey("alt + ctrl + space"),
            "Ctrl + Alt + Space 已用于工作台搜索，请选择其他快捷键" },
        { "with Shift it is another combination", with_hotkey("Ctrl+Alt+Shift+Space"), nullptr },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const checked = mini::validate_mini_settings(c.settings);
        EXPECT_EQ(checked.ok(), c.refusal == nullptr);
        // The text is compared only on a refusal; an unexpected pass or refusal has already failed
        // the ok() check above.
        if (!checked.ok() && c.refusal) {
            EXPECT_EQ(checked.error().text(), c.refusal);
        }
    }
}

TEST(MiniSettingsFile, BadFilesGiveTheDefaultsAndNoPosition)
{
    TemporaryFolder folder;
    auto const path = folder / "mini-settings.json";
    records::mini::SavedData const defaults;
    std::string const good = R"({"settings":{"ballSize":"small","hotkey":"Ctrl+K"},"position":{"x":5,"y":-7}})";
    std::string const padded = R"({"settings":{"opacity":0.5},"position":null,"pad":")";
    struct Case {
        char const* name;
        std::function<void()> make; // nothing: no file
        records::mini::SavedData expected;
    };
    auto text = [&](std::string content) { return [&, content] { write_file_text(path, content); }; };
    // Pads the JSON string value so the file is exactly size bytes: padded, the filler of size −
    // padded.size() − 2 and the two closing characters add up to it.
    auto sized = [&](std::size_t size) { return padded + std::string(size - padded.size() - 2, 'x') + "\"}"; };
    // Any invalid part, such as an opacity of 0.2, an unknown or repeated key, or a position
    // lacking y, discards the whole file, a valid position included. The link is refused even
    // though its target holds the good record.
    Case const cases[] = {
        { "missing", nullptr, defaults },
        { "a good file", text(good),
            { .settings = { .ball_size = "small", .hotkey = "Ctrl+K" },
                .position = records::mini::SavedPosition { 5, -7 } } },
        { "no hotkey in settings", text(R"({"settings":{"opacity":0.5}})"), { .settings = { .opacity = 0.5 } } },
        { "8192 bytes", text(sized(8192)), { .settings = { .opacity = 0.5 } } },
        { "8193 bytes", text(sized(8193)), defaults },
        { "opacity 0.2", text(R"({"settings":{"opacity":0.2},"position":{"x":1,"y":2}})"), defaults },
        { "an unknown key in settings", text(R"({"settings":{"size":"small"},"position":{"x":1,"y":2}})"), defaults },
        { "a repeated key", text(R"({"settings":{"opacity":0.5,"opacity":0.6}})"), defaults },
        { "a bad position", text(R"({"settings":{"opacity":0.5},"position":{"x":1}})"), defaults },
        { "not JSON", text("{"), defaults },
        { "a link", [&] { std::filesystem::create_symlink(folder / "target.json", path); }, defaults },
        { "a folder", [&] { std::filesystem::create_directory(path); }, defaults },
        { "a pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, defaults },
    };
    // Written once for the link case; the loop removes only the path, never this target.
    write_file_text(folder / "target.json", good);
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with nothing at the path, whatever the previous case made there.
        std::filesystem::remove_all(path);
        if (c.make)
            c.make();
        EXPECT_EQ(mini::load_mini_settings_file(kavrion::testing::real_files(), path, false), c.expected);
    }
    std::filesystem::remove_all(path);
    write_file_text(path, good);
    EXPECT_EQ(mini::load_mini_settings_file(kavrion::testing::real_files(), path, true), defaults)
        << "smoke-test mode never reads the file";
}

TEST(MiniSettingsFile, EachStepOfTheSaveFailsWithItsOwnText)
{
    TemporaryFolder folder;
    auto const path = folder / "app" / "mini-settings.json";
    // A first real save shows the path works before each step is made to fail.
    ASSERT_TRUE(mini::save_mini_settings_file(kavrion::testing::real_files(), path, {}));
    SaveFailure const cases[] = {
        { "the folder", { .call = files::FileCall::MakeFolders }, "无法创建设置目录" },
        { "the temporary", { .call = files::FileCall::CreateNew }, "无法保存设置" },
        { "the write", { .call = files::FileCall::WriteFlushed }, "无法写入设置" },
        { "the move", { .call = files::FileCall::Rename }, "无法更新设置文件" },
    };
    expect_save_failures(path, cases, [&](auto const& files) {
        return mini::save_mini_settings_file(*files, path, { .settings = { .opacity = 0.5 } });
    });
    // A bare file name gives no folder for the settings, and that is refused before any write.
    EXPECT_EQ(mini::save_mini_settings_file(kavrion::testing::real_files(), "mini-settings.json", {}).error().text(),
        "设置目录不可用");
}
