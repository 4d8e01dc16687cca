#include "client_update/updater/minisign.h"
#include "records/base64_bytes.h"
#include "support/file_text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kavrion::client_update::updater {
namespace {

    std::filesystem::path const fixtures = KAVRION_UPDATE_SIGNATURE_FIXTURES;

    std::string fixture(char const* name) { return testing::file_text(fixtures / name); }

    std::string base64(std::string const& text)
    {
        return records::encode_base64({ reinterpret_cast<std::uint8_t const*>(text.data()), text.size() });
    }

    std::string replaced(std::string text, std::string const& from, std::string const& to)
    {
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        return text;
    }

    // The signature file with the algorithm of its signature line changed.
    std::string with_algorithm(std::string const& signature, std::string const& algorithm)
    {
        auto const start = signature.find('\n') + 1;
        auto const end = signature.find('\n', start);
        auto line = records::decode_base64(signature.substr(start, end - start)).value();
        line[0] = static_cast<std::uint8_t>(algorithm[0]);
        line[1] = static_cast<std::uint8_t>(algorithm[1]);
        return signature.substr(0, start) + records::encode_base64(line) + signature.substr(end);
    }

    TEST(Minisign, AcceptsOnlyAnUntouchedPackageSignedByTheKey)
    {
        auto const package = fixture("package.bin");
        auto const key = fixture("minisign.pub");
        auto const hashed = fixture("package.bin.minisig");
        auto const legacy = fixture("package.bin.legacy.minisig");
        auto flipped = package;
        flipped[3] = static_cast<char>(flipped[3] ^ 1);
        struct Case {
            char const* name;
            std::string key;
            std::string signature; // Base64 of the file's text unless told
            std::string package;
            bool valid;
        } const cases[] = {
            { "hashed (ED)", base64(key), base64(hashed), package, true },
            { "legacy (Ed)", base64(key), base64(legacy), package, true },
            { "CRLF lines", base64(replaced(key, "\n", "\r\n")), base64(replaced(hashed, "\n", "\r\n")), package,
                true },
            { "a flipped package byte", base64(key), base64(hashed), flipped, false },
            { "a flipped byte, legacy", base64(key), base64(legacy), flipped, false },
            { "another key", base64(fixture("other.pub")), base64(hashed), package, false },
            { "a tampered trusted comment", base64(key), base64(replaced(hashed, "hashed", "hashes")), package, false },
            { "an unknown algorithm", base64(key), base64(with_algorithm(hashed, "Xd")), package, false },
            { "legacy bytes labelled hashed", base64(key), base64(with_algorithm(legacy, "ED")), package, false },
            { "a truncated signature", base64(key), base64(hashed.substr(0, hashed.size() - 20)), package, false },
            { "a truncated key", base64(key.substr(0, key.size() - 8)), base64(hashed), package, false },
            { "the signature not in Base64", base64(key), hashed, package, false },
            { "Base64 broken over lines", base64(key), base64(hashed).insert(60, "\n"), package, false },
            { "a line not in Base64", base64(key), base64(replaced(hashed, "3ZC8/", "3ZC8!")), package, false },
            { "no trusted comment", base64(key), base64(replaced(hashed, "trusted comment: ", "comment: ")), package,
                false },
            { "not UTF-8", base64(key), base64(replaced(hashed, "timestamp", "time\xff")), package, false },
            { "an empty key", "", base64(hashed), package, false },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            std::vector<std::uint8_t> const bytes(c.package.begin(), c.package.end());
            auto const verified = verify_minisign(c.key, c.signature, bytes);
            EXPECT_EQ(verified.ok(), c.valid);
            if (!verified) {
                EXPECT_EQ(verified.error().text(), signature_error_text);
            }
        }
    }

    TEST(Minisign, ReadsTheKeyIdAndTheTrustedComment)
    {
        auto const key = read_minisign_public_key(base64(fixture("minisign.pub")));
        auto const signature = read_minisign_signature(base64(fixture("package.bin.minisig")));
        ASSERT_TRUE(key);
        ASSERT_TRUE(signature);
        EXPECT_EQ(key->key_id, signature->key_id);
        EXPECT_TRUE(signature->prehashed);
        EXPECT_EQ(signature->trusted_comment, "timestamp:1765700000\tfile:package.bin\thashed");
        EXPECT_FALSE(read_minisign_signature(base64(fixture("package.bin.legacy.minisig")))->prehashed);
    }

}
}
