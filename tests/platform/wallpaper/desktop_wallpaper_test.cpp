/*
 * Checks how the wallpaper lookup turns the desktop background URI into a drive path, and how a
 * per-user registry value takes priority over it. local_path_of_file_uri is tested alone against a
 * table of URIs. desktop_wallpaper is then driven through fake registry, background and drive
 * objects, with one fake changed between calls so that each call isolates a single rule.
 */
#include "platform/drives/fake_drives.h"
#include "platform/registry/fake_registry.h"
#include "platform/wallpaper/desktop_wallpaper.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::wallpaper;

TEST(DesktopWallpaper, TakesLocalPathsOfFileUrisOnly)
{
    struct Case {
        char const* uri;
        std::optional<std::string> path;
    };
    // Only an empty host or localhost is accepted, and percent escapes are decoded, including %2F
    // to a slash. An encoded NUL, a fragment, a missing // or any other scheme yields no path.
    Case const cases[] = {
        { "file:///usr/share/backgrounds/a.jpg", "/usr/share/backgrounds/a.jpg" },
        { "FILE://localhost/home/a%20b.png", "/home/a b.png" },
        { "file:///a%2Fb", "/a/b" },
        { "file://server/share/a.jpg", std::nullopt },
        { "file:a.jpg", std::nullopt },
        { "file:///a%00b", std::nullopt },
        { "file:///a.jpg#x", std::nullopt },
        { "https://example.com/a.jpg", std::nullopt },
        { "", std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.uri);
        EXPECT_EQ(local_path_of_file_uri(c.uri), c.path);
    }
}

TEST(DesktopWallpaper, PrefersTheRegistryValueToTheDesktopsSetting)
{
    registry::FakeRegistry registry;
    FakeDesktopBackground background;
    drives::FakeDrives drives;
    drives.mapped = { { 'C', "/", drives::MountKind::Other, {} } };
    // With no background URI and no registry value the result is an empty string, not nullopt.
    EXPECT_EQ(desktop_wallpaper(registry, background, drives), std::u16string());
    background.uri = "file:///home/user/a.jpg";
    EXPECT_EQ(desktop_wallpaper(registry, background, drives), u"C:\\home\\user\\a.jpg");
    // The key is created in one letter case and written in another, so the key lookup is expected
    // to ignore case.
    ASSERT_EQ(registry.create_key(registry::Hive::CurrentUser, "Control Panel\\Desktop"), registry::Status::Ok);
    ASSERT_EQ(registry.set_value(registry::Hive::CurrentUser, "control panel\\desktop", "Wallpaper",
                  { registry::type_sz, { 'D', 0, ':', 0, '\\', 0, 'b', 0, 0, 0 } }),
        registry::Status::Ok);
    // The bytes are little-endian UTF-16 for D:\b followed by a zero pair, and that zero is kept
    // as a fifth code unit rather than trimmed.
    EXPECT_EQ(desktop_wallpaper(registry, background, drives), std::u16string(u"D:\\b\0", 5));
    // A value whose type is not type_sz makes the result nullopt instead of falling back to the
    // background URI.
    ASSERT_EQ(registry.set_value(registry::Hive::CurrentUser, "Control Panel\\Desktop", "Wallpaper", { 3, { 'D', 0 } }),
        registry::Status::Ok);
    EXPECT_EQ(desktop_wallpaper(registry, background, drives), std::nullopt);
    // A failing registry read also gives nullopt rather than the background path.
    registry.fail_reads = true;
    EXPECT_EQ(desktop_wallpaper(registry, background, drives), std::nullopt);
}
