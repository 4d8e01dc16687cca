/*
 * Tests the two gates before a wallpaper file is read: is_plain_local_path, which decides from the
 * text alone whether a path is a plain drive-letter path, and read_local_wallpaper_file, which
 * opens it through the drive map under a byte limit. The file cases use temporary trees with a
 * fixed C:, a removable E:, symlinks, a pipe and a folder. One test mounts a fake mount table, so
 * that system file systems, FUSE and network mounts can be told apart by their types. An inotify
 * watch then shows that no file on the system file systems was opened.
 */
#include "common/unique_fd.h"
#include "desktop_preview/local_wallpaper_file.h"
#include "desktop_preview/local_wallpaper_path.h"
#include "desktop_preview/preview_drives.h"
#include "desktop_preview/preview_texts.h"
#include "support/mount_tree.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kavrion;
using namespace kavrion::desktop_preview;
namespace kt = kavrion::testing;

TEST(LocalWallpaperPath, AcceptsOnlyPlainDriveLetterPaths)
{
    struct Case {
        char const* path;
        bool plain;
    };
    // Refused: roots, doubled or trailing separators, dot and dot-dot parts, parts ending in a
    // space or dot, forward slashes, UNC paths, wildcards and control characters. Device names are
    // refused even with an extension (LPT1.png, nul.txt, CONOUT$.jpg), while longer names such as
    // LPT10, conx and console pass; non-ASCII names pass.
    Case const cases[] = {
        { "C:\\Wallpapers\\a.jpg", true },
        { "c:\\Wallpapers\\a.jpg", true },
        { "C:\\", false },
        { "C:", false },
        { "", false },
        { "C:\\a\\\\b.jpg", false },
        { "C:\\a\\.\\b.jpg", false },
        { "C:\\a\\..\\b.jpg", false },
        { "C:\\a \\b.jpg", false },
        { "C:\\a.\\b.jpg", false },
        { "C:\\a\\", false },
        { "D:\\x\\LPT1.png", false },
        { "D:\\x\\LPT10.png", true },
        { "D:\\x\\com0", false },
        { "D:\\x\\con", false },
        { "D:\\x\\conx.png", true },
        { "D:\\x\\console", true },
        { "D:\\x\\nul.txt", false },
        { "D:\\x\\CONOUT$.jpg", false },
        { "C:\\a/b.jpg", false },
        { "C:/a.jpg", false },
        { "\\\\server\\share\\a.jpg", false },
        { "C:\\a?.jpg", false },
        { "C:\\a\tb.jpg", false },
        { "C:\\a\xc2\x85.jpg", false },
        { "C:\\壁纸\\图.png", true },
        { "1:\\a.jpg", false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(is_plain_local_path(c.path), c.plain);
    }
}

TEST(LocalWallpaperFile, ReadsOnlyPlainFilesOnFixedDrivesWithinTheLimit)
{
    // The limit below is 4 bytes, so "abcd" fits exactly and "12345" is one byte over.
    kt::PreviewDrives tree;
    kt::PreviewDrives::write(tree.c / "pictures" / "a.jpg", "abcd");
    kt::PreviewDrives::write(tree.c / "pictures" / "empty.jpg", "");
    kt::PreviewDrives::write(tree.c / "pictures" / "five.jpg", "12345");
    kt::PreviewDrives::write(tree.e / "usb.jpg", "abcd");
    kt::PreviewDrives::write(tree.c / "real" / "b.jpg", "abcd");
    // Links, a pipe and a folder named like a picture, each of which must be refused without
    // reading through it.
    std::filesystem::create_directory_symlink(tree.c / "real", tree.c / "linked");
    std::filesystem::create_symlink(tree.c / "pictures" / "a.jpg", tree.c / "pictures" / "link.jpg");
    ASSERT_EQ(::mkfifo((tree.c / "pictures" / "pipe.jpg").c_str(), 0600), 0);
    std::filesystem::create_directories(tree.c / "pictures" / "folder.jpg");

    struct Case {
        char const* path;
        char const* reason; // null: read
    };
    // The mixed-case path with ".." fails the plain-path check and is reported as not local; links
    // and missing files are not plainly reachable; the pipe, the folder and the empty file all get
    // the too-large text, like the 5-byte file.
    Case const cases[] = {
        { "C:\\pictures\\a.jpg", nullptr },
        { "c:\\Pictures\\..\\pictures\\a.jpg", texts::not_local.data() },
        { "C:\\pictures\\missing.jpg", texts::not_plainly_reachable.data() },
        { "C:\\linked\\b.jpg", texts::not_plainly_reachable.data() },
        { "C:\\pictures\\link.jpg", texts::not_plainly_reachable.data() },
        { "E:\\usb.jpg", texts::not_local.data() },
        { "F:\\a.jpg", texts::not_local.data() },
        { "C:\\pictures\\pipe.jpg", texts::file_too_large.data() },
        { "C:\\pictures\\folder.jpg", texts::file_too_large.data() },
        { "C:\\pictures\\empty.jpg", texts::file_too_large.data() },
        { "C:\\pictures\\five.jpg", texts::file_too_large.data() },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.path);
        // Limit of 4 bytes for every case.
        auto const file = read_local_wallpaper_file(tree.drives, c.path, 4);
        if (!c.reason) {
            ASSERT_TRUE(file.ok()) << file.error().text();
            EXPECT_EQ(file->bytes, "abcd");
            // With no link or mount in the way, the final path is the path given.
            EXPECT_EQ(file->final_path, c.path);
        } else {
            ASSERT_FALSE(file.ok());
            EXPECT_EQ(file.error().text(), c.reason);
        }
    }
}

TEST(LocalWallpaperFile, GivesTheFinalPathAsTheSystemResolvesIt)
{
    kt::PreviewDrives tree;
    kt::PreviewDrives::write(tree.c / "Pictures" / "a.jpg", "abcd");
    // A folder that is a drive of its own: the file's final path is on that drive.
    tree.drives.mapped.push_back({ 'D', (tree.c / "Pictures").string(), drives::MountKind::Block, {} });
    tree.drives.spaces.emplace("D:\\", drives::DiskSpace {});
    auto const file = read_local_wallpaper_file(tree.drives, "C:\\Pictures\\a.jpg", 4);
    ASSERT_TRUE(file.ok()) << file.error().text();
    EXPECT_EQ(file->final_path, "D:\\a.jpg");
}

TEST(LocalWallpaperFile, RefusesTheSystemsOwnFileSystemsBeforeOpeningAnythingAndFuseMountsAsRemote)
{
    // Mount lines in the kernel's mountinfo form; {tree} is filled in with the temporary tree,
    // giving sysfs, proc, devtmpfs and cgroup2 mounts, plus a FUSE mount and an NFS mount.
    constexpr std::string_view lines[] = {
        "22 1 0:21 / {tree}/sys rw,nosuid,nodev,noexec,relatime shared:7 - sysfs sysfs rw",
        "23 1 0:22 / {tree}/proc rw,nosuid,nodev,noexec,relatime shared:13 - proc proc rw",
        "24 1 0:5 / {tree}/dev rw,nosuid,relatime shared:2 - devtmpfs udev rw,size=8029756k,mode=755",
        "26 22 0:26 / {tree}/sys/fs/cgroup rw,nosuid,nodev,noexec,relatime shared:9 - cgroup2 cgroup2 rw",
        "38 1 0:50 / {tree}/cloud rw,nosuid,nodev,relatime shared:300 - fuse.rclone gdrive: rw,user_id=1000",
        "43 1 0:54 / {tree}/nas rw,relatime shared:305 - nfs4 nas:/export rw,vers=4.2,addr=192.0.2.7",
    };
    kt::MountTree mounts(lines);
    auto const& tree = mounts.tree();
    for (auto const* file : { "pictures/a.jpg", "sys/kernel/mm/transparent_hugepage/enabled", "proc/self/status",
             "sys/fs/cgroup/cpu.max", "cloud/a.jpg", "nas/a.jpg" })
        kt::PreviewDrives::write(tree / file, "abcd");
    // A device that an open alone would set going.
    ASSERT_EQ(::mkfifo((tree / "dev" / "watchdog").c_str(), 0600), 0);
    // Non-blocking, so the check at the end returns at once instead of waiting for an event.
    UniqueFd const watch(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    ASSERT_TRUE(watch.is_open());
    // Each folder is watched for opens of the files in it, so any open of a system file during the
    // reads leaves an event.
    for (auto const* folder : { "dev", "sys/kernel/mm/transparent_hugepage", "proc/self", "sys/fs/cgroup" })
        ASSERT_GE(::inotify_add_watch(watch.get(), (tree / folder).c_str(), IN_OPEN), 0) << folder;

    struct Case {
        std::string path;
        std::string_view reason; // empty: read
    };
    // Paths on the system file systems are refused as not plainly reachable; the FUSE and NFS
    // mounts count as remote, both by a drive letter and by a C: path whose final path lands on
    // the FUSE mount.
    Case const cases[] = {
        { mounts.on_c("pictures/a.jpg"), {} },
        { mounts.on_c("sys/kernel/mm/transparent_hugepage/enabled"), texts::not_plainly_reachable },
        { mounts.on_c("proc/self/status"), texts::not_plainly_reachable },
        { mounts.on_c("sys/fs/cgroup/cpu.max"), texts::not_plainly_reachable },
        { mounts.on_c("dev/watchdog"), texts::not_plainly_reachable },
        { "D:\\a.jpg", texts::not_local }, // the rclone mount
        { mounts.on_c("cloud/a.jpg"), texts::not_local }, // found there by the file's final path
        { "E:\\a.jpg", texts::not_local },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.path);
        auto const file = read_local_wallpaper_file(mounts.drives(), c.path, 4);
        if (c.reason.empty()) {
            ASSERT_TRUE(file.ok()) << file.error().text();
            EXPECT_EQ(file->bytes, "abcd");
        } else {
            ASSERT_FALSE(file.ok());
            EXPECT_EQ(file.error().text(), c.reason);
        }
    }
    alignas(inotify_event) char events[4096];
    // With no queued event the non-blocking read fails with -1; any open on the watched folders
    // would have made it succeed.
    EXPECT_EQ(::read(watch.get(), events, sizeof events), -1) << "a file of a system file system was opened";
}
