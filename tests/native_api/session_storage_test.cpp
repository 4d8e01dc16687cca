/*
 * Checks how a session is restored from and saved to the local data folder. A sealed session file
 * holds a remembered session, a marker file voids any stored copy, and the record carries a
 * warning when either cannot be read or written. The StoredSession fixture works in a temporary
 * home with local and roaming folders. It seals files through the same user data protection that
 * restore reads with and always restores at a fixed now. Fake files and a fake protection make
 * chosen calls fail, so each step of a save shows its own outcome; the checks then look at the
 * record, the folder's entries and a fresh restore.
 */
#include "common/unique_fd.h"
#include "native_api/session_loading.h"
#include "native_api/session_storage.h"
#include "platform/files/linux_files.h"
#include "platform/protect/fake/fake_data_protection.h"
#include "platform/protect/sodium_data_protection.h"
#include "support/file_text.h"
#include "support/folder_entries.h"
#include "support/save_failures.h"
#include "support/temporary_folder.h"

#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kavrion::native_api {
namespace {

    using testing::file_text;
    using testing::names_in;
    using testing::TemporaryFolder;
    using testing::write_file_text;

    constexpr std::int64_t now = 1'700'000'000;
    std::string const token(64, 'a');
    // Digits and upper-case letters of the same length; restore accepts this token just as it
    // accepts the lower-case one.
    std::string const other_token = std::string(32, '0') + std::string(32, 'F');
    // The warning a restore leaves when a session file exists but cannot be used.
    constexpr std::string_view unrecoverable = "本机登录状态无法恢复，请重新登录";

    std::string session_text(std::string_view session_token, std::int64_t expires_at)
    {
        // Builds the compact JSON form with no spaces, which the sealing test compares byte for
        // byte with the save's output.
        return R"({"token":")" + std::string(session_token) + R"(","expires_at":)" + std::to_string(expires_at) + "}";
    }

    struct StoredSession : ::testing::Test {
        TemporaryFolder home;
        std::filesystem::path const local = home / "local";
        std::filesystem::path const roaming = home / "roaming";
        std::filesystem::path const session_file = local / "native-session-v1.dpapi";
        std::filesystem::path const marker = local / "native-session-v1.invalid";
        std::shared_ptr<files::Files> files = std::make_shared<files::LinuxFiles>();

        void SetUp() override { std::filesystem::create_directories(local); }

        // The sealing key lives under roaming, while the session file and the marker live under
        // local.
        SessionStorage storage() { return { local, files, protect::user_data_protection(files, roaming) }; }
        SessionRecord restore() { return restore_session_record(storage(), now); }

        // The file as a remembered save of that session text would leave it.
        void store(std::string_view plain)
        {
            // Sealed with session_entropy as the associated text, the same text the save binds to,
            // so restore reads the file as one of its own.
            auto const sealed = protect::user_data_protection(files, roaming)->protect(plain, session_entropy);
            ASSERT_TRUE(sealed);
            write_file_text(session_file, *sealed);
        }
    };

    TEST_F(StoredSession, AStartRestoresOnlyAUsableLiveSession)
    {
        // Sealing adds a 24-byte nonce and a 16-byte tag: these plain sizes make files of the cap
        // and of one byte more.
        auto const padded = [](std::size_t file_size) {
            // For 65,536 the plain text is padded to 65,496 bytes. Trailing spaces after the
            // object are still valid JSON, so only the size decides that case.
            auto text = session_text(token, now + 60);
            return text + std::string(file_size - 40 - text.size(), ' ');
        };
        struct Case {
            char const* name;
            std::string plain;
            bool marker;
            std::optional<std::string> restored;
            std::optional<std::string_view> warning;
        };
        // A session is restored only if its expiry is after now, no marker exists, and the token
        // is exactly 64 hex characters with no keys other than token and expires_at. A literal
        // null and an expired session restore nothing without a warning, while damaged content
        // sets the unrecoverable warning.
        Case const cases[] = {
            { "live session", session_text(token, now + 1), false, token, {} },
            { "upper-case token", session_text(other_token, now + 1), false, other_token, {} },
            { "expires this second", session_text(token, now), false, {}, {} },
            { "marker beside a live session", session_text(token, now + 1), true, {}, {} },
            { "null", " null\n", false, {}, {} },
            { "63 digits", session_text(token.substr(1), now + 1), false, {}, unrecoverable },
            { "65 digits", session_text(token + "a", now + 1), false, {}, unrecoverable },
            { "a g", session_text("g" + token.substr(1), now + 1), false, {}, unrecoverable },
            { "another key", R"({"token":")" + token + R"(","expires_at":1,"user":1})", false, {}, unrecoverable },
            { "not JSON", "{", false, {}, unrecoverable },
            { "65,536 bytes", padded(65'536), false, token, {} },
            { "65,537 bytes", padded(65'537), false, {}, unrecoverable },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            // Each case starts without a marker, so only the marker case sees one.
            std::filesystem::remove(marker);
            store(c.plain);
            if (c.marker)
                write_file_text(marker, "invalidated\n");
            auto const record = restore();
            EXPECT_EQ(record.session ? std::optional(record.session->token) : std::nullopt, c.restored);
            EXPECT_EQ(record.pending_warning, c.warning);
            // Every case, restored or not, records the session path, starts at generation 0 and
            // has no confirmed account.
            EXPECT_EQ(record.session_path, session_file);
            EXPECT_EQ(record.generation, 0u);
            EXPECT_FALSE(record.account);
        }
    }

    TEST_F(StoredSession, WhatCannotBeOpenedIsReportedAndLeftAsItWas)
    {
        store(session_text(token, now + 60));
        auto const sealed = file_text(session_file);
        auto const key_file = roaming / std::string(protect::user_key_file_name);
        auto const key = file_text(key_file);

        // Cutting one byte from the key, swapping in 32 other bytes or removing the key each stop
        // the file from opening, and restore only warns.
        write_file_text(key_file, key.substr(1));
        EXPECT_EQ(restore().pending_warning, unrecoverable) << "damaged key";
        write_file_text(key_file, std::string(32, 'k'));
        EXPECT_EQ(restore().pending_warning, unrecoverable) << "another user's key";
        std::filesystem::remove(key_file);
        EXPECT_EQ(restore().pending_warning, unrecoverable) << "no key";
        // Restore does not create a missing key, so a failed open leaves the roaming folder as it
        // was.
        EXPECT_FALSE(std::filesystem::exists(key_file));
        write_file_text(key_file, key);
        // A plain JSON file in the session's place is refused because it was never sealed.
        write_file_text(session_file, session_text(token, now + 60));
        EXPECT_EQ(restore().pending_warning, unrecoverable) << "not sealed";

        std::filesystem::remove(session_file);
        // No file at all is the ordinary signed-out start and carries no warning.
        EXPECT_EQ(restore().pending_warning, std::nullopt) << "no file";
        std::filesystem::create_directory(session_file);
        EXPECT_EQ(restore().pending_warning, unrecoverable) << "a folder";
        std::filesystem::remove(session_file);
        ASSERT_EQ(::mkfifo(session_file.c_str(), 0600), 0);
        EXPECT_EQ(restore().pending_warning, unrecoverable) << "a pipe";
        // None of these failures writes a marker; the entries are left as they were found.
        EXPECT_FALSE(std::filesystem::exists(marker));

        // What the disk will not tell: whether the marker is there, or the session file's bytes.
        std::filesystem::remove(session_file);
        store(session_text(token, now + 60));
        // A failing Status call hides whether the marker exists, and a failing Read hides the
        // sealed bytes. Either way restore warns and holds no session.
        for (auto const call : { files::FileCall::Status, files::FileCall::Read }) {
            auto const fake = std::make_shared<files::FakeFiles>();
            fake->plan({ .call = call });
            auto const record
                = restore_session_record({ local, fake, protect::user_data_protection(files, roaming) }, now);
            EXPECT_EQ(record.pending_warning, unrecoverable);
            EXPECT_FALSE(record.session);
        }
    }

    TEST_F(StoredSession, WithoutADataFolderNothingIsStoredAndNoSignInStarts)
    {
        // With no data folder, restore warns at once and records no session path.
        auto record
            = restore_session_record({ std::nullopt, files, protect::user_data_protection(files, roaming) }, now);
        EXPECT_EQ(record.pending_warning, "本机安全存储不可用，暂时无法登录");
        EXPECT_EQ(record.session_path, std::nullopt);
        // Invalidating then fails with a different text, which replaces the pending warning, yet
        // the generation still advances to 1.
        EXPECT_EQ(invalidate_native_session_file(record).error().text(), "本机安全存储不可用，登录未开始");
        EXPECT_EQ(record.pending_warning, "本机安全存储不可用，登录未开始");
        EXPECT_EQ(record.generation, 1u);
    }

    TEST_F(StoredSession, TheDataFolderIsMadeForThisUserAlone)
    {
        // The local folder is removed so the save must create it; the folder it makes is readable
        // only by its owner.
        std::filesystem::remove_all(local);
        auto record = restore();
        // Saving no session with remember false is a sign-out, which writes the marker.
        ASSERT_TRUE(save_native_session(record, std::nullopt, false));
        EXPECT_EQ(std::filesystem::status(local).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
        EXPECT_EQ(file_text(marker), "invalidated\n");
    }

    TEST_F(StoredSession, ARememberedSessionSurvivesARestartSealed)
    {
        // A marker from an earlier sign-out is present; the remembered save removes it, so a
        // restart can restore the new copy.
        write_file_text(marker, "invalidated\n");
        auto record = restore();
        ASSERT_TRUE(save_native_session(record, records::Session { token, now + 60 }, true));
        EXPECT_EQ(record.session->token, token);
        EXPECT_EQ(record.generation, 1u);
        // The folder ends with only the session file: no marker and no temporary copy left over
        // from the move.
        EXPECT_EQ(names_in(local), std::vector<std::string> { "native-session-v1.dpapi" }) << "no marker, no temporary";
        // The token must not appear in the file as plain text, because the file holds only sealed
        // bytes.
        EXPECT_EQ(file_text(session_file).find(token), std::string::npos);

        auto const restarted = restore();
        ASSERT_TRUE(restarted.session);
        EXPECT_EQ(restarted.session->token, token);
        EXPECT_EQ(restarted.session->expires_at, now + 60);
    }

    TEST_F(StoredSession, EveryOtherChangeLeavesTheMarkerAndNoFile)
    {
        // A sign-out and a new session that is not remembered take the same path: the stored copy
        // is removed and the marker is written.
        for (bool const new_session : { false, true }) {
            SCOPED_TRACE(new_session ? "a session not to be remembered" : "a sign-out");
            store(session_text(other_token, now + 60));
            auto record = restore();
            // A confirmed account and an old warning are set so the test can show that the save
            // clears both and advances the generation.
            record.account = ConfirmedAccount { "account-42", 0 };
            record.pending_warning = "an old warning";
            auto const replacement = new_session ? std::optional(records::Session { token, now + 60 }) : std::nullopt;
            ASSERT_TRUE(save_native_session(record, replacement, false));
            EXPECT_EQ(record.session ? std::optional(record.session->token) : std::nullopt,
                new_session ? std::optional(token) : std::nullopt);
            EXPECT_EQ(record.generation, 1u);
            EXPECT_FALSE(record.account);
            EXPECT_EQ(record.pending_warning, std::nullopt);
            EXPECT_EQ(file_text(marker), "invalidated\n");
            EXPECT_FALSE(std::filesystem::exists(session_file));
            // With the marker in place and no file, a restart restores nothing, even after the new
            // session.
            EXPECT_FALSE(restore().session);
        }
    }

    TEST_F(StoredSession, AFailedRememberedSaveKeepsNothingAndLeavesNoLiveCopy)
    {
        struct Case {
            char const* name;
            bool protection_refuses;
        };
        for (auto const& c : { Case { "the move fails", false }, Case { "sealing fails", true } }) {
            SCOPED_TRACE(c.name);
            auto protection = std::make_unique<protect::FakeDataProtection>();
            // In the second case sealing refuses; in the first, sealing works but the folder at
            // the session path stops the move.
            protection->set_available(!c.protection_refuses);
            auto record = restore_session_record({ local, files, std::move(protection) }, now);
            // A folder where the session file goes: the temporary file cannot be moved over it.
            std::filesystem::create_directories(session_file / "in the way");
            auto const saved = save_native_session(record, records::Session { token, now + 60 }, true);
            std::string_view const failed = "未能安全保存登录状态，本次登录未完成，请检查磁盘空间或目录权限后重试";
            EXPECT_EQ(saved.error().text(), failed);
            EXPECT_EQ(record.pending_warning, failed);
            // Either way the record holds no session and its warning matches the returned error.
            EXPECT_FALSE(record.session);
            // The marker written first stays and the blocking folder keeps the name; no temporary
            // copy is left.
            EXPECT_EQ(
                names_in(local), (std::vector<std::string> { "native-session-v1.dpapi", "native-session-v1.invalid" }))
                << "the marker stays, no temporary";
            // Cleared so the next case starts with nothing in the way.
            std::filesystem::remove_all(session_file);
        }
    }

    // Whatever stands where the marker goes, sign-in and sign-out answer at once.
    TEST_F(StoredSession, ASignOutWhoseMarkerCannotBeWrittenStillRemovesTheStoredSession)
    {
        // Declared outside the cases so the reader opened in the last case stays open through both
        // saves.
        UniqueFd reader;
        struct Case {
            char const* name;
            std::function<void()> plant;
        };
        // A folder, a pipe with no reader, and a pipe held open for reading each stand where the
        // marker goes, and each makes writing the marker fail.
        Case const cases[] = {
            { "a folder", [&] { std::filesystem::create_directory(marker); } },
            { "a pipe", [&] { ASSERT_EQ(::mkfifo(marker.c_str(), 0600), 0); } },
            { "a pipe with a reader",
                [&] {
                    ASSERT_EQ(::mkfifo(marker.c_str(), 0600), 0);
                    // O_NONBLOCK lets opening a FIFO for reading return without waiting for a
                    // writer, so the test itself does not stall.
                    reader.reset(::open(marker.c_str(), O_RDONLY | O_NONBLOCK));
                    ASSERT_TRUE(reader.is_open());
                } },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            std::filesystem::remove_all(marker);
            store(session_text(token, now + 60));
            auto record = restore();
            ASSERT_TRUE(record.session);
            c.plant();
            std::string_view const blocked = "无法安全退出旧账号，登录未开始，请检查本机目录权限";
            // A remembered sign-in fails before it touches the old file, but it still drops the
            // held session and records the failure.
            EXPECT_EQ(
                save_native_session(record, records::Session { other_token, now + 60 }, true).error().text(), blocked);
            EXPECT_FALSE(record.session);
            EXPECT_EQ(record.pending_warning, blocked);
            EXPECT_TRUE(std::filesystem::exists(session_file)) << "a sign-in that cannot start touches no file";

            // A sign-out meeting the same obstacle also fails with that text, yet it removes the
            // stored session. The generation is 2 because both saves advanced it.
            EXPECT_EQ(save_native_session(record, std::nullopt, false).error().text(), blocked);
            EXPECT_EQ(record.generation, 2u);
            EXPECT_FALSE(std::filesystem::exists(session_file));
            EXPECT_FALSE(restore().session);
        }
    }

    // The marker is written first; the remembered copy is then made beside the file and moved over it.
    TEST_F(StoredSession, EachStepOfARememberedSaveFailsWithItsOwnText)
    {
        using files::FileCall;
        store(session_text(token, now + 60));
        constexpr char const* blocked = "无法安全退出旧账号，登录未开始，请检查本机目录权限";
        constexpr char const* no_space = "无法安全退出旧账号，登录未开始，请检查磁盘空间";
        constexpr char const* not_saved = "未能安全保存登录状态，本次登录未完成，请检查磁盘空间或目录权限后重试";
        // With nth 2, the second MakeFolders or WriteFlushed call fails, the first having served
        // the marker. Failures up to and including the marker give the sign-out texts; later ones
        // give the not-saved text.
        testing::SaveFailure const cases[] = {
            { "the marker's folder", { .call = FileCall::MakeFolders }, blocked },
            { "the marker", { .call = FileCall::OpenTruncated }, blocked },
            { "the marker's write", { .call = FileCall::WriteFlushed }, no_space },
            { "the session's folder", { .call = FileCall::MakeFolders, .nth = 2 }, not_saved },
            { "the temporary", { .call = FileCall::CreateNew }, not_saved },
            { "the session's write", { .call = FileCall::WriteFlushed, .nth = 2 }, not_saved },
            { "the move", { .call = FileCall::Rename }, not_saved },
        };
        // Restores through the given files and tries a remembered sign-in. Afterwards the record
        // holds no session, and the pending warning equals the error text on failure or is empty
        // on success.
        auto const sign_in = [&](std::shared_ptr<files::Files> through) {
            auto record = restore_session_record(
                { local, std::move(through), protect::user_data_protection(files, roaming) }, now);
            auto saved = save_native_session(record, records::Session { other_token, now + 60 }, true);
            EXPECT_FALSE(record.session);
            EXPECT_EQ(record.pending_warning, saved ? std::nullopt : std::optional(saved.error().text()));
            return saved;
        };
        testing::expect_save_failures(session_file, cases, [&](auto const& fake) {
            // Each attempt starts without a marker, so the marker step really runs.
            std::filesystem::remove(marker);
            return sign_in(fake);
        });

        // The new copy is in place, but the marker that voids the old one stays: nothing is restored.
        auto const fake = std::make_shared<files::FakeFiles>();
        // Only removing the marker fails: the sealed copy has already moved into place, yet the
        // save reports the not-saved text.
        fake->plan({ .call = FileCall::RemoveFile, .path = marker });
        std::filesystem::remove(marker);
        EXPECT_EQ(sign_in(fake).error().text(), not_saved);
        EXPECT_TRUE(std::filesystem::exists(marker));
        EXPECT_FALSE(restore().session);
    }

    TEST_F(StoredSession, WhatIsSealedIsTheCompactRecordBoundToAFixedText)
    {
        // The fake protection shows exactly what is sealed, since its output is seal_mark followed
        // by the plain text.
        auto protection = std::make_unique<protect::FakeDataProtection>();
        auto const* fake = protection.get();
        auto record = restore_session_record({ local, files, std::move(protection) }, now);
        ASSERT_TRUE(save_native_session(record, records::Session { token, now + 60 }, true));
        EXPECT_EQ(file_text(session_file),
            std::string(protect::FakeDataProtection::seal_mark) + session_text(token, now + 60));
        // Exactly one seal took place, bound to session_entropy.
        EXPECT_EQ(fake->associated_texts(), std::vector { std::string(session_entropy) });
    }

}
}
