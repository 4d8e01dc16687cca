/*
 * Checks read_file_bounded and open_regular_file against a folder planted with one entry of each
 * kind: a regular file, a folder, a link, a pipe and a socket. A read returns a status and bytes,
 * and the bytes are filled only when the status is Ok. An open returns a file and an error, and in
 * every case checked exactly one of the two is set. Links are refused unless FileLinks::Follow is
 * passed.
 */
#include "platform/files/regular_file.h"
#include "support/file_text.h"
#include "support/temporary_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

using namespace kavrion;
using namespace kavrion::files;
using kavrion::testing::TemporaryFolder;
using kavrion::testing::write_file_text;

namespace {

// A socket file bound at the path; it stays in the folder after the socket closes.
void make_socket_file(std::filesystem::path const& path)
{
    UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM, 0));
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // The address is zero-filled and the path is strictly shorter than sun_path, so at least one
    // zero byte follows the copied name and ends it without an explicit write.
    ASSERT_LT(path.native().size(), sizeof(address.sun_path));
    path.native().copy(address.sun_path, path.native().size());
    // Binding is what creates the socket entry at the path; if the bind fails, the test fails
    // here.
    ASSERT_EQ(::bind(socket.get(), reinterpret_cast<sockaddr const*>(&address), sizeof(address)), 0);
}

// What a stored file's folder may hold where the file belongs, other than the file.
class Planted : public ::testing::Test {
protected:
    TemporaryFolder folder;

    // Each test gets a fresh folder. The link points at target, so a read that follows it gets the
    // six bytes of "secret".
    void SetUp() override
    {
        write_file_text(folder / "target", "secret");
        std::filesystem::create_directory(folder / "folder");
        std::filesystem::create_symlink(folder / "target", folder / "link");
        ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
        make_socket_file(folder / "socket");
    }
};

}

TEST(ReadFileBounded, ReadsARegularFileWithinTheLimit)
{
    TemporaryFolder folder;
    write_file_text(folder / "a.json", "{\"a\":1}");
    // The limit of 7 equals the length of the seven-byte text, so a file exactly at the limit is
    // still read.
    auto read = read_file_bounded(folder / "a.json", 7);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.bytes, "{\"a\":1}");
}

TEST_F(Planted, ReadingRefusesWhatIsNotAPlainFileWithinTheLimit)
{
    // Nine bytes against the limit of 8 used below gives TooLarge, while target's six bytes fit
    // under it.
    write_file_text(folder / "big", std::string(9, 'x'));
    struct Case {
        std::filesystem::path path;
        FileLinks links;
        FileReadStatus expected;
    };
    // A path that runs through a regular file, as in target/child, is reported as Missing just
    // like an absent parent. A 300-character name, longer than the name limit of common Linux file
    // systems, cannot be opened and gives OpenFailed rather than Missing.
    Case const cases[] = {
        { folder / "big", FileLinks::Refuse, FileReadStatus::TooLarge },
        { folder / "folder", FileLinks::Refuse, FileReadStatus::NotRegularFile },
        { folder / "link", FileLinks::Refuse, FileReadStatus::NotRegularFile },
        { folder / "pipe", FileLinks::Refuse, FileReadStatus::NotRegularFile },
        { folder / "socket", FileLinks::Refuse, FileReadStatus::NotRegularFile },
        { "/dev/zero", FileLinks::Refuse, FileReadStatus::NotRegularFile },
        { folder / "absent", FileLinks::Refuse, FileReadStatus::Missing },
        { folder / "absent" / "child", FileLinks::Refuse, FileReadStatus::Missing },
        { folder / "target" / "child", FileLinks::Refuse, FileReadStatus::Missing },
        { folder / std::string(300, 'n'), FileLinks::Refuse, FileReadStatus::OpenFailed },
        // Regular, and of size 0, but its first page is never mapped.
        { "/proc/self/mem", FileLinks::Refuse, FileReadStatus::ReadFailed },
        { folder / "link", FileLinks::Follow, FileReadStatus::Ok },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.path.string());
        auto read = read_file_bounded(c.path, 8, c.links);
        EXPECT_EQ(read.status, c.expected);
        // Every refused read leaves the bytes empty; only the Ok case carries the target's text.
        EXPECT_EQ(read.bytes, c.expected == FileReadStatus::Ok ? "secret" : "");
    }
}

// Every open returns at once, for reading, writing or both, and nothing but the regular file is kept.
TEST_F(Planted, OpeningNeverWaitsAndKeepsOnlyARegularFile)
{
    struct Case {
        char const* name;
        bool opens;
    };
    Case const cases[] = {
        { "target", true },
        { "folder", false },
        { "link", false },
        { "pipe", false },
        { "socket", false },
    };
    // A pipe with no other end makes a plain open for only reading or only writing wait. This loop
    // finishing for every flag set shows that no such open waits, including ones that would create
    // or truncate.
    for (int const flags : { O_RDONLY, O_WRONLY | O_CREAT | O_TRUNC, O_RDWR | O_CREAT }) {
        for (auto const& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " with flags " + std::to_string(flags));
            auto const opened = open_regular_file(folder / c.name, flags, 0600);
            EXPECT_EQ(opened.file.is_open(), c.opens);
            // The file and the error are exclusive: an open file comes with no error, and a
            // refusal comes with an error whose message is printed on mismatch.
            EXPECT_EQ(!opened.error, c.opens) << opened.error.message();
        }
    }
    // Refusals of a non-regular entry carry the specific not_a_regular_file error, not whatever
    // the system call reported.
    EXPECT_EQ(open_regular_file(folder / "pipe", O_RDONLY).error, not_a_regular_file());
    // /dev/null is a device that can be opened for writing, yet it is refused as well.
    EXPECT_EQ(open_regular_file("/dev/null", O_WRONLY).error, not_a_regular_file());
    EXPECT_TRUE(open_regular_file(folder / "link", O_RDONLY, 0, FileLinks::Follow).file.is_open());
}
