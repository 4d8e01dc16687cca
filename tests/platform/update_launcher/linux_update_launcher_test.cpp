/*
 * Tests launch_update_installer on Linux, with a small recorder program serving as the installer
 * package. A launch that succeeds leaves a record of the installer's working folder, its session
 * and its arguments. Each test gets a fixture whose TMPDIR and record path point into a fresh
 * temporary root. The tests cover the private update folder and its name, and the refusal of
 * foreign packages and of install folders that cannot be passed on. They also cover the search for
 * a free name and the cleanup after a failed launch, which must never reach through a symbolic
 * link.
 */
#include "platform/update_launcher/launch_failures.h"
#include "platform/update_launcher/linux_update_launcher.h"
#include "support/environment.h"
#include "support/eventually.h"
#include "support/file_text.h"
#include "support/temporary_folder.h"

#include <cerrno>
#include <elf.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <system_error>
#include <vector>

namespace kavrion::update_launcher {
namespace {

    namespace fs = std::filesystem;

    std::vector<std::uint8_t> recorder_image()
    {
        // The recorder is built alongside the tests, so its whole file is a valid installer image
        // for the machine running them.
        auto const text = testing::file_text(KAVRION_INSTALLER_RECORDER);
        return { text.begin(), text.end() };
    }

    std::vector<std::string> lines_of(std::string const& text)
    {
        std::vector<std::string> lines;
        // Only text ended by a newline counts as a line, so a trailing unterminated piece is
        // dropped and empty text gives no lines.
        for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }

    // Random bytes all equal to the next value of a counter, from first on.
    RandomSource counting_random(std::uint8_t first)
    {
        // Each call fills the whole span with one value and then increments it. With first 0, the
        // first name drawn is all zero digits and the second is 01 repeated.
        return [next = first](std::span<std::uint8_t> bytes) mutable {
            std::ranges::fill(bytes, next++);
            return true;
        };
    }

    class LauncherTest : public ::testing::Test {
    protected:
        testing::TemporaryFolder root;
        fs::path const temporary = root / "tmp";
        // The quotes in this name make it an install folder that cannot be passed on; it is used
        // only in that refusal case.
        fs::path const install = root / "Kavrion Client \"beta\"";
        fs::path const record = root / "record";
        testing::ScopedEnvironment environment;
        std::vector<std::uint8_t> const image = recorder_image();
        LaunchSources sources;

        void SetUp() override
        {
            fs::create_directory(temporary);
            environment.set("TMPDIR", temporary.string()).set("KAVRION_INSTALLER_RECORD", record.string());
            // Only the executable's folder is created, because the launcher uses that folder and
            // never opens the executable file itself.
            sources.executable = [this]() -> Result<fs::path> { return root / "Kavrion Client" / "kavrion-client"; };
            fs::create_directory(root / "Kavrion Client");
        }

        std::vector<fs::path> update_folders()
        {
            std::vector<fs::path> found;
            for (auto const& entry : fs::directory_iterator(temporary))
                found.push_back(entry.path());
            return found;
        }

        std::string failure(std::vector<std::uint8_t> const& package)
        {
            auto const launched = launch_update_installer(package, sources);
            // A success becomes the word started, so every case compares against a single string.
            return launched ? "started" : launched.error().text();
        }
    };

    TEST_F(LauncherTest, StartsTheInstallerFromItsPrivateFolderWithTheSwitches)
    {
        ASSERT_EQ(failure(image), "started");
        // The installer runs apart from this thread, so the test waits for the record; the record
        // appears complete because the recorder renames it into place.
        ASSERT_TRUE(testing::eventually([&] { return fs::exists(record); }));
        auto const folders = update_folders();
        ASSERT_EQ(folders.size(), 1u);
        auto const name = folders[0].filename().string();
        EXPECT_TRUE(name.starts_with(folder_prefix));
        // The name is the prefix followed by 32 lowercase hex digits, that is 16 random bytes.
        EXPECT_EQ(name.size(), folder_prefix.size() + 32);
        EXPECT_EQ(name.find_first_not_of("0123456789abcdef", folder_prefix.size()), std::string::npos);
        // Both the folder and the installer inside it grant read, write and execute to the owner
        // only.
        EXPECT_EQ(fs::status(folders[0]).permissions(), fs::perms::owner_all);
        auto const installer = folders[0] / "update.exe";
        EXPECT_EQ(testing::file_text(installer), std::string(image.begin(), image.end()));
        EXPECT_EQ(fs::status(installer).permissions(), fs::perms::owner_all);

        auto const folder = (root / "Kavrion Client").string();
        // The recorder writes its working folder, which is the client's folder, then whether it
        // leads its own session, then its argv: the installer path, three switches and /D= with
        // the client's folder.
        EXPECT_EQ(lines_of(testing::file_text(record)),
            (std::vector<std::string> {
                folder, "own session", installer.string(), "/P", "/R", "/UPDATE", "/D=" + folder }));
    }

    TEST_F(LauncherTest, RefusesWhatIsNoInstallerForThisMachineBeforeMakingAFolder)
    {
        // with copies the image and changes one byte, so each case differs from a working
        // installer in one place only.
        auto with = [&](std::size_t offset, std::uint8_t value) {
            auto changed = image;
            changed[offset] = value;
            return changed;
        };
        // Under the ELF layout, offset 16 holds the file type and offset 18 the machine; class and
        // byte order are flipped to whichever value the image does not have.
        struct Case {
            char const* name;
            std::vector<std::uint8_t> package;
        } const cases[] = {
            { "63 bytes", { image.begin(), image.begin() + 63 } },
            { "other magic", with(0, 'M') },
            { "other class", with(EI_CLASS, image[EI_CLASS] == ELFCLASS64 ? ELFCLASS32 : ELFCLASS64) },
            { "other byte order", with(EI_DATA, image[EI_DATA] == ELFDATA2LSB ? ELFDATA2MSB : ELFDATA2LSB) },
            { "other machine", with(18, static_cast<std::uint8_t>(image[18] + 1)) },
            { "a relocatable object", with(16, ET_REL) },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(failure(c.package), launch_failure::not_an_installer);
        }
        // Every refusal happens before any folder is made under TMPDIR.
        EXPECT_TRUE(update_folders().empty());
    }

    TEST_F(LauncherTest, RefusesAnInstallFolderItCannotPassOn)
    {
        struct Case {
            char const* name;
            fs::path executable;
            std::string_view failure;
        } const cases[] = {
            { "a quote", install / "kavrion-client", launch_failure::folder_invalid },
            { "a control character", root / "a\tb" / "kavrion-client", launch_failure::folder_invalid },
            { "a relative folder", fs::path("bin") / "kavrion-client", launch_failure::folder_invalid },
            { "no folder", fs::path("kavrion-client"), launch_failure::folder_missing },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            // The case is captured by reference, which holds because the array outlives the loop.
            sources.executable = [&c]() -> Result<fs::path> { return c.executable; };
            EXPECT_EQ(failure(image), c.failure);
        }
        EXPECT_TRUE(update_folders().empty());
    }

    TEST_F(LauncherTest, ARelativeTemporaryFolderIsRefused)
    {
        // Even a relative TMPDIR that names a real folder is refused.
        environment.set("TMPDIR", "tmp");
        EXPECT_EQ(failure(image), launch_failure::temporary_relative);
    }

    TEST_F(LauncherTest, ATakenNameLeadsToANewOne)
    {
        // The first draw gives the all-zero name, which is taken, so the launcher draws again and
        // settles on 01 repeated; the taken folder stays empty.
        sources.random = counting_random(0);
        auto const taken = temporary / (std::string(folder_prefix) + std::string(32, '0'));
        fs::create_directory(taken);
        ASSERT_EQ(failure(image), "started");
        ASSERT_TRUE(testing::eventually([&] { return fs::exists(record); }));
        EXPECT_TRUE(fs::is_empty(taken));
        auto const chosen = temporary / (std::string(folder_prefix) + "01010101010101010101010101010101");
        EXPECT_TRUE(fs::exists(chosen / "update.exe"));
    }

    TEST_F(LauncherTest, GivesUpWhenEveryNameIsTaken)
    {
        sources.random = [](std::span<std::uint8_t> bytes) {
            std::ranges::fill(bytes, 0);
            return true;
        };
        fs::create_directory(temporary / (std::string(folder_prefix) + std::string(32, '0')));
        // Drawing zero every time keeps hitting the taken name, so the search ends with
        // no_free_name. A random source that fails gives random_unavailable, and neither leaves a
        // folder, so only the pre-made one remains.
        EXPECT_EQ(failure(image), launch_failure::no_free_name);
        sources.random = [](std::span<std::uint8_t>) { return false; };
        EXPECT_EQ(failure(image), launch_failure::random_unavailable);
        EXPECT_EQ(update_folders().size(), 1u);
    }

    // What a failed launch removes it reaches through the private folder's own descriptor: an
    // installer swapped for a link goes as a link, and a link put in the folder's place is not gone
    // through.
    TEST_F(LauncherTest, AFailedLaunchRemovesNothingThroughALink)
    {
        auto const outside = root / "outside";
        auto const moved = root / "moved";
        struct Case {
            char const* name;
            // The hook runs after the installer is written and before it is read back.
            std::function<void(fs::path const& installer)> swap;
            std::string failure;
            std::size_t folders_left;
        } const cases[] = {
            { "the installer swapped for a link",
                [&](fs::path const& installer) {
                    // The launch then fails with the system's ELOOP message instead of reading the
                    // outside file; the private folder is removed, leaving none, and the outside
                    // file is kept.
                    fs::remove(installer);
                    fs::create_symlink(outside / "update.exe", installer);
                },
                std::generic_category().message(ELOOP), 0 },
            { "the private folder swapped for a link",
                [&](fs::path const& installer) {
                    // The real folder moves to moved and a link to outside takes its place. The
                    // installer, rewritten in moved, is seen through the folder's descriptor with
                    // a changed size, and the link stays behind as the one entry.
                    fs::rename(installer.parent_path(), moved);
                    fs::create_directory_symlink(outside, installer.parent_path());
                    testing::write_file_text(moved / "update.exe", "changed");
                },
                std::string(launch_failure::size_changed), 1 },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            // Each case starts from an empty TMPDIR and fresh outside files, so one case's
            // leftovers do not count toward the next.
            fs::remove_all(temporary);
            fs::create_directory(temporary);
            fs::remove_all(moved);
            fs::remove_all(outside);
            fs::create_directory(outside);
            testing::write_file_text(outside / "update.exe", "mine");
            testing::write_file_text(outside / "notes.txt", "mine");
            sources.before_read_back = c.swap;
            EXPECT_EQ(failure(image), c.failure);
            EXPECT_EQ(update_folders().size(), c.folders_left);
            EXPECT_EQ(testing::file_text(outside / "update.exe"), "mine");
            EXPECT_EQ(testing::file_text(outside / "notes.txt"), "mine");
            // No record means the installer never ran.
            EXPECT_FALSE(fs::exists(record));
        }
        // Only the second case creates moved. It is empty because the installer was removed
        // through the descriptor, which followed the folder to its new name.
        EXPECT_TRUE(fs::is_empty(moved)) << "the installer went through the folder's descriptor";
    }

    TEST_F(LauncherTest, AnInstallerChangedBeforeItIsReadBackIsRemovedAndNotRun)
    {
        struct Case {
            char const* name;
            char const* appended;
            std::string_view failure;
        } const cases[] = {
            { "grown", "x", launch_failure::size_changed },
            { "rewritten", "", launch_failure::bytes_changed },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            sources.before_read_back = [&c](fs::path const& installer) {
                auto text = testing::file_text(installer);
                if (*c.appended)
                    text += c.appended;
                else
                    text[text.size() / 2] = static_cast<char>(text[text.size() / 2] ^ 1);
                testing::write_file_text(installer, text);
            };
            EXPECT_EQ(failure(image), c.failure);
            // After either failure the private folder has been removed.
            EXPECT_TRUE(update_folders().empty());
            EXPECT_FALSE(fs::exists(record));
        }
        // With the hook cleared, the same fixture launches normally, so the failures above came
        // from the hook alone.
        sources.before_read_back = nullptr;
        EXPECT_EQ(failure(image), "started");
        EXPECT_TRUE(testing::eventually([&] { return fs::exists(record); }));
    }

}
}
