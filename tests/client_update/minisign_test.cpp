/*
 * Checks verify_minisign and the key and signature readers, which all take Base64 of a file's
 * text. Fixed fixture files cover a hashed and a legacy signature plus damaged variants of them.
 * MinisignTool then runs the installed minisign program in a temporary folder with a fresh key
 * pair. Each edited signature file must be accepted by verify_minisign exactly when "minisign -V"
 * accepts it. The line helpers split a signature file into lines, replace one and join them back,
 * so each case changes one thing. A last test pins the one deliberate difference: a trusted
 * comment that is not UTF-8.
 */
#include "client_update/updater/minisign.h"
#include "records/base64_bytes.h"
#include "support/file_text.h"
#include "support/installed_tool.h"
#include "support/temporary_folder.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kavrion::client_update::updater {
namespace {

    // Folder of the signature fixtures, supplied to the build as a macro.
    std::filesystem::path const fixtures = KAVRION_UPDATE_SIGNATURE_FIXTURES;

    std::string fixture(char const* name) { return testing::file_text(fixtures / name); }

    std::string base64(std::string const& text)
    {
        // verify_minisign takes key and signature as Base64 of the whole file text, so each case
        // encodes the text after editing it.
        return records::encode_base64({ reinterpret_cast<std::uint8_t const*>(text.data()), text.size() });
    }

    std::string replaced(std::string text, std::string const& from, std::string const& to)
    {
        // The next search starts after the inserted text, so text that contains from is not
        // replaced a second time.
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        return text;
    }

    // The signature file with the algorithm of its signature line changed.
    std::string with_algorithm(std::string const& signature, std::string const& algorithm)
    {
        // The signature line is the second; its first two decoded bytes hold the algorithm
        // letters, as the "ED" and "Ed" case names show. value() throws if that line is not
        // Base64.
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
        // XOR with 1 flips the lowest bit of the fourth byte, so the package differs from the
        // signed one by a single bit.
        flipped[3] = static_cast<char>(flipped[3] ^ 1);
        // "legacy bytes labelled hashed" keeps a legacy signature but marks it hashed, so it is
        // checked as prehashed and must fail; "the signature not in Base64" passes the raw file
        // text.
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
                // Every refusal, whatever its cause, reports the same signature_error_text, so the
                // cause cannot be told from the text.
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
        // The trusted comment comes back without its "trusted comment: " label; its fields are
        // separated by tabs.
        EXPECT_EQ(signature->trusted_comment, "timestamp:1765700000\tfile:package.bin\thashed");
        EXPECT_FALSE(read_minisign_signature(base64(fixture("package.bin.legacy.minisig")))->prehashed);
    }

    // The minisign tool in a folder of its own, with a throwaway key pair it made there.
    class MinisignTool {
    public:
        // -G makes the key pair in the folder; -W leaves the secret key without a password, so no
        // prompt blocks the run.
        MinisignTool() { run({ "-G", "-W", "-p", path("minisign.pub"), "-s", path("minisign.key") }); }

        std::string public_key_text() const { return testing::file_text(m_folder / "minisign.pub"); }

        // Signs the bytes, written under the name, with the options given; the signature file's text.
        std::string sign(std::string const& name, std::string const& bytes, std::vector<std::string> options) const
        {
            testing::write_file_text(m_folder / name, bytes);
            // The fixed options go first and the caller's after, so a caller's "-t" follows the
            // default "file:<name>" one, which the UTF-8 test relies on to set its own trusted
            // comment.
            options.insert(options.begin(),
                { "-S", "-W", "-s", path("minisign.key"), "-m", path(name), "-x", path(name + ".minisig"), "-t",
                    "file:" + name });
            run(options);
            return testing::file_text(m_folder / (name + ".minisig"));
        }

        // Whether "minisign -V" accepts the signature text for the file signed under the name.
        bool verifies(std::string const& name, std::string const& signature) const
        {
            testing::write_file_text(m_folder / "edited.minisig", signature);
            // Each call overwrites the same file with the edited text; only an exit code of 0
            // counts as accepted, and -q quiets the tool's output.
            return run({ "-V", "-q", "-p", path("minisign.pub"), "-m", path(name), "-x", path("edited.minisig") }) == 0;
        }

    private:
        std::string path(std::string const& name) const { return (m_folder / name).string(); }

        // arguments is taken by value, so putting the program path in front leaves the caller's
        // vector unchanged.
        int run(std::vector<std::string> arguments) const
        {
            arguments.insert(arguments.begin(), "/usr/bin/minisign");
            return testing::run_installed_tool(arguments, m_folder.path()).exit_code;
        }

        testing::TemporaryFolder m_folder;
    };

    // A signature file's text as lines without their "\n"; joined again, each line gets one back.
    using Lines = std::vector<std::string>;

    // A final line without '\n' is kept, and a trailing '\n' adds no empty line; "a\n\nb" gives
    // "a", "" and "b", so blank lines survive.
    Lines lines_of(std::string const& text)
    {
        Lines lines;
        for (std::size_t at = 0; at < text.size();) {
            auto const end = text.find('\n', at);
            lines.push_back(text.substr(at, end - at));
            at = end == std::string::npos ? text.size() : end + 1;
        }
        return lines;
    }

    std::string joined(Lines const& lines, std::string const& end = "\n")
    {
        std::string text;
        for (auto const& line : lines)
            text += line + end;
        return text;
    }

    Lines with_line(Lines lines, std::size_t index, std::string const& line)
    {
        lines[index] = line;
        return lines;
    }

    // The line padded with the text given to exactly the length given.
    std::string padded(std::string line, std::string const& padding, std::size_t length)
    {
        line += padding;
        line.resize(length, 'x');
        return line;
    }

    // The Base64 line with the unused low bits of its last digit set: the same bytes, spelt otherwise.
    std::string with_unused_bits_set(std::string line)
    {
        // Standard Base64 alphabet: a digit's index is its 6-bit value.
        constexpr std::string_view digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        // padding counts the trailing '=' signs. With one '=' the last digit has 2 unused bits and
        // with two it has 4, so OR-ing in 0b11 or 0b1111 changes only bits the decoder drops.
        auto const padding = line.size() - line.find_last_not_of('=') - 1;
        char& last = line[line.size() - padding - 1];
        last = digits[digits.find(last) | (padding == 1 ? 0b11 : 0b1111)];
        return line;
    }

    TEST(Minisign, AcceptsAndRefusesTheFilesTheMinisignToolDoes)
    {
        MinisignTool const tool;
        MinisignTool const other_tool;
        std::string const package = "an installer's bytes\n";
        // "-l" gives the legacy form of the same package; other_tool signs with a different key
        // under the same file name.
        Lines const hashed = lines_of(tool.sign("package.bin", package, {}));
        Lines const legacy = lines_of(tool.sign("legacy.bin", package, { "-l" }));
        Lines const other_key = lines_of(other_tool.sign("package.bin", package, {}));
        // Each signature file must have four lines, which the indexes below rely on.
        ASSERT_EQ(hashed.size(), 4u);
        ASSERT_EQ(legacy.size(), 4u);
        std::string const& comment = hashed[0];
        std::string const& signature = hashed[1];
        std::string const& trusted = hashed[2];
        std::string const& global = hashed[3];
        struct Case {
            char const* name;
            std::string file;
            bool accepted;
        };
        // Every expectation is also checked against the tool, so these limits are the tool's own.
        // The untrusted comment line may be 1022 bytes but not 1023. One carriage return after the
        // signature line is tolerated but not two. Text after a carriage return or NUL in the
        // global signature line is ignored. Lines after the fourth are not read, even when they
        // are not UTF-8.
        Case const cases[] = {
            { "as signed", joined(hashed), true },
            { "legacy, as signed", joined(legacy), true },
            { "CRLF line ends", joined(hashed, "\r\n"), true },
            { "no line end after the last line", joined(hashed).substr(0, joined(hashed).size() - 1), true },
            { "a further line", joined(hashed) + "made by hand\n", true },
            { "a blank line at the end", joined(hashed) + "\n", true },
            { "blank lines and text at the end", joined(hashed) + "\n\n\xe5\x90\x8e\n", true },
            { "bytes that are not UTF-8 in an unread fifth line", joined(hashed) + "\xff\xfe\n", true },
            { "an empty untrusted comment", joined(with_line(hashed, 0, "untrusted comment: ")), true },
            { "a Latin-1 byte in the untrusted comment",
                joined(with_line(hashed, 0, "untrusted comment: signature from Ren\xe9")), true },
            { "the longest untrusted comment", joined(with_line(hashed, 0, padded(comment, "", 1022))), true },
            { "an untrusted comment a byte longer", joined(with_line(hashed, 0, padded(comment, "", 1023))), false },
            { "untrusted comment without its space",
                joined(with_line(hashed, 0, "untrusted comment:signature from minisign secret key")), false },
            { "Untrusted with a capital", joined(with_line(hashed, 0, "U" + comment.substr(1))), false },
            { "a NUL in the untrusted comment", joined(with_line(hashed, 0, comment + std::string(1, '\0'))), false },
            { "the signature line with a carriage return, 101 bytes", joined(with_line(hashed, 1, signature + "\r")),
                true },
            { "the signature line with two, 102 bytes", joined(with_line(hashed, 1, signature + "\r\r")), false },
            { "a space after the signature", joined(with_line(hashed, 1, signature + " ")), false },
            { "unused bits set in the signature's last digit",
                joined(with_line(hashed, 1, with_unused_bits_set(signature))), true },
            { "the signature without its padding", joined(with_line(hashed, 1, signature.substr(0, 99))), false },
            { "trusted comment without its space",
                joined(with_line(hashed, 2, "trusted comment:" + trusted.substr(17))), false },
            { "an edited trusted comment", joined(with_line(hashed, 2, trusted + "x")), false },
            { "a trusted comment line of 8190 bytes, cut at its carriage return",
                joined(with_line(hashed, 2, padded(trusted, "\r", 8190))), true },
            { "a trusted comment line of 8191 bytes", joined(with_line(hashed, 2, padded(trusted, "\r", 8191))),
                false },
            { "text after a carriage return in the global signature line",
                joined(with_line(hashed, 3, global + "\rtext")), true },
            { "text after a NUL in the global signature line",
                joined(with_line(hashed, 3, global + std::string(1, '\0') + "text")), true },
            { "a space after the global signature", joined(with_line(hashed, 3, global + " ")), false },
            { "unused bits set in the global signature's last digit",
                joined(with_line(hashed, 3, with_unused_bits_set(global))), true },
            { "the global signature without its padding", joined(with_line(hashed, 3, global.substr(0, 86))), false },
            { "an empty global signature line", joined(with_line(hashed, 3, "")), false },
            { "a blank line between the lines", joined({ comment, signature, "", trusted, global }), false },
            { "three lines", joined({ comment, signature, trusted }), false },
            { "an empty file", "", false },
            { "legacy bytes with the hashed signature's lines", joined({ comment, legacy[1], trusted, global }),
                false },
            { "signed with another key", joined(other_key), false },
        };
        std::string const key = base64(tool.public_key_text());
        std::vector<std::uint8_t> const bytes(package.begin(), package.end());
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            // Both verifiers judge the same edited text: the tool reads it from a file,
            // verify_minisign gets its Base64.
            EXPECT_EQ(tool.verifies("package.bin", c.file), c.accepted) << "minisign -V";
            EXPECT_EQ(verify_minisign(key, base64(c.file), bytes).ok(), c.accepted) << "verify_minisign";
        }
    }

    // The one text taken from the file must be UTF-8, though the tool takes any bytes.
    TEST(Minisign, RefusesATrustedCommentThatIsNotUtf8ThoughTheToolTakesIt)
    {
        // The trusted comment the tool is given ends in a Latin-1 byte that is not valid UTF-8.
        MinisignTool const tool;
        std::string const package = "an installer's bytes";
        std::string const signature = tool.sign("package.bin", package, { "-t", "file:caf\xe9" });
        std::vector<std::uint8_t> const bytes(package.begin(), package.end());
        // Confirms the byte reached the file unchanged, so the refusal below can come from it
        // alone.
        ASSERT_NE(signature.find("trusted comment: file:caf\xe9\n"), std::string::npos);
        // The tool accepts the file while verify_minisign refuses it, the one place the two are
        // meant to differ.
        EXPECT_TRUE(tool.verifies("package.bin", signature));
        EXPECT_FALSE(verify_minisign(base64(tool.public_key_text()), base64(signature), bytes));
    }

}
}
