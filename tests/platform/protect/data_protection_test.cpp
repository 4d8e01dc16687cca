/*
 * Tests the per-user data protection: a text sealed together with an associated text opens only
 * with that same associated text and the same key file in the user's roaming folder. The key is
 * made on the first seal, as a 32-byte file with owner-only permissions, and reused after that.
 * Opening never makes a key, and a key of the wrong size or content is left as it is. A failure in
 * any step of writing a new key leaves no key, and protection made without a folder seals nothing.
 */
#include "platform/files/linux_files.h"
#include "platform/protect/sodium_data_protection.h"
#include "platform/protect/user_key.h"
#include "support/file_text.h"
#include "support/save_failures.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kavrion::protect {
namespace {

    using testing::file_text;
    using testing::TemporaryFolder;
    using testing::write_file_text;

    // Passed to every protect and unprotect call; it binds each sealed text to this exact
    // associated text.
    constexpr std::string_view associated = "the same associated text both ways";
    // The token inside lets a test look for its plaintext in the sealed form.
    constexpr std::string_view secret = R"({"token":"0123456789abcdef","expires_at":1})";

    // Each test gets its own temporary home; the roaming folder and the key file are only paths
    // here, made by the first seal.
    struct UserProtection : ::testing::Test {
        TemporaryFolder home;
        std::filesystem::path const folder = home / "roaming";
        std::filesystem::path const key_file = folder / std::string(user_key_file_name);
        std::shared_ptr<files::Files> files = std::make_shared<files::LinuxFiles>();
        std::unique_ptr<DataProtection> protection = user_data_protection(files, folder);
    };

    TEST_F(UserProtection, OpensWhatItSealedOnlyWithTheSameTextAndKey)
    {
        auto const sealed = protection->protect(secret, associated);
        ASSERT_TRUE(sealed);
        // The sealed form must not carry the token as plain text.
        EXPECT_EQ(sealed->find("0123456789abcdef"), std::string::npos);
        EXPECT_EQ(protection->unprotect(*sealed, associated), std::string(secret));
        // A new object over the same key file opens it as well: the key is the user's, not the process's.
        EXPECT_EQ(user_data_protection(files, folder)->unprotect(*sealed, associated), std::string(secret));

        EXPECT_EQ(protection->unprotect(*sealed, "another associated text"), std::nullopt);
        auto tampered = *sealed;
        // Flipping the lowest bit of the last character changes the sealed form, and opening must
        // then fail as a whole.
        tampered.back() ^= 1;
        EXPECT_EQ(protection->unprotect(tampered, associated), std::nullopt);
        // The first ten characters alone are too little to open.
        EXPECT_EQ(protection->unprotect(sealed->substr(0, 10), associated), std::nullopt);
        // A second folder stands for another user, whose own key cannot open the first user's
        // sealed text.
        auto const other_user = user_data_protection(files, home / "other user");
        ASSERT_TRUE(other_user->protect(secret, associated)); // makes that user's own key
        EXPECT_EQ(other_user->unprotect(*sealed, associated), std::nullopt);
    }

    TEST_F(UserProtection, TheKeyIsMadeAtTheFirstSealInAFileOfTheUsersOwn)
    {
        EXPECT_EQ(protection->unprotect("nothing sealed yet", associated), std::nullopt);
        EXPECT_FALSE(std::filesystem::exists(key_file)) << "opening never makes a key";

        ASSERT_TRUE(protection->protect(secret, associated));
        struct stat info { };
        ASSERT_EQ(::stat(key_file.c_str(), &info), 0);
        // Only the owner may read or write the key, and its size is the 32 raw key bytes.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_EQ(info.st_size, 32);
        auto const key = file_text(key_file);
        // A second seal must reuse the existing key and not replace it.
        ASSERT_TRUE(protection->protect(secret, associated));
        EXPECT_EQ(file_text(key_file), key);
    }

    TEST_F(UserProtection, ADamagedOrMissingKeyOpensNothingAndIsNeverReplaced)
    {
        auto const sealed = protection->protect(secret, associated);
        ASSERT_TRUE(sealed);
        struct Case {
            char const* name;
            std::string key;
        };
        // Two keys of the wrong length and one of the right length but other content.
        Case const cases[] = {
            { "one byte short", file_text(key_file).substr(1) },
            { "one byte long", file_text(key_file) + "x" },
            { "another key", std::string(32, 'k') },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            write_file_text(key_file, c.key);
            EXPECT_EQ(protection->unprotect(*sealed, associated), std::nullopt);
            // A key of the wrong length also makes sealing fail, so no new key takes its place.
            if (c.key.size() != 32) {
                EXPECT_EQ(protection->protect(secret, associated), std::nullopt);
            }
            // In every case the damaged key stays exactly as written.
            EXPECT_EQ(file_text(key_file), c.key);
        }
        std::filesystem::remove(key_file);
        EXPECT_EQ(protection->unprotect(*sealed, associated), std::nullopt);
    }

    TEST_F(UserProtection, EachStepOfWritingANewKeyCanFailAndLeavesNoKey)
    {
        using files::FileCall;
        // The folder exists up front, so every failure comes from writing the key file itself.
        std::filesystem::create_directories(folder);
        // Each case names the file call that fails while a new key is written: creating the
        // temporary, the flushed write, or the rename onto the key file.
        testing::SaveFailure const cases[] = {
            { "the temporary", { .call = FileCall::CreateNew } },
            { "the write", { .call = FileCall::WriteFlushed } },
            { "the move", { .call = FileCall::Rename } },
        };
        testing::expect_save_failures(
            key_file, cases, [&](auto const& fake) { return read_or_make_user_key(*fake, key_file).has_value(); });
    }

    // With no folder there is nowhere to keep a key, so sealing and opening both return nothing.
    TEST(UserProtectionWithoutFolder, SealsNothing)
    {
        auto const protection = user_data_protection(std::make_shared<files::LinuxFiles>(), std::nullopt);
        EXPECT_EQ(protection->protect(secret, associated), std::nullopt);
        EXPECT_EQ(protection->unprotect(secret, associated), std::nullopt);
    }

}
}
