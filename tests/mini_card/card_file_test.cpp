/*
 * Checks the mini card's settings file: make_card_state loads size, page keys and position, and
 * any record that is not wholly readable gives the defaults. A key mode that clashes with the
 * summon hotkey is turned off for the run without touching the file. save_mini_card_settings
 * writes a pretty record in an owner-only folder, each failing step with its own text, and
 * smoke-test mode writes nothing.
 */
#include "mini_card/card_file.h"
#include "platform/hotkeys/hotkey_text.h"
#include "support/file_text.h"
#include "support/folder_entries.h"
#include "support/real_files.h"
#include "support/save_failures.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace kavrion;
using namespace kavrion::mini_card;
using namespace kavrion::testing;

namespace {

// The exact text a save produces for a large card with alt-page keys and a position.
constexpr char const* with_position = R"({
  "size": "l",
  "keys": "alt-page",
  "position": {
    "x": 120,
    "y": 80
  }
})";

struct Loaded {
    CardSize size;
    CardKeys keys;
    std::optional<Position> position;
    std::optional<std::string> keys_error;
};

// Loads with real files and shortcuts available, then reads size, keys and error from the snapshot
// and the position through its lock; with no summon hotkey given, nothing can clash.
Loaded load(std::filesystem::path const& path, std::optional<hotkeys::Shortcut> summon = std::nullopt)
{
    auto const card = make_card_state(
        kavrion::testing::real_files(), path, { .shortcuts_available = true, .summon_hotkey = summon });
    auto const snapshot = snapshot_card_state(*card);
    return { snapshot.size, snapshot.keys, **card->position.lock(), snapshot.keys_error };
}

}

TEST(CardFile, AnythingButAReadableRecordGivesTheDefaultsWholly)
{
    TemporaryFolder folder;
    write_file_text(folder / "valid", with_position);
    std::filesystem::create_symlink(folder / "valid", folder / "link");
    std::filesystem::create_directory(folder / "folder");
    std::filesystem::create_symlink(folder / "folder", folder / "link to a folder");
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink(folder / "pipe", folder / "link to a pipe");
    // Spaces after the record make a 4097-byte file; its first 4096 bytes still hold the whole
    // record plus padding, so that file loads.
    std::string const padded = std::string(with_position) + std::string(4097 - std::string(with_position).size(), ' ');
    write_file_text(folder / "4097 bytes", padded);
    write_file_text(folder / "4096 bytes", padded.substr(0, 4096));

    struct Case {
        char const* name;
        char const* text; // written to the name unless null
        Loaded expected;
    };
    Loaded const defaults { CardSize::Medium, CardKeys::AltArrows, std::nullopt, std::nullopt };
    Loaded const saved { CardSize::Large, CardKeys::AltPage, Position { 120, 80 }, std::nullopt };
    // Unlike the assistant's settings file, a link to a regular file is followed here, while links
    // to a folder or a pipe are refused. An invalid size such as xl, a repeated key or a position
    // without y discards everything, a valid position included; absent fields take their defaults.
    // The array form lists size, keys and position in that order.
    Case const cases[] = {
        { "missing", nullptr, defaults },
        { "4097 bytes", nullptr, defaults },
        { "4096 bytes", nullptr, saved },
        { "folder", nullptr, defaults },
        { "link", nullptr, saved },
        { "link to a folder", nullptr, defaults },
        { "pipe", nullptr, defaults },
        { "link to a pipe", nullptr, defaults },
        { "size xl drops a valid position", R"({"size":"xl","position":{"x":1,"y":2}})", defaults },
        { "only the mode", R"({"keys":"alt-page"})", { CardSize::Medium, CardKeys::AltPage, std::nullopt } },
        { "the array form", R"(["s","off",{"x":-5,"y":7}])", { CardSize::Small, CardKeys::Off, Position { -5, 7 } } },
        { "a repeated key", R"({"size":"s","size":"l"})", defaults },
        { "a position without y", R"({"position":{"x":1}})", defaults },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases without text use the entries made above, and "missing" names nothing.
        if (c.text)
            write_file_text(folder / c.name, c.text);
        auto const loaded = load(folder / c.name);
        EXPECT_EQ(loaded.size, c.expected.size);
        EXPECT_EQ(loaded.keys, c.expected.keys);
        EXPECT_EQ(loaded.position, c.expected.position);
        // No summon hotkey is given, so no mode can clash and no notice is expected.
        EXPECT_EQ(loaded.keys_error, std::nullopt);
    }
}

TEST(CardFile, AModeHoldingTheSummonHotkeyIsOffForTheRunAndTheFileStays)
{
    TemporaryFolder folder;
    auto const path = folder / "mini-card.json";
    write_file_text(path, R"({"keys":"alt-arrows"})");

    // Alt+ArrowLeft is one of the alt-arrows mode's keys, so that mode is switched off with a
    // notice.
    auto const loaded = load(path, hotkeys::parse_hotkey("Alt+ArrowLeft"));
    EXPECT_EQ(loaded.keys, CardKeys::Off);
    EXPECT_EQ(loaded.keys_error, "这组翻页键与悬浮助手的唤起快捷键相同，已暂时关闭，可在助手设置里换一组");
    EXPECT_EQ(file_text(path), R"({"keys":"alt-arrows"})");

    // Alt+PageUp belongs to alt-page, not to the saved alt-arrows, so the saved mode loads.
    EXPECT_EQ(load(path, hotkeys::parse_hotkey("Alt+PageUp")).keys, CardKeys::AltArrows) << "another mode's key";
}

TEST(CardFile, WritesThePrettyRecordWithAndWithoutAPosition)
{
    TemporaryFolder folder;
    auto const path = folder / "settings" / "mini-card.json";
    auto const card = make_card_state(kavrion::testing::real_files(), path, {});
    ASSERT_TRUE(save_mini_card_settings(kavrion::testing::real_files(), *card));
    // The folder the save creates is readable, writable and searchable only by its owner.
    EXPECT_EQ(std::filesystem::status(folder / "settings").permissions() & std::filesystem::perms::all,
        std::filesystem::perms::owner_all);
    EXPECT_EQ(file_text(path), "{\n  \"size\": \"m\",\n  \"keys\": \"alt-arrows\",\n  \"position\": null\n}");

    (*card->state.lock())->size = CardSize::Large;
    (*card->state.lock())->keys = CardKeys::AltPage;
    **card->position.lock() = Position { 120, 80 };
    ASSERT_TRUE(save_mini_card_settings(kavrion::testing::real_files(), *card));
    EXPECT_EQ(file_text(path), with_position);
    // Only the record remains, so the save's temporary file does not survive a successful save.
    EXPECT_EQ(names_in(folder / "settings"), std::vector<std::string> { "mini-card.json" });
}

TEST(CardFile, SaveFailuresNameTheirStepAndKeepTheFile)
{
    TemporaryFolder folder;
    write_file_text(folder / "blocker", "a file where the folder must be");
    struct Case {
        char const* name;
        std::filesystem::path path;
        std::function<void()> prepare;
        char const* text;
    };
    // A file in place of the folder stops folder creation, a 255-byte name leaves the temporary no
    // valid name, and a folder at the target stops the final rename.
    Case const cases[] = {
        { "the folder cannot be made", folder / "blocker" / "mini-card.json", [] {}, "无法创建设置目录" },
        // A name of 255 bytes leaves no room for the temporary's longer one.
        { "no room for the temporary's name", folder / "a" / (std::string(250, 'c') + ".json"), [] {},
            "无法保存卡片设置" },
        { "the target is a folder", folder / "b" / "mini-card.json",
            [&] { std::filesystem::create_directories(folder / "b" / "mini-card.json" / "inside"); },
            "无法更新卡片设置" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        auto const card = make_card_state(kavrion::testing::real_files(), c.path, {});
        auto const saved = save_mini_card_settings(kavrion::testing::real_files(), *card);
        ASSERT_FALSE(saved);
        EXPECT_EQ(saved.error().text(), c.text);
    }
    // Smoke-test mode has no path; the save succeeds without writing, and the card keeps no
    // offline copy.
    auto const smoke = make_card_state(kavrion::testing::real_files(), std::nullopt, { .smoke = true });
    EXPECT_TRUE(save_mini_card_settings(kavrion::testing::real_files(), *smoke))
        << "nothing to write in smoke-test mode";
    EXPECT_FALSE(smoke->keep_offline_copy);
}

TEST(CardFile, EachStepOfTheSaveFailsWithItsOwnText)
{
    TemporaryFolder folder;
    auto const path = folder / "settings" / "mini-card.json";
    auto const card = make_card_state(kavrion::testing::real_files(), path, {});
    ASSERT_TRUE(save_mini_card_settings(kavrion::testing::real_files(), *card));
    (*card->state.lock())->size = CardSize::Large;
    SaveFailure const cases[] = {
        { "the folder", { .call = files::FileCall::MakeFolders }, "无法创建设置目录" },
        { "the temporary", { .call = files::FileCall::CreateNew }, "无法保存卡片设置" },
        { "the write", { .call = files::FileCall::WriteFlushed }, "无法写入卡片设置" },
        { "the move", { .call = files::FileCall::Rename }, "无法更新卡片设置" },
    };
    // Each case names the file call to fail and the text expected for that step.
    expect_save_failures(path, cases, [&](auto const& files) { return save_mini_card_settings(*files, *card); });
}
