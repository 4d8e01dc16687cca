/*
 * Checks how mounts from a Linux mount table become lettered drives and how paths convert between
 * the Windows and local forms through those drives. A fixture table is parsed and lettered by free
 * functions, and their list feeds local_path_on and windows_path_on. LinuxDrives is then built
 * from a written mount table and a folder laid out like the kernel's block device tree, and asked
 * for drive types, free space and paths. The desktop table places its mount points under a
 * temporary tree, so the same rules run against real folders.
 */
#include "platform/drives/drive_map.h"
#include "platform/drives/linux_drives.h"
#include "support/mount_tree.h"
#include "support/temporary_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace kavrion::drives;
using kavrion::testing::MountTree;
using kavrion::testing::TemporaryFolder;

namespace {

// Copies the whole fixture file, line breaks included, into one string for parse_mountinfo.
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
    // Parsing and lettering are separate steps, and the folder test is passed in, so lettering
    // needs no real file system; here the test turns away only the file mount.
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
    // Once the root has C, letters run in the mount table's order, and skipped mounts leave no
    // gap. The device column is checked too, because it tells apart the two mounts of /data.
    Expected const expected[] = {
        { 'C', "/", MountKind::Block, "8:2" }, { 'D', "/boot/efi", MountKind::Block, "8:1" },
        { 'E', "/tmp", MountKind::Ram, "0:30" }, // the system's own RAM file systems below /dev and /run are none
        { 'F', "/media/user/USB STICK", MountKind::Block, "8:17" }, { 'G', "/mnt/nas", MountKind::Network, "0:40" },
        { 'H', "/home/user/remote", MountKind::Network, "0:41" }, // a program's image under /snap is none
        { 'I', "/data", MountKind::Block, "8:4" }, // mounted over twice: the last mount shows
    };
    auto const drives = fixture_drives();
    // Asserted first so the loop never indexes past the end of expected when the counts differ.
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
    // Thirty mounts, more than the letters can hold, alike except for their folder.
    std::vector<Mount> mounts;
    for (int index = 0; index < 30; ++index)
        mounts.push_back({ "8:1", "/m/" + std::to_string(index), "ext4", "/dev/sdz" });
    // Every folder passes the folder test here, so only the supply of letters limits the list.
    auto const drives = assign_drive_letters(mounts, [](std::string const&) { return true; });
    // 24 drives fill C to Z, yet the last one holds /m/22. So one letter goes to something other
    // than these mounts, only /m/0 to /m/22 are lettered, and /m/23 onward are dropped.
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
    // The letter's case does not matter, a letter with a colon alone means the drive's root, and
    // both separators are read. Drive-relative paths, shares, unknown letters and embedded NULs
    // give nothing.
    Case const cases[] = {
        { "the root drive", "C:\\Users\\a.jpg", "/Users/a.jpg" },
        { "a root alone", "c:\\", "/" },
        { "a drive without separator", "C:", "/" },
        { "a folder with a blank", "F:\\Pictures\\a.jpg", "/media/user/USB STICK/Pictures/a.jpg" },
        { "parents stop at the drive's root", "D:\\..\\..\\etc\\passwd", "/boot/efi/etc/passwd" },
        { "both separators, dots", "I:\\a/b\\.\\c\\", "/data/a/b/c" },
        { "a letter without drive", "Z:\\x", std::nullopt },
        { "relative to the drive's folder", "C:relative", std::nullopt },
        { "a share", "\\\\server\\share\\a", std::nullopt },
        { "a NUL", std::string("C:\\a\0b", 6), std::nullopt },
    };
    auto const drives = fixture_drives();
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // For D:\..\..\etc\passwd, D is /boot/efi and each .. is dropped once the drive's root is
        // reached, giving /boot/efi/etc/passwd. The NUL row is built with its length, 6, because a
        // literal would end the string at the NUL.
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
    // Matching goes by whole path parts, and the longest drive folder wins. /database/x only
    // shares characters with /data, so it falls to C, and /home/user/remote/a lies on H rather
    // than C. Unlike the Windows direction, a .. here gives nothing instead of stopping at a root.
    Case const cases[] = {
        { "on a mounted drive", "/media/user/USB STICK/Pictures/a.jpg", "F:\\Pictures\\a.jpg" },
        { "the root", "/", "C:\\" },
        { "a drive's folder", "/data", "I:\\" },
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
    // Root on 8:2, a RAM file system, a FAT stick on 8:17, an NFS share and a second partition on
    // 8:3, which the cases below expect lettered C to G in that order.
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
    // Relative targets resolve against the block folder. So 8:17 leads to devices/sdb/sdb1, whose
    // parent sdb reads removable 1, while 8:2 and 8:3 lead under sda, which reads 0.
    std::filesystem::create_directory_symlink("devices/sdb/sdb1", block / "8:17");
    std::filesystem::create_directory_symlink("devices/sda/sda2", block / "8:2");
    std::filesystem::create_directory_symlink("devices/sda/sda3", block / "8:3");

    LinuxDrives drives({ folder / "mountinfo", block });
    struct Case {
        char const* root;
        DriveType type;
    };
    // Only an exact root names a drive, and a lower-case letter is accepted. C: without a
    // separator, a folder below C:\, and H, for which no mount exists, are all NoRootFolder.
    Case const cases[] = {
        { "C:\\", DriveType::Fixed },
        { "d:\\", DriveType::RamDisk },
        { "E:\\", DriveType::Removable },
        { "F:\\", DriveType::Remote },
        { "G:\\", DriveType::Fixed },
        { "H:\\", DriveType::NoRootFolder },
        { "C:", DriveType::NoRootFolder },
        { "C:\\Windows", DriveType::NoRootFolder },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.root);
        EXPECT_EQ(drives.drive_type(c.root), c.type);
    }

    EXPECT_EQ(drives.windows_folder(), u"C:\\Windows");
    // C's folder is the real /, so the figures come from the test machine's root file system and
    // only their bounds are checked.
    auto const space = drives.disk_free_space("C:\\");
    ASSERT_TRUE(space);
    EXPECT_GT(space->total, 0u);
    EXPECT_LE(space->free_to_caller, space->total);
    EXPECT_FALSE(drives.disk_free_space("H:\\"));

    EXPECT_EQ(drives.local_path("E:\\a.jpg"), folder / "usb" / "a.jpg");
    EXPECT_EQ(drives.windows_path(folder / "disk" / "x" / "y.png"), "G:\\x\\y.png");
}

// A desktop's mount table as the kernel lists it, its mount points moved into a temporary tree.
constexpr std::string_view desktop_mounts[] = {
    "22 1 0:21 / {tree}/sys rw,nosuid,nodev,noexec,relatime shared:7 - sysfs sysfs rw",
    "23 1 0:22 / {tree}/proc rw,nosuid,nodev,noexec,relatime shared:13 - proc proc rw",
    "24 1 0:5 / {tree}/dev rw,nosuid,relatime shared:2 - devtmpfs udev rw,size=8029756k,nr_inodes=2007439,mode=755",
    "25 24 0:23 / {tree}/dev/pts rw,nosuid,noexec,relatime shared:3 - devpts devpts rw,gid=5,mode=620,ptmxmode=000",
    "26 22 0:26 / {tree}/sys/fs/cgroup rw,nosuid,nodev,noexec,relatime shared:9 - cgroup2 cgroup2 rw,nsdelegate",
    "27 22 0:7 / {tree}/sys/kernel/debug rw,nosuid,nodev,noexec,relatime shared:15 - debugfs debugfs rw",
    "28 22 0:12 / {tree}/sys/kernel/tracing rw,nosuid,nodev,noexec,relatime shared:16 - tracefs tracefs rw",
    "29 22 0:6 / {tree}/sys/kernel/security rw,nosuid,nodev,noexec,relatime shared:8 - securityfs securityfs rw",
    "30 22 0:27 / {tree}/sys/fs/pstore rw,nosuid,nodev,noexec,relatime shared:10 - pstore pstore rw",
    "31 22 0:28 / {tree}/sys/fs/bpf rw,nosuid,nodev,noexec,relatime shared:11 - bpf bpf rw,mode=700",
    "32 22 0:30 / {tree}/sys/kernel/config rw,nosuid,nodev,noexec,relatime shared:17 - configfs configfs rw",
    "33 24 0:19 / {tree}/dev/mqueue rw,nosuid,nodev,noexec,relatime shared:14 - mqueue mqueue rw",
    "34 24 0:32 / {tree}/dev/hugepages rw,relatime shared:12 - hugetlbfs hugetlbfs rw,pagesize=2M",
    "35 23 0:33 / {tree}/proc/sys/fs/binfmt_misc rw,relatime shared:18 - autofs systemd-1 rw,fd=29,pgrp=1,direct",
    "36 22 0:34 / {tree}/sys/fs/fuse/connections rw,nosuid,nodev,noexec,relatime shared:19 - fusectl fusectl rw",
    "37 35 0:45 / {tree}/proc/sys/fs/binfmt_misc rw,nosuid,nodev,noexec,relatime shared:20 - binfmt_misc binfmt_misc "
    "rw",
    "38 1 0:50 / {tree}/cloud rw,nosuid,nodev,relatime shared:300 - fuse.rclone gdrive: rw,user_id=1000,group_id=1000",
    "39 1 0:51 / {tree}/box rw,nosuid,nodev,relatime shared:301 - fuse.sshfs user@host:/ rw,user_id=1000,group_id=1000",
    "40 1 8:33 / {tree}/win rw,relatime shared:302 - fuseblk /dev/sdc1 rw,user_id=0,group_id=0,allow_other",
    "41 1 0:52 / {tree}/share rw,relatime shared:303 - cifs //nas/share rw,vers=3.1.1,cache=strict,username=user",
    "42 1 0:53 / {tree}/nas rw,relatime shared:304 - autofs /etc/auto.nas rw,fd=7,pgrp=880,timeout=300,indirect",
    "43 42 0:54 / {tree}/nas rw,relatime shared:305 - nfs4 nas:/export rw,vers=4.2,rsize=1048576,addr=192.0.2.7",
    "44 1 7:3 / {tree}/snap/firefox/4336 ro,nodev,relatime shared:306 - squashfs /dev/loop3 ro,errors=continue",
    "45 1 7:12 / {tree}/snap/core22/1122 ro,nodev,relatime shared:307 - squashfs /dev/loop12 ro,errors=continue",
    "46 1 8:49 / {tree}/backup rw,relatime shared:308 - ext4 /dev/sdd1 rw",
    "47 1 7:5 / {tree}/image rw,relatime shared:309 - ext4 /dev/loop5 rw",
    "48 1 11:0 / {tree}/cdrom ro,nosuid,nodev,relatime shared:310 - iso9660 /dev/sr0 ro",
};

TEST(LinuxDrives, GivesTheSystemsOwnFileSystemsNoDriveAndFuseMountsARemoteOne)
{
    // The drives are read from this table with {tree} standing for mounts.tree(), which the
    // expected folders below are joined to.
    MountTree mounts(desktop_mounts);
    auto& drives = mounts.drives();
    struct DriveCase {
        char const* root;
        DriveType type;
        std::optional<std::string> folder; // below the tree
    };
    // The kernel, device and automounter file systems under sys, proc and dev take no letter, and
    // neither do the squashfs images under snap. fuse.rclone and fuse.sshfs count as remote, while
    // fuseblk on device 8:33 counts as fixed.
    DriveCase const drive_cases[] = {
        { "C:\\", DriveType::Fixed, std::nullopt },
        { "D:\\", DriveType::Remote, "cloud" },
        { "E:\\", DriveType::Remote, "box" },
        { "F:\\", DriveType::Fixed, "win" }, // FUSE on a disk of its own
        { "G:\\", DriveType::Remote, "share" },
        { "H:\\", DriveType::Remote, "nas" }, // mounted over the automounter's folder
        // The images of packaged programs take no letter: the disk mounted after them does.
        { "I:\\", DriveType::Fixed, "backup" },
        { "J:\\", DriveType::Fixed, "image" }, // an image mounted to be written to
        { "K:\\", DriveType::Fixed, "cdrom" }, // read-only, but a disk
        { "L:\\", DriveType::NoRootFolder, std::nullopt },
    };
    for (auto const& c : drive_cases) {
        SCOPED_TRACE(c.root);
        EXPECT_EQ(drives.drive_type(c.root), c.type);
        if (c.folder) {
            EXPECT_EQ(drives.local_path(c.root), mounts.tree() / *c.folder);
        }
    }

    struct PathCase {
        char const* local; // below the tree
        char const* windows; // null: on no drive; "C:" the same path through C:
    };
    // Paths on the system's own file systems must stay unreachable in both directions. Paths on no
    // lettered mount, including those inside a snap image, fall back to C.
    PathCase const path_cases[] = {
        { "sys", nullptr },
        { "sys/kernel/mm/transparent_hugepage/enabled", nullptr },
        { "sys/fs/cgroup/user.slice/cpu.max", nullptr },
        { "sys/kernel/debug/tracing/trace", nullptr },
        { "proc/self/status", nullptr },
        { "proc/sys/fs/binfmt_misc/status", nullptr },
        { "dev/watchdog", nullptr },
        { "dev/pts/0", nullptr },
        { "dev/hugepages/x", nullptr },
        { "system/a.jpg", "C:" },
        { "pictures/a.jpg", "C:" },
        { "cloud/photos/a.jpg", "D:\\photos\\a.jpg" },
        { "nas/film.mkv", "H:\\film.mkv" },
        { "snap/firefox/4336/default256.png", "C:" },
    };
    for (auto const& c : path_cases) {
        SCOPED_TRACE(c.local);
        // The same path's Windows form through C, used as the expected value for C rows and as the
        // input to the reverse check.
        auto const through_c = mounts.on_c(c.local);
        // A null pointer expects nothing, "C:" expects the through-C form, and anything else is
        // the literal Windows path.
        auto const expected = !c.windows          ? std::nullopt
            : std::string_view(c.windows) == "C:" ? std::optional(through_c)
                                                  : std::optional<std::string>(c.windows);
        EXPECT_EQ(drives.windows_path(mounts.tree() / c.local), expected);
        // Converting the through-C form back must succeed exactly where windows_path did, so a
        // system path hidden from windows_path cannot be reached by spelling it under C either.
        EXPECT_EQ(drives.local_path(through_c).has_value(), expected.has_value()) << through_c;
    }
}
