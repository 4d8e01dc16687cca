// The real pointer theme: the theme folder libXcursor reads, the desktop setting (GSettings in
// memory) set and put back, and, on an X server of the test's own, the theme resource.
#include "cursor_skins/cursor_registry.h"
#include "cursor_skins/installed_pack.h"
#include "cursor_skins/pointer_file_reader.h"
#include "cursor_skins/pointer_reload.h"
#include "cursor_skins/pointer_work.h"
#include "cursor_skins/restore_record.h"
#include "cursor_skins/scheme_status.h"
#include "gui/own_x_server.h"
#include "platform/files/fake/fake_files.h"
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
#include <functional>
#include <gtest/gtest.h>

using namespace kavrion::cursor_skins;
namespace files = kavrion::files;
namespace pointer_theme = kavrion::pointer_theme;
namespace shell = kavrion::shell;
namespace support = kavrion::testing;
using kavrion::registry::FakeRegistry;
using kavrion::testing::OwnXServer;
using kavrion::testing::ScopedEnvironment;
using kavrion::testing::TemporaryFolder;
namespace fs = std::filesystem;

namespace kavrion::pointer_theme {

// googletest finds this printer by argument lookup, so it sits in the value type's namespace.
// Failed comparisons then show the theme and whether it follows the default.
void PrintTo(ThemeSettingValue const& value, std::ostream* out)
{
    *out << value.theme << (value.is_default ? " (the default)" : " (set)");
}

}

namespace {

// Wraps a path as a plain string pointer value.
Value sz(fs::path const& path) { return { Value::Sz { path.string() } }; }

// These deleters let unique_ptr free libXcursor images, the display connection and property data
// on every exit from a test.
struct ImagesDestroy {
    void operator()(XcursorImages* images) const { XcursorImagesDestroy(images); }
};

struct DisplayClose {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayClose>;

struct XFreeData {
    void operator()(unsigned char* data) const { XFree(data); }
};

// The root window's resource text as xrdb keeps it; empty for none.
void write_resources(Display* display, std::string_view text)
{
    // An empty text removes the property, so the no-resources case leaves no property rather than
    // an empty one.
    if (text.empty())
        XDeleteProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER);
    else
        XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
            reinterpret_cast<unsigned char const*>(text.data()), static_cast<int>(text.size()));
    // XSync waits until the server has applied the change, so the reload that follows sees it.
    XSync(display, False);
}

std::string read_resources(Display* display)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Asks for up to 1<<20 32-bit units, 4 MiB, of STRING data on the root window. With format 8,
    // count is the number of bytes returned.
    XGetWindowProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, 0, 1 << 20, False, XA_STRING, &type,
        &format, &count, &after, &data);
    // The data is owned at once, so XFree runs on either return. A missing property leaves data
    // null and gives the empty text that write_resources treats as none.
    std::unique_ptr<unsigned char, XFreeData> const owned(data);
    return data ? std::string(reinterpret_cast<char const*>(data), count) : std::string();
}

// Ties a fake registry to the real pointer theme. The theme is written under a temporary HOME
// through theme_files, which can be told to fail, and the desktop setting lives in GSettings'
// memory backend.
class ThemeReload : public ::testing::Test {
protected:
    void SetUp() override
    {
        // HOME becomes a temporary folder, so ~/.icons belongs to the test, and DISPLAY is unset,
        // so by default no X server takes the theme. All of this is set before the setting is
        // connected below.
        environment.set("HOME", home.path().string()).unset("DISPLAY").set("GSETTINGS_BACKEND", "memory");
        setting = shell::connect_cursor_theme_setting();
        ASSERT_TRUE(setting) << "the desktop schemas are installed";
        // Adwaita is the theme each test starts from and, after clearing, expects back.
        ASSERT_TRUE(setting->write("Adwaita"));
        theme = pointer_theme::make_linux_pointer_theme(setting, theme_files);
        ASSERT_TRUE(theme);
    }

    void set(std::string_view role, Value const& value)
    {
        ASSERT_TRUE(cursor_reg_write_value(registry, cursor_settings_key, role, value).ok());
    }
    pointer_theme::Selection reload()
    {
        // Pack files are read from disk for real; only the registry is faked.
        return cursor_pointer_reload(kavrion::testing::real_files(), registry, *theme, pointer_decode_limits);
    }
    // Returns the entries under ~/.icons, or nothing when the folder does not exist; used to check
    // that only our one theme, or none, is there.
    std::vector<std::string> our_themes()
    {
        std::vector<std::string> names;
        if (fs::is_directory(home / ".icons")) {
            for (auto const& entry : fs::directory_iterator(home / ".icons"))
                names.push_back(entry.path().filename().string());
        }
        return names;
    }

    TemporaryFolder home;
    TemporaryFolder data;
    ScopedEnvironment environment;
    FakeRegistry registry;
    files::FakeFiles theme_files;
    std::shared_ptr<pointer_theme::CursorThemeSetting> setting;
    std::shared_ptr<pointer_theme::PointerTheme> theme;
};

}

TEST_F(ThemeReload, MakesAThemeLibXcursorFindsAndPutsTheEarlierOneBack)
{
    auto const installed = support::install_embedded_pack(data.path(), "jett");
    // Hand will name a link to a pack file, Wait a file that does not exist, and AppStarting a
    // file cut to half its length. No cursor may be made from any of them.
    fs::create_symlink(installed.folder / "link.ani", data / "linked.ani");
    auto const damaged = support::file_text(installed.folder / "working.ani");
    support::write_file_text(data / "damaged.ani", damaged.substr(0, damaged.size() / 2));
    set("Arrow",
        { Value::ExpandSz {
            "%LOCALAPPDATA%/" + fs::relative(installed.folder, data.path()).string() + "/arrow.ani" } });
    // LOCALAPPDATA is set after the Arrow value is stored, so %LOCALAPPDATA% is expanded at reload
    // time.
    environment.set("LOCALAPPDATA", data.path().string());
    set("Hand", sz(data / "linked.ani"));
    set("Wait", sz(data / "missing.ani"));
    set("AppStarting", sz(data / "damaged.ani"));
    set("IBeam", sz(installed.folder / "ibeam.cur"));

    // With DISPLAY unset no server takes the theme, so the result is NotTaken even though the
    // theme and the setting are written.
    EXPECT_EQ(reload(), pointer_theme::Selection::NotTaken) << "no display took it";
    auto const name = setting->read().value().theme;
    ASSERT_TRUE(name.starts_with("kavrion-")) << name;
    EXPECT_EQ(our_themes(), std::vector<std::string> { name });
    // The new theme inherits the theme selected before it, so roles it lacks fall back to Adwaita.
    EXPECT_NE(support::file_text(home / ".icons" / name / "index.theme").find("Inherits=Adwaita\n"), std::string::npos);

    // libXcursor looks the theme up under HOME's .icons, and left_ptr at size 32 must come from
    // the pack's arrow.
    std::unique_ptr<XcursorImages, ImagesDestroy> const arrow(XcursorLibraryLoadImages("left_ptr", name.c_str(), 32));
    ASSERT_TRUE(arrow);
    auto const file = support::file_text(installed.folder / "arrow.ani");
    auto const ani = read_animated_pointer({ reinterpret_cast<std::uint8_t const*>(file.data()), file.size() }).value();
    // The expected hotspot comes from the first image of the first frame of the pack's own
    // arrow.ani.
    auto const first = read_pointer_directory(ani.frames.front()).value().front();
    ASSERT_EQ(first.width, 32);
    ASSERT_EQ(arrow->nimage, 24);
    for (int frame = 0; frame < arrow->nimage; ++frame) {
        auto const* image = arrow->images[frame];
        EXPECT_EQ(image->size, 32u);
        EXPECT_EQ(image->xhot, first.hotspot_x);
        EXPECT_EQ(image->yhot, first.hotspot_y);
        // 8/60 of a second is 133.3 ms, stored in whole milliseconds as 133.
        EXPECT_EQ(image->delay, 133u) << "8 sixtieths of a second";
    }
    for (auto const* alias : { "default", "text", "xterm" })
        EXPECT_TRUE(fs::is_regular_file(home / ".icons" / name / "cursors" / alias)) << alias;
    // The roles set to a link, a missing file and a cut-off file give no cursor, and help was
    // never set, so none of these names is written.
    for (auto const* left_out : { "pointer", "wait", "progress", "help" })
        EXPECT_FALSE(fs::exists(home / ".icons" / name / "cursors" / left_out)) << left_out;

    // Clearing every role and reloading puts Adwaita back and removes the theme folder.
    for (auto const* role : { "Arrow", "Hand", "Wait", "AppStarting", "IBeam" })
        set(role, { Value::Absent {} });
    reload();
    EXPECT_EQ(setting->read().value().theme, "Adwaita");
    EXPECT_TRUE(our_themes().empty());
}

TEST_F(ThemeReload, LeavesASettingTheUserChangedMeanwhile)
{
    auto const installed = support::install_embedded_pack(data.path(), "sage");
    set("Arrow", sz(installed.folder / "arrow.ani"));
    reload();
    auto const first = setting->read().value().theme;
    set("IBeam", sz(installed.folder / "ibeam.cur"));
    reload();
    auto const second = setting->read().value().theme;
    // Theme names follow the content, so adding IBeam yields a new name.
    EXPECT_NE(second, first) << "a theme of other content";
    EXPECT_EQ(our_themes(), std::vector<std::string> { second }) << "the older theme is gone";
    // The second theme inherits Adwaita, not the first kavrion theme it replaced.
    EXPECT_NE(
        support::file_text(home / ".icons" / second / "index.theme").find("Inherits=Adwaita\n"), std::string::npos)
        << "the earlier theme is carried";

    // The user changes the setting while our theme is selected. That change must survive the
    // clearing: the setting stays DMZ-White, and our theme is still removed.
    ASSERT_TRUE(setting->write("DMZ-White"));
    set("Arrow", { Value::Absent {} });
    set("IBeam", { Value::Absent {} });
    reload();
    EXPECT_EQ(setting->read().value().theme, "DMZ-White");
    EXPECT_TRUE(our_themes().empty());
}

TEST_F(ThemeReload, PutsTheSettingBackSetOrFollowingTheDefault)
{
    struct Case {
        char const* name;
        bool at_default;
    };
    // Adwaita written by name and Adwaita reached by a reset read as the same theme. They differ
    // only in is_default, which must come back as it was.
    Case const cases[] = {
        { "set to the default's own name", false },
        { "following the default", true },
    };
    auto const installed = support::install_embedded_pack(data.path(), "sage");
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.at_default ? setting->reset() : setting->write("Adwaita"));
        auto const before = setting->read().value();
        ASSERT_EQ(before, (pointer_theme::ThemeSettingValue { "Adwaita", c.at_default }));

        set("Arrow", sz(installed.folder / "arrow.ani"));
        reload();
        auto const applied = setting->read().value();
        EXPECT_TRUE(applied.theme.starts_with("kavrion-")) << applied.theme;
        // An applied theme is always set explicitly, never left following the default.
        EXPECT_FALSE(applied.is_default);

        set("Arrow", { Value::Absent {} });
        reload();
        // The whole value is compared, is_default included, so the default case must be reset
        // rather than written with the default's name.
        EXPECT_EQ(setting->read(), before);
        EXPECT_TRUE(our_themes().empty());
    }
}

TEST_F(ThemeReload, PutsTheUsersResourceLineBackByteForByte)
{
    // Starts an Xvfb server for this test, so the resource is checked without touching the user's
    // display.
    OwnXServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    environment.set("DISPLAY", server.display());
    // Held open: the server starts afresh, forgetting its resources, when its last client leaves.
    DisplayPtr const session(XOpenDisplay(nullptr));
    ASSERT_TRUE(session);

    struct Case {
        char const* name;
        std::string_view resources;
    };
    // The texts cover spacing, a line continued with backslash-newline, the name given twice, no
    // theme line and no property at all. Each must come back byte for byte after an apply and a
    // clear.
    Case const cases[] = {
        { "a blank after the colon", "Xcursor.theme: Adwaita\n" },
        { "among others, spaced as typed", "Xft.dpi:\t96\n  Xcursor.theme :Adwaita  \nXcursor.size:\t24\n" },
        { "continued, the last line without a break", "Xft.dpi:\t96\nXcursor.theme:\tAd\\\nwaita" },
        { "named twice, as xrdb -merge over an earlier load leaves it",
            "Xcursor.theme: DMZ-White\nXft.dpi:\t96\nXcursor.theme:  Adwaita\n" },
        { "no theme resource", "Xft.dpi:\t96\n\n" },
        { "no resources at all", "" },
    };
    auto const installed = support::install_embedded_pack(data.path(), "sage");
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        write_resources(session.get(), c.resources);
        set("Arrow", sz(installed.folder / "arrow.ani"));
        // With a display present the theme resource is changed, so the reload reports Taken.
        EXPECT_EQ(reload(), pointer_theme::Selection::Taken);
        auto const applied
            = pointer_theme::resource_value(read_resources(session.get()), pointer_theme::theme_resource_name);
        EXPECT_TRUE(applied && applied->starts_with("kavrion-"));

        set("Arrow", { Value::Absent {} });
        reload();
        // The whole property text is compared, not just the theme value, so spacing and
        // neighbouring lines must be kept too.
        EXPECT_EQ(read_resources(session.get()), c.resources);
    }
}

// The apply says the pointers are set only once their theme is written: in the folder an ~/.icons
// that is a link leads to. Where no theme can be written the apply fails, and the pointer values,
// the record and the desktop's setting stay as they were.
TEST_F(ThemeReload, AnApplyIsReportedOnlyOnceItsThemeIsWritten)
{
    // Target that ~/.icons links to in the linked case.
    TemporaryFolder own_themes;
    struct Case {
        char const* name;
        std::function<void()> prepare;
        bool written;
    };
    Case const cases[] = {
        { "a linked ~/.icons", [&] { fs::create_directory_symlink(own_themes.path(), home / ".icons"); }, true },
        { "an ~/.icons that is a file", [&] { support::write_file_text(home / ".icons", "not a folder"); }, false },
        { "a full disk at the theme write",
            [&] {
                // The fault is planned on theme_files, which only the theme writes through. Pack
                // files go through the real file calls, so only the theme write meets the full
                // disk.
                theme_files.plan({ files::FileCall::WriteFlushed, std::nullopt, 1, files::every_call,
                    std::make_error_code(std::errc::no_space_on_device) });
            },
            false },
    };
    // The jett pack and its atlas come from the embedded assets, loaded once and reused by every
    // case.
    auto const manifest = cursor_manifest_load().value();
    auto const& pack = *std::ranges::find(manifest->packs, "jett", &PackDef::id);
    auto const atlas = cursor_atlas_load(kavrion::assets::embedded_asset_table(), pack).value();
    // A pointer value of the user's own, set before each apply; a failed apply must leave it in
    // place.
    Value const mine = sz(home / "mine.cur");
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRegistry user;
        ASSERT_TRUE(cursor_reg_write_value(user, cursor_settings_key, "Arrow", mine).ok());
        ASSERT_TRUE(setting->write("Adwaita"));
        c.prepare();
        auto const applied = cursor_apply_work(
            { &user, theme.get() }, kavrion::testing::real_files(), *manifest, pack, atlas, data.path());
        // Status, setting and registry values are read after the apply, whatever its result.
        auto const status = cursor_skin_status_compute(user).value();
        auto const selected = setting->read().value().theme;
        // Every case fails: without a display even a written theme yields an error.
        ASSERT_FALSE(applied.ok());
        // In the written case the pointers count as set and the theme lands in the folder the link
        // names. Otherwise nothing may change: no status, the old Arrow value, no restore record,
        // no scheme value, Adwaita selected and no theme folder.
        if (c.written) {
            EXPECT_EQ(applied.error().text(), "指针已设置，但 Windows 没有立即刷新，重新登录电脑后生效")
                << "no display took it";
            EXPECT_EQ(status.pack, "jett");
            EXPECT_TRUE(status.active);
            EXPECT_TRUE(fs::is_symlink(home / ".icons"));
            EXPECT_TRUE(fs::is_regular_file(own_themes / selected / "cursors" / "left_ptr")) << selected;
        } else {
            EXPECT_EQ(applied.error().text(), "指针文件未能写入磁盘，未改动系统设置");
            EXPECT_EQ(status.pack, std::nullopt);
            EXPECT_EQ(cursor_reg_read_value(user, cursor_settings_key, "Arrow").value(), mine);
            EXPECT_EQ(cursor_restore_record_read(user).value(), std::nullopt);
            EXPECT_EQ(cursor_reg_read_value(user, schemes_key, "Kavrion · 捷风").value(), Value { Value::Absent {} });
            EXPECT_EQ(selected, "Adwaita");
            EXPECT_TRUE(our_themes().empty());
        }
        // Faults and ~/.icons are cleared between cases. remove_all on a link removes the link
        // itself, so own_themes stays.
        theme_files.clear_faults();
        fs::remove_all(home / ".icons");
    }
}
