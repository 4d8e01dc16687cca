// The desktop pointer under an X server of the test's own: applying a pack through the scheme
// functions with the real reload turns the root window's pointer into the pack's arrow, and the
// restore brings the earlier theme's back.

#include "cursor_skins/installed_pack.h"
#include "cursor_skins/pointer_file_reader.h"
#include "cursor_skins/pointer_folders.h"
#include "cursor_skins/pointer_reload.h"
#include "cursor_skins/scheme_apply.h"
#include "cursor_skins/scheme_restore.h"
#include "gui/own_x_server.h"
#include "platform/pointer_theme/linux_pointer_theme.h"
#include "platform/pointer_theme/resource_text.h"
#include "platform/registry/fake_registry.h"
#include "platform/shell/gtk/gtk_cursor_theme_setting.h"
#include "support/environment.h"
#include "support/file_text.h"
#include "support/real_files.h"
#include "support/temporary_folder.h"

#include <X11/Xatom.h>
#include <X11/Xcursor/Xcursor.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace kavrion;
using namespace kavrion::testing;
namespace fs = std::filesystem;

namespace {

constexpr char const* earlier_theme = "earlier";
// The user's wish for still pointers: kept through apply and restore, and it lets XFixes show a
// frame of the arrow (it reports an animated pointer as a placeholder).
constexpr char const* anim_resource_name = "Xcursor.anim";
constexpr std::string_view resources_before = "Xcursor.anim:\tfalse\n";
// The record of an earlier theme, as a folder at a theme's name may hold one that the program did not write.
constexpr std::string_view planted_record = R"({"resourceLine":"Xcursor.theme:\tplanted","setting":"planted"})";

struct DisplayClose {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayClose>;

struct ImagesDestroy {
    void operator()(XcursorImages* images) const { XcursorImagesDestroy(images); }
};
using ImagesPtr = std::unique_ptr<XcursorImages, ImagesDestroy>;

// The pointer a program of the desktop would see over the bare root window.
struct SeenPointer {
    std::optional<std::string> theme_resource;
    std::optional<std::string> anim_resource;
    int width = 0;
    int height = 0;
    int hotspot_x = 0;
    int hotspot_y = 0;
    std::vector<std::uint32_t> argb;
};

SeenPointer seen_pointer()
{
    DisplayPtr const display(XOpenDisplay(nullptr));
    EXPECT_TRUE(display);
    if (!display)
        return {};
    SeenPointer seen;
    if (char const* resources = XResourceManagerString(display.get())) {
        seen.theme_resource = pointer_theme::resource_value(resources, pointer_theme::theme_resource_name);
        seen.anim_resource = pointer_theme::resource_value(resources, anim_resource_name);
    }
    XWarpPointer(display.get(), None, DefaultRootWindow(display.get()), 0, 0, 0, 0, 200, 200);
    XSync(display.get(), False);
    XFixesCursorImage* image = XFixesGetCursorImage(display.get());
    EXPECT_TRUE(image);
    if (!image)
        return seen;
    seen.width = image->width;
    seen.height = image->height;
    seen.hotspot_x = image->xhot;
    seen.hotspot_y = image->yhot;
    for (int at = 0; at < image->width * image->height; ++at)
        seen.argb.push_back(static_cast<std::uint32_t>(image->pixels[at]));
    XFree(image);
    return seen;
}

bool shows_one_of(SeenPointer const& seen, XcursorImages const& images)
{
    for (int at = 0; at < images.nimage; ++at) {
        auto const* image = images.images[at];
        if (int(image->width) == seen.width && int(image->height) == seen.height
            && std::equal(seen.argb.begin(), seen.argb.end(), image->pixels))
            return true;
    }
    return false;
}

// A theme of one plain square arrow, and the desktop using it as a session would have set it up.
void set_up_earlier_desktop(fs::path const& icons, std::string const& theme, std::string_view resources)
{
    fs::create_directories(icons / theme / "cursors");
    ImagesPtr images(XcursorImagesCreate(1));
    XcursorImage* image = XcursorImageCreate(32, 32);
    image->size = 32;
    image->xhot = 3;
    image->yhot = 4;
    std::fill_n(image->pixels, 32 * 32, 0xff336699u);
    images->images[images->nimage++] = image;
    ASSERT_TRUE(XcursorFilenameSaveImages((icons / theme / "cursors" / "left_ptr").c_str(), images.get()));

    DisplayPtr const display(XOpenDisplay(nullptr));
    ASSERT_TRUE(display);
    XChangeProperty(display.get(), DefaultRootWindow(display.get()), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
        reinterpret_cast<unsigned char const*>(resources.data()), static_cast<int>(resources.size()));
    XcursorSetTheme(display.get(), theme.c_str());
    Cursor const cursor = XcursorLibraryLoadCursor(display.get(), "left_ptr");
    XDefineCursor(display.get(), DefaultRootWindow(display.get()), cursor);
    XFreeCursor(display.get(), cursor);
    XSync(display.get(), False);
}

// A desktop of the test's own, in a home of its own, whose pointers the scheme functions change.
struct PointerTheme : ::testing::Test {
    OwnXServer server;
    TemporaryFolder home;
    TemporaryFolder data;
    ScopedEnvironment environment;
    // The session's own connection: the server starts afresh, forgetting its pointer and
    // resources, whenever its last client leaves.
    DisplayPtr session;
    std::shared_ptr<pointer_theme::CursorThemeSetting> setting;
    registry::FakeRegistry registry;
    std::shared_ptr<pointer_theme::PointerTheme> theme;
    cursor_skins::PointerReload reload = [this] {
        return cursor_skins::cursor_pointer_reload(
            kavrion::testing::real_files(), registry, *theme, cursor_skins::pointer_decode_limits);
    };

    void SetUp() override
    {
        ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
        environment.set("DISPLAY", server.display())
            .set("HOME", home.path().string())
            .set("GSETTINGS_BACKEND", "memory");
        session.reset(XOpenDisplay(nullptr));
        ASSERT_TRUE(session);
        setting = shell::connect_cursor_theme_setting();
        ASSERT_TRUE(setting);
        theme = pointer_theme::make_linux_pointer_theme(setting, kavrion::testing::real_files());
        ASSERT_TRUE(theme);
    }

    void expect_users_theme_kept_and_put_back(std::string const& users_theme);
};

}

TEST_F(PointerTheme, AppliedPackIsTheDesktopPointerUntilRestored)
{
    ASSERT_TRUE(setting->write(earlier_theme));
    set_up_earlier_desktop(home / ".icons", earlier_theme, resources_before);
    auto const before = seen_pointer();
    ASSERT_EQ(before.hotspot_x, 3);

    auto const installed = install_embedded_pack(data.path(), "jett");
    ASSERT_EQ(cursor_skins::cursor_scheme_apply(registry, installed.pack, installed.folder, reload).value(), true);

    auto const applied = seen_pointer();
    ASSERT_TRUE(applied.theme_resource && applied.theme_resource->starts_with("kavrion-"));
    EXPECT_EQ(setting->read().value().theme, *applied.theme_resource);
    EXPECT_EQ(applied.anim_resource, "false");
    ImagesPtr const arrows(XcursorLibraryLoadImages("left_ptr", applied.theme_resource->c_str(), applied.width));
    ASSERT_TRUE(arrows);
    EXPECT_EQ(arrows->nimage, 24);
    EXPECT_TRUE(shows_one_of(applied, *arrows)) << "the root pointer is one of the pack's arrow frames";
    auto const file = file_text(installed.folder / "arrow.ani");
    auto const ani
        = cursor_skins::read_animated_pointer({ reinterpret_cast<std::uint8_t const*>(file.data()), file.size() })
              .value();
    auto const entries = cursor_skins::read_pointer_directory(ani.frames.front()).value();
    auto const entry = std::ranges::find(entries, applied.width, [](auto const& e) { return int(e.width); });
    ASSERT_NE(entry, entries.end());
    EXPECT_EQ(applied.hotspot_x, entry->hotspot_x);
    EXPECT_EQ(applied.hotspot_y, entry->hotspot_y);

    ASSERT_EQ(cursor_skins::cursor_scheme_restore(registry, reload).value(), cursor_skins::RestoreOutcome::Restored);
    auto const restored = seen_pointer();
    EXPECT_EQ(restored.theme_resource, std::nullopt) << "the server had no theme resource before";
    EXPECT_EQ(restored.anim_resource, "false");
    EXPECT_EQ(setting->read().value().theme, earlier_theme);
    EXPECT_EQ(restored.argb, before.argb);
    EXPECT_EQ(restored.hotspot_x, 3);
    EXPECT_EQ(restored.hotspot_y, 4);
    EXPECT_FALSE(fs::exists(home / ".icons" / *applied.theme_resource));
}

// The user's own theme is theirs whatever its name, and wherever its folder is: one named as the
// program's themes begin or exactly as one of them, in use by the desktop, stays through the apply, is
// remembered as the earlier theme and is the desktop's again after the restore.
void PointerTheme::expect_users_theme_kept_and_put_back(std::string const& users_theme)
{
    std::string const resources = "Xcursor.anim:\tfalse\nXcursor.theme:\t" + users_theme + "\n";
    ASSERT_TRUE(setting->write(users_theme));
    set_up_earlier_desktop(home / ".icons", users_theme, resources);
    auto const users_arrow = home / ".icons" / users_theme / "cursors" / "left_ptr";
    auto const users_folder = fs::symlink_status(home / ".icons" / users_theme).type();
    auto const before = seen_pointer();
    ASSERT_EQ(before.theme_resource, users_theme);

    auto const installed = install_embedded_pack(data.path(), "jett");
    ASSERT_EQ(cursor_skins::cursor_scheme_apply(registry, installed.pack, installed.folder, reload).value(), true);
    auto const applied = seen_pointer();
    ASSERT_TRUE(applied.theme_resource && applied.theme_resource->starts_with("kavrion-"));
    EXPECT_NE(applied.theme_resource, users_theme);
    EXPECT_TRUE(fs::is_regular_file(users_arrow)) << "the apply keeps the user's theme";

    ASSERT_EQ(cursor_skins::cursor_scheme_restore(registry, reload).value(), cursor_skins::RestoreOutcome::Restored);
    auto const restored = seen_pointer();
    EXPECT_EQ(restored.theme_resource, users_theme);
    EXPECT_EQ(setting->read().value().theme, users_theme);
    EXPECT_EQ(restored.argb, before.argb);
    EXPECT_TRUE(fs::is_regular_file(users_arrow));
    EXPECT_EQ(fs::symlink_status(home / ".icons" / users_theme).type(), users_folder);
    EXPECT_FALSE(fs::exists(home / ".icons" / *applied.theme_resource));
}

TEST_F(PointerTheme, TheUsersThemeNamedLikeTheProgramsIsKeptAndPutBack)
{
    expect_users_theme_kept_and_put_back("kavrion-classic");
}

TEST_F(PointerTheme, TheUsersThemeLinkedAtAProgramsExactNameIsKeptAndPutBack)
{
    TemporaryFolder elsewhere;
    std::string const linked = "kavrion-0123456789abcdef";
    fs::create_directories(home / ".icons");
    fs::create_directory_symlink(elsewhere.path(), home / ".icons" / linked);
    // A record in it is the user's file, not what the desktop had.
    write_file_text(elsewhere / "earlier-theme.json", planted_record);
    expect_users_theme_kept_and_put_back(linked);
}

// Another user's folder at the name the apply gives its theme is not taken for the program's: the
// apply fails and the desktop keeps its pointers.
TEST_F(PointerTheme, AnotherUsersFolderAtTheThemesNameIsRefusedAndNothingChanges)
{
    ASSERT_TRUE(setting->write(earlier_theme));
    set_up_earlier_desktop(home / ".icons", earlier_theme, resources_before);
    auto const before = seen_pointer();
    auto const installed = install_embedded_pack(data.path(), "jett");
    // A first apply and its restore tell the name, which the same pointers over the same desktop get again.
    ASSERT_EQ(cursor_skins::cursor_scheme_apply(registry, installed.pack, installed.folder, reload).value(), true);
    auto const applied_theme = seen_pointer().theme_resource.value();
    ASSERT_EQ(cursor_skins::cursor_scheme_restore(registry, reload).value(), cursor_skins::RestoreOutcome::Restored);
    auto const planted = home / ".icons" / applied_theme;
    fs::create_directories(planted / "cursors");
    write_file_text(planted / "earlier-theme.json", planted_record);
    ASSERT_EQ(::chown(planted.c_str(), ::geteuid() + 1000, ::getegid()), 0);

    auto const applied = cursor_skins::cursor_scheme_apply(registry, installed.pack, installed.folder, reload);
    ASSERT_FALSE(applied.ok());
    EXPECT_EQ(applied.error().text(), cursor_skins::pointer_files_not_written_text);
    auto const seen = seen_pointer();
    EXPECT_EQ(seen.theme_resource, std::nullopt);
    EXPECT_EQ(setting->read().value().theme, earlier_theme);
    EXPECT_EQ(seen.argb, before.argb);
    EXPECT_TRUE(fs::is_empty(planted / "cursors")) << "nothing written into it";
    EXPECT_EQ(file_text(planted / "earlier-theme.json"), planted_record);
}
