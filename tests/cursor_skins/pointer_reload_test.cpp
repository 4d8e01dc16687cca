// The real pointer theme without a display: the theme folder libXcursor reads, and the desktop
// setting (GSettings in memory) set and put back.
#include "cursor_skins/cursor_registry.h"
#include "cursor_skins/installed_pack.h"
#include "cursor_skins/pointer_file_reader.h"
#include "cursor_skins/pointer_reload.h"
#include "platform/registry/fake_registry.h"
#include "platform/shell/gtk/gtk_cursor_theme_setting.h"
#include "support/environment.h"
#include "support/file_text.h"
#include "support/temporary_folder.h"

#include <X11/Xcursor/Xcursor.h>
#include <gtest/gtest.h>

using namespace kavrion::cursor_skins;
namespace files = kavrion::files;
namespace pointer_theme = kavrion::pointer_theme;
namespace shell = kavrion::shell;
namespace support = kavrion::testing;
using kavrion::registry::FakeRegistry;
using kavrion::testing::ScopedEnvironment;
using kavrion::testing::TemporaryFolder;
namespace fs = std::filesystem;

namespace {

Value sz(fs::path const& path) { return { Value::Sz { path.string() } }; }

struct ImagesDestroy {
    void operator()(XcursorImages* images) const { XcursorImagesDestroy(images); }
};

class ThemeReload : public ::testing::Test {
protected:
    void SetUp() override
    {
        environment.set("HOME", home.path().string()).unset("DISPLAY").set("GSETTINGS_BACKEND", "memory");
        setting = shell::connect_cursor_theme_setting();
        ASSERT_TRUE(setting) << "the desktop schemas are installed";
        ASSERT_TRUE(setting->write("Adwaita"));
        theme = pointer_theme::make_linux_pointer_theme(setting);
        ASSERT_TRUE(theme);
    }

    void set(std::string_view role, Value const& value)
    {
        ASSERT_TRUE(cursor_reg_write_value(registry, cursor_settings_key, role, value).ok());
    }
    bool reload() { return cursor_pointer_reload(registry, *theme, pointer_decode_limits); }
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
    std::shared_ptr<pointer_theme::CursorThemeSetting> setting;
    std::shared_ptr<pointer_theme::PointerTheme> theme;
};

}

TEST_F(ThemeReload, MakesAThemeLibXcursorFindsAndPutsTheEarlierOneBack)
{
    auto const installed = support::install_embedded_pack(data.path(), "jett");
    fs::create_symlink(installed.folder / "link.ani", data / "linked.ani");
    auto const damaged = support::file_text(installed.folder / "working.ani");
    support::write_file_text(data / "damaged.ani", damaged.substr(0, damaged.size() / 2));
    set("Arrow",
        { Value::ExpandSz {
            "%LOCALAPPDATA%/" + fs::relative(installed.folder, data.path()).string() + "/arrow.ani" } });
    environment.set("LOCALAPPDATA", data.path().string());
    set("Hand", sz(data / "linked.ani"));
    set("Wait", sz(data / "missing.ani"));
    set("AppStarting", sz(data / "damaged.ani"));
    set("IBeam", sz(installed.folder / "ibeam.cur"));

    EXPECT_FALSE(reload()) << "no display took it";
    auto const name = setting->read().value();
    ASSERT_TRUE(name.starts_with("kavrion-")) << name;
    EXPECT_EQ(our_themes(), std::vector<std::string> { name });
    EXPECT_NE(support::file_text(home / ".icons" / name / "index.theme").find("Inherits=Adwaita\n"), std::string::npos);

    std::unique_ptr<XcursorImages, ImagesDestroy> const arrow(XcursorLibraryLoadImages("left_ptr", name.c_str(), 32));
    ASSERT_TRUE(arrow);
    auto const file = support::file_text(installed.folder / "arrow.ani");
    auto const ani = read_animated_pointer({ reinterpret_cast<std::uint8_t const*>(file.data()), file.size() }).value();
    auto const first = read_pointer_directory(ani.frames.front()).value().front();
    ASSERT_EQ(first.width, 32);
    ASSERT_EQ(arrow->nimage, 24);
    for (int frame = 0; frame < arrow->nimage; ++frame) {
        auto const* image = arrow->images[frame];
        EXPECT_EQ(image->size, 32u);
        EXPECT_EQ(image->xhot, first.hotspot_x);
        EXPECT_EQ(image->yhot, first.hotspot_y);
        EXPECT_EQ(image->delay, 133u) << "8 sixtieths of a second";
    }
    for (auto const* alias : { "default", "text", "xterm" })
        EXPECT_TRUE(fs::is_regular_file(home / ".icons" / name / "cursors" / alias)) << alias;
    for (auto const* left_out : { "pointer", "wait", "progress", "help" })
        EXPECT_FALSE(fs::exists(home / ".icons" / name / "cursors" / left_out)) << left_out;

    for (auto const* role : { "Arrow", "Hand", "Wait", "AppStarting", "IBeam" })
        set(role, { Value::Absent {} });
    reload();
    EXPECT_EQ(setting->read(), "Adwaita");
    EXPECT_TRUE(our_themes().empty());
}

TEST_F(ThemeReload, LeavesASettingTheUserChangedMeanwhile)
{
    auto const installed = support::install_embedded_pack(data.path(), "sage");
    set("Arrow", sz(installed.folder / "arrow.ani"));
    reload();
    auto const first = setting->read().value();
    set("IBeam", sz(installed.folder / "ibeam.cur"));
    reload();
    auto const second = setting->read().value();
    EXPECT_NE(second, first) << "a theme of other content";
    EXPECT_EQ(our_themes(), std::vector<std::string> { second }) << "the older theme is gone";
    EXPECT_NE(
        support::file_text(home / ".icons" / second / "index.theme").find("Inherits=Adwaita\n"), std::string::npos)
        << "the earlier theme is carried";

    ASSERT_TRUE(setting->write("DMZ-White"));
    set("Arrow", { Value::Absent {} });
    set("IBeam", { Value::Absent {} });
    reload();
    EXPECT_EQ(setting->read(), "DMZ-White");
    EXPECT_TRUE(our_themes().empty());
}
