#include "platform/drives/drive_map.h"
#include "platform/drives/linux_drives.h"
#include "support/temporary_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace kavrion::drives;
using kavrion::testing::TemporaryFolder;

namespace {

std::string fixture_mountinfo()
{
    std::ifstream in(std::filesystem::path(KAVRION_DRIVES_FIXTURE_DIR) / "mountinfo");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every mount point of the fixture is a folder but the file bound over /etc/hostname.
std::vector<Drive> fixture_drives()
{
    auto const mounts = parse_mountinfo(fixture_mountinfo());
    return assign_drive_letters(mounts, [](std::string const& folder) { return folder != "/etc/hostname"; });
}

}

TEST(DriveMap, LettersTheRootThenEachStorageMountInOrder)
{
    struct Expected {
        char letter;
        char const* folder;
        MountKind kind;
        char const* device;
    };
    Expected const expected[] = {
        { 'C', "/", MountKind::Block, "8:2" },
        { 'D', "/boot/efi", MountKind::Block, "8:1" },
        { 'E', "/tmp", MountKind::Ram, "0:30" }, // the system's own RAM file systems below /dev and /run are none
        { 'F', "/media/user/USB STICK", MountKind::Block, "8:17" },
        { 'G', "/mnt/nas", MountKind::Network, "0:40" },
        { 'H', "/home/user/remote", MountKind::Network, "0:41" },
        { 'I', "/snap/core/1", MountKind::Block, "7:0" },
        { 'J', "/data", MountKind::Block, "8:4" }, // mounted over twice: the last mount shows
    };
    auto const drives = fixture_drives();
    ASSERT_EQ(drives.size(), std::size(expected));
    for (std::size_t index = 0; index < drives.size(); ++index) {
        SCOPED_TRACE(expected[index].folder);
        EXPECT_EQ(drives[index].letter, expected[index].letter);
        EXPECT_EQ(drives[index].folder, expected[index].folder);
        EXPECT_EQ(drives[index].kind, expected[index].kind);
        EXPECT_EQ(drives[index].device, expected[index].device);
    }
}

TEST(DriveMap, StopsAtZ)
{
    std::vector<Mount> mounts;
    for (int index = 0; index < 30; ++index)
        mounts.push_back({ "8:1", "/m/" + std::to_string(index), "ext4", "/dev/sdz" });
    auto const drives = assign_drive_letters(mounts, [](std::string const&) { return true; });
    ASSERT_EQ(drives.size(), 24u);
    EXPECT_EQ(drives.back().letter, 'Z');
    EXPECT_EQ(drives.back().folder, "/m/22");
}

TEST(DriveMap, ConvertsWindowsPathsThroughTheirDrive)
{
    struct Case {
        char const* name;
        std::string windows;
        std::optional<std::string> local;
    };
    Case const cases[] = {
        { "the root drive", "C:\\Users\\a.jpg", "/Users/a.jpg" },
        { "a root alone", "c:\\", "/" },
        { "a drive without separator", "C:", "/" },
        { "a folder with a blank", "F:\\Pictures\\a.jpg", "/media/user/USB STICK/Pictures/a.jpg" },
        { "parents stop at the drive's root", "D:\\..\\..\\etc\\passwd", "/boot/efi/etc/passwd" },
        { "both separators, dots", "J:\\a/b\\.\\c\\", "/data/a/b/c" },
        { "a letter without drive", "Z:\\x", std::nullopt },
        { "relative to the drive's folder", "C:relative", std::nullopt },
        { "a share", "\\\\server\\share\\a", std::nullopt },
        { "a NUL", std::string("C:\\a\0b", 6), std::nullopt },
    };
    auto const drives = fixture_drives();
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(local_path_on(drives, c.windows), c.local);
    }
}

TEST(DriveMap, ConvertsLocalPathsThroughTheLongestFolder)
{
    struct Case {
        char const* name;
        char const* local;
        std::optional<std::string> windows;
    };
    Case const cases[] = {
        { "on a mounted drive", "/media/user/USB STICK/Pictures/a.jpg", "F:\\Pictures\\a.jpg" },
        { "the root", "/", "C:\\" },
        { "a drive's folder", "/data", "J:\\" },
        { "a name that only begins like a drive's folder", "/database/x", "C:\\database\\x" },
        { "inside a drive inside another", "/home/user/remote/a", "H:\\a" },
        { "doubled and trailing slashes", "//mnt/nas//x/", "G:\\x" },
        { "a name Windows cannot hold", "/home/user/a\\b", std::nullopt },
        { "relative", "relative/x", std::nullopt },
        { "a parent", "/a/../b", std::nullopt },
    };
    auto const drives = fixture_drives();
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(windows_path_on(drives, c.local), c.windows);
    }
}

TEST(LinuxDrives, TypesAndMeasuresTheDrivesOfTheMountTable)
{
    TemporaryFolder folder;
    for (auto const* name : { "ram", "usb", "nas", "disk" })
        std::filesystem::create_directories(folder / name);
    std::ofstream(folder / "mountinfo") << "1 0 8:2 / / rw - ext4 /dev/sda2 rw\n"
                                        << "2 1 0:30 / " << (folder / "ram").string() << " rw - tmpfs tmpfs rw\n"
                                        << "3 1 8:17 / " << (folder / "usb").string() << " rw - vfat /dev/sdb1 rw\n"
                                        << "4 1 0:40 / " << (folder / "nas").string() << " rw - nfs nas:/x rw\n"
                                        << "5 1 8:3 / " << (folder / "disk").string() << " rw - ext4 /dev/sda3 rw\n";
    // The kernel's block devices by number: a partition's folder inside its disk's.
    auto const block = folder / "block";
    for (auto const* partition : { "sdb/sdb1", "sda/sda2", "sda/sda3" })
        std::filesystem::create_directories(block / "devices" / partition);
    std::ofstream(block / "devices" / "sdb" / "removable") << "1\n";
    std::ofstream(block / "devices" / "sda" / "removable") << "0\n";
    std::filesystem::create_directory_symlink("devices/sdb/sdb1", block / "8:17");
    std::filesystem::create_directory_symlink("devices/sda/sda2", block / "8:2");
    std::filesystem::create_directory_symlink("devices/sda/sda3", block / "8:3");

    LinuxDrives drives({ folder / "mountinfo", block });
    struct Case {
        char const* root;
        DriveType type;
    };
    Case const cases[] = {
        { "C:\\", DriveType::Fixed }, { "d:\\", DriveType::RamDisk }, { "E:\\", DriveType::Removable },
        { "F:\\", DriveType::Remote }, { "G:\\", DriveType::Fixed }, { "H:\\", DriveType::NoRootFolder },
        { "C:", DriveType::NoRootFolder }, { "C:\\Windows", DriveType::NoRootFolder },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.root);
        EXPECT_EQ(drives.drive_type(c.root), c.type);
    }

    EXPECT_EQ(drives.windows_folder(), u"C:\\Windows");
    auto const space = drives.disk_free_space("C:\\");
    ASSERT_TRUE(space);
    EXPECT_GT(space->total, 0u);
    EXPECT_LE(space->free_to_caller, space->total);
    EXPECT_FALSE(drives.disk_free_space("H:\\"));

    EXPECT_EQ(drives.local_path("E:\\a.jpg"), folder / "usb" / "a.jpg");
    EXPECT_EQ(drives.windows_path(folder / "disk" / "x" / "y.png"), "G:\\x\\y.png");
}
