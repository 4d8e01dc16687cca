/*
 * Tests the writing of a saved card through a fake file layer that counts calls, injects faults
 * and runs a hook before each change. A write first checks the login and the .png name. It then
 * writes a temporary in the target's folder, moves it over the target and flushes the folder.
 * Every failure is expected to leave the old file and no temporary. Each write also removes old
 * temporaries left in that folder, while recent ones, links and folders stay.
 */
#include "equipment_card/card_rules.h"
#include "equipment_card/card_write.h"
#include "platform/files/fake/fake_files.h"
#include "support/file_text.h"
#include "support/folder_entries.h"
#include "support/temporary_folder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace kavrion;
using namespace kavrion::equipment_card;
using kavrion::files::FileCall;
using kavrion::testing::names_in;

namespace {

// Passed to the write as its login text; the write must return exactly this when the login check
// fails.
constexpr std::string_view gone_text = "登录状态已变化，图片未保存";
// Arbitrary bytes rather than a full PNG: the write stores what it is given.
std::vector<std::uint8_t> const png_bytes { 0x89, 'P', 'N', 'G', 1, 2, 3 };
// Two minutes. Temporaries made this much older count as left behind by stopped saves.
constexpr auto older_than_a_save = std::chrono::minutes(2);

// signed_in is read through the lambda each time the write asks, so a test can flip it while the
// write runs.
struct CardWrite : ::testing::Test {
    kavrion::testing::TemporaryFolder folder;
    files::FakeFiles files;
    bool signed_in = true;
    std::filesystem::path target = folder / "card.png";

    Result<std::string> write()
    {
        return equipment_card_write({ files, [this] { return signed_in; }, gone_text }, target, png_bytes);
    }
};

TEST_F(CardWrite, MovesTheNewFileOverTheOldOneAndNamesIt)
{
    kavrion::testing::write_file_text(target, "old");
    auto const reply = write();
    ASSERT_TRUE(reply) << reply.error().text();
    EXPECT_EQ(*reply, R"({"saved":true,"fileName":"card.png"})");
    EXPECT_EQ(kavrion::testing::file_text(target), std::string(png_bytes.begin(), png_bytes.end()));
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string> { "card.png" });
    // The old file is replaced by moving a new one over it, never by opening it truncated, and the
    // folder is flushed once.
    EXPECT_EQ(files.calls(FileCall::OpenTruncated), 0) << "the old file is never opened";
    EXPECT_EQ(files.calls(FileCall::FlushFolder, folder.path()), 1);
}

TEST_F(CardWrite, EveryFailureLeavesTheOldFileAndNoTemporary)
{
    struct Case {
        char const* name;
        std::optional<FileCall> failing;
        bool sign_out_while_writing;
        bool folder_appears;
        std::string_view text;
    };
    // Each case breaks one step and expects that step's text, with no temporary left behind. The
    // old file must be unchanged in every case except the folder one.
    Case const cases[] = {
        { "the temporary cannot be made", FileCall::CreateNew, false, false, card_text::not_created },
        { "the temporary cannot be given its mode", FileCall::GiveMode, false, false, card_text::not_created },
        { "the disk is full", FileCall::WriteFlushed, false, false, card_text::not_written },
        { "the move fails", FileCall::Rename, false, false, card_text::not_replaced },
        { "signed out while writing", std::nullopt, true, false, gone_text },
        { "a folder took the name meanwhile", std::nullopt, false, true, card_text::folder_or_link },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(target);
        kavrion::testing::write_file_text(target, "old");
        files.clear_faults();
        signed_in = true;
        if (c.failing)
            files.plan({ .call = *c.failing });
        // Runs before each file change but acts only once a temporary has been created. So the
        // login and path checks at the start pass, and the change strikes mid-write.
        files.before_change([&](auto, auto const&) {
            if (files.calls(FileCall::CreateNew) == 0)
                return; // from the write of the temporary on
            signed_in = !c.sign_out_while_writing;
            // Replaces the target with a folder of the same name, so the final move meets a folder
            // instead of the old file.
            if (c.folder_appears && std::filesystem::is_regular_file(target)) {
                std::filesystem::remove(target);
                std::filesystem::create_directory(target);
            }
        });
        // Counts calls from this write only, so the CreateNew test in the hook ignores earlier
        // cases.
        files.forget_calls();
        auto const reply = write();
        // Cleared because the hook captures this iteration's case and the fixture by reference.
        files.before_change(nullptr);
        ASSERT_FALSE(reply);
        EXPECT_EQ(reply.error().text(), c.text);
        EXPECT_EQ(names_in(folder.path()), std::vector<std::string> { "card.png" });
        if (!c.folder_appears) {
            EXPECT_EQ(kavrion::testing::file_text(target), "old");
        }
    }
}

TEST_F(CardWrite, ChecksThePathAndTheLoginBeforeMakingAnything)
{
    // A signed-out login and a .jpg target are each refused before any file is created.
    signed_in = false;
    auto const reply = write();
    ASSERT_FALSE(reply);
    EXPECT_EQ(reply.error().text(), gone_text);
    target = folder / "card.jpg";
    EXPECT_EQ(write().error().text(), card_text::not_png_name);
    EXPECT_EQ(files.calls(FileCall::CreateNew), 0);
}

// What saves stopped midway left (older than any save takes, whatever process its name gives) goes at
// the next save into that folder; what a running save may hold, what no save makes (a link, a
// folder) and other names stay.
TEST_F(CardWrite, ClearsTheTemporariesOfStoppedSaves)
{
    kavrion::testing::TemporaryFolder outside;
    kavrion::testing::write_file_text(outside / "photo.png", "mine");
    auto const stopped = [](std::int64_t pid, char const* moment) {
        return ".kavrion-card-" + std::to_string(pid) + "-" + moment + ".tmp";
    };
    auto const gone = kavrion::testing::gone_process;
    // Of the entries made two minutes older, only the two regular files go: one named for a
    // process that is gone, and one for the parent process. The link and the folder stay.
    kavrion::testing::write_file_text(folder / stopped(gone, "1765000000123456789"), std::string(4096, 'x'));
    std::filesystem::create_symlink(outside / "photo.png", folder / stopped(gone + 1, "1"));
    // Names that are never made older; all of them must stay.
    std::vector<std::string> const kept { stopped(::getppid(), "1"), stopped(gone, "x"), stopped(gone, "1") + ".bak",
        ".kavrion-card--1.tmp" };
    for (auto const& name : kept)
        kavrion::testing::write_file_text(folder / name, "");
    std::filesystem::create_directory(folder / stopped(gone, "2"));
    kavrion::testing::write_file_text(folder / stopped(::getppid(), "2"), "a save stopped long ago");
    for (auto const& name :
        { stopped(gone, "1765000000123456789"), stopped(gone + 1, "1"), stopped(gone, "2"), stopped(::getppid(), "2") })
        ASSERT_TRUE(kavrion::testing::make_older(folder / name, older_than_a_save));

    ASSERT_TRUE(write());
    auto expected = kept;
    expected.insert(expected.end(), { stopped(gone + 1, "1"), stopped(gone, "2"), "card.png" });
    std::ranges::sort(expected);
    EXPECT_EQ(names_in(folder.path()), expected);
    // The link's target outside the folder is untouched.
    EXPECT_EQ(kavrion::testing::file_text(outside / "photo.png"), "mine");
}

// A folder reached through a link (Pictures on another disk) is the user's choice: the card is saved
// there, and the leftovers of stopped saves there go, a link among them never gone through.
TEST_F(CardWrite, SavesThroughALinkedFolderAndClearsTheLeftoversThere)
{
    kavrion::testing::TemporaryFolder real;
    kavrion::testing::TemporaryFolder outside;
    kavrion::testing::write_file_text(outside / "photo.png", "mine");
    auto const stopped = [](pid_t pid) { return ".kavrion-card-" + std::to_string(pid) + "-1.tmp"; };
    auto const gone = kavrion::testing::gone_process;
    kavrion::testing::write_file_text(real / stopped(gone), std::string(4096, 'x'));
    ASSERT_TRUE(kavrion::testing::make_older(real / stopped(gone), older_than_a_save));
    kavrion::testing::write_file_text(real / stopped(::getppid()), "a running save's");
    std::filesystem::create_symlink(outside / "photo.png", real / stopped(gone + 1));
    // The target's folder is a link to real, so the card and the clearing both happen in real. The
    // old temporary goes, while the running save's fresh one and the link stay.
    std::filesystem::create_directory_symlink(real.path(), folder / "linked");
    target = folder / "linked" / "card.png";
    ASSERT_TRUE(write());
    std::vector<std::string> expected { stopped(gone + 1), stopped(::getppid()), "card.png" };
    std::ranges::sort(expected);
    EXPECT_EQ(names_in(real.path()), expected);
    EXPECT_EQ(kavrion::testing::file_text(outside / "photo.png"), "mine");
}

// A save's name tells its process but no process namespace or machine: a save under way in another
// namespace or on another machine sharing the folder may give any process id, one that runs here or
// none, so a temporary of this minute stays.
TEST_F(CardWrite, KeepsTheTemporariesOfSavesThatMayBeUnderWayElsewhere)
{
    // Both are fresh, so both stay, although one names the parent process and the other a process
    // that is gone.
    std::vector<std::string> const elsewhere { card_temporary_name(::getppid(), 1'765'000'000'000'000'001),
        card_temporary_name(kavrion::testing::gone_process, 1'765'000'000'000'000'002) };
    for (auto const& name : elsewhere)
        kavrion::testing::write_file_text(folder / name, "a save under way");
    ASSERT_TRUE(write());
    auto expected = elsewhere;
    expected.push_back("card.png");
    std::ranges::sort(expected);
    EXPECT_EQ(names_in(folder.path()), expected);
    for (auto const& name : elsewhere)
        EXPECT_EQ(kavrion::testing::file_text(folder / name), "a save under way");
}

TEST(CardTemporaryName, CarriesTheProcessAndTheMoment)
{
    // Same shape as the names the clearing tests build by hand.
    EXPECT_EQ(card_temporary_name(4242, 1'765'000'000'123'456'789), ".kavrion-card-4242-1765000000123456789.tmp");
}

}
