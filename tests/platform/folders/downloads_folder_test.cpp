/*
 * Checks how the downloads and pictures folders are found from the user-dirs.dirs file, the XDG
 * variables and the home folder. The first test gives user_dir_entry a text and a fixed home, so
 * it tests the parsing alone. The tests after it build a throwaway home with Home, which points
 * HOME at a temporary folder and changes the process environment through a ScopedEnvironment. They
 * then call downloads_folder or pictures_folder. The order checked is: the file's entry, then the
 * absolute variable, then the home's Downloads, and no result without an absolute home.
 */
#include "platform/folders/folders.h"
#include "platform/folders/user_dirs.h"
#include "support/environment.h"
#include "support/temporary_folder.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>

using namespace kavrion;
using kavrion::testing::ScopedEnvironment;
using kavrion::testing::TemporaryFolder;

// The cases fix the rules. The value must be double-quoted and begin either with $HOME followed by
// a slash or the end, or with a slash. Backslash escapes a quote or a dollar sign. Blanks around
// the name and the equals sign, and a trailing comment, are allowed. The name must match whole,
// and the last valid line wins.
TEST(UserDirs, ReadsTheEntryAsXdgUserDirsWritesIt)
{
    // A fixed home keeps these results independent of the environment the tests run in.
    std::filesystem::path const home = "/home/ana";
    struct Case {
        char const* name;
        char const* text;
        char const* folder; // empty: no entry
    };
    // For example, "$HOME/Téléchargements" becomes "/home/ana" followed by "/Téléchargements",
    // while "$HOMEx" is refused because $HOME must end there or be followed by a slash.
    Case const cases[] = {
        { "below home", "XDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"\n", "/home/ana/Téléchargements" },
        { "home itself", "XDG_DOWNLOAD_DIR=\"$HOME\"", "/home/ana" },
        { "absolute", "XDG_DOWNLOAD_DIR=\"/srv/downloads/\"", "/srv/downloads/" },
        { "escapes", "XDG_DOWNLOAD_DIR=\"$HOME/My \\\"Files\\\" \\$x\"", "/home/ana/My \"Files\" $x" },
        { "blanks around", "  XDG_DOWNLOAD_DIR = \"$HOME/D\"  # note", "/home/ana/D" },
        { "the last line counts",
            "XDG_DOWNLOAD_DIR=\"$HOME/a\"\nXDG_DOCUMENTS_DIR=\"$HOME/docs\"\nXDG_DOWNLOAD_DIR=\"$HOME/b\"\n",
            "/home/ana/b" },
        { "an invalid last line leaves the one before", "XDG_DOWNLOAD_DIR=\"/a\"\nXDG_DOWNLOAD_DIR=\"b\"", "/a" },
        { "relative", "XDG_DOWNLOAD_DIR=\"Downloads\"", "" },
        { "home as a prefix of a name", "XDG_DOWNLOAD_DIR=\"$HOMEx\"", "" },
        { "unquoted", "XDG_DOWNLOAD_DIR=$HOME/D", "" },
        { "no closing quote", "XDG_DOWNLOAD_DIR=\"$HOME/D", "" },
        { "commented out", "# XDG_DOWNLOAD_DIR=\"/a\"", "" },
        { "another folder only", "XDG_DOCUMENTS_DIR=\"$HOME/docs\"", "" },
        { "a longer name", "XDG_DOWNLOAD_DIRS=\"/a\"", "" },
        { "empty", "", "" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const folder = folders::user_dir_entry(c.text, "DOWNLOAD", home);
        // An empty expected folder means the case must give no entry at all.
        if (*c.folder) {
            // ASSERT stops the case before the next line could dereference an empty optional.
            ASSERT_TRUE(folder.has_value());
            EXPECT_EQ(*folder, c.folder);
        } else {
            // gtest evaluates the streamed message only on failure, and failure here means the
            // optional holds a value, so the dereference prints the unexpected folder.
            EXPECT_FALSE(folder.has_value()) << *folder;
        }
    }
    // Without a home, an entry relative to $HOME gives nothing, while an absolute entry still
    // counts.
    EXPECT_FALSE(folders::user_dir_entry("XDG_DOWNLOAD_DIR=\"$HOME/D\"", "DOWNLOAD", std::nullopt).has_value());
    EXPECT_EQ(folders::user_dir_entry("XDG_DOWNLOAD_DIR=\"/D\"", "DOWNLOAD", std::nullopt), "/D");
}

namespace {

// Home is a temporary home folder with the XDG variables that would outrank it removed. It has an
// empty .config ready for user-dirs.dirs.
struct Home {
    TemporaryFolder folder;
    ScopedEnvironment environment;

    Home()
    {
        environment.set("HOME", folder.path().string())
            .unset("XDG_CONFIG_HOME")
            .unset("XDG_DOWNLOAD_DIR")
            .unset("XDG_PICTURES_DIR");
        // The .config folder must exist first, because the ofstream in user_dirs does not create
        // folders.
        std::filesystem::create_directories(folder / ".config");
    }

    // The temporary stream is closed at the end of the statement, so the whole text is on disk
    // before the folder is looked up.
    void user_dirs(std::string const& text) const { std::ofstream(folder / ".config/user-dirs.dirs") << text; }
};

}

// Each step adds a source that outranks the ones before it, and the last steps check where the
// file is looked for.
TEST(DownloadsFolder, TheUserDirsEntryThenTheVariableThenTheHomeFolder)
{
    Home home;
    EXPECT_EQ(folders::downloads_folder(), home.folder / "Downloads");

    // A relative variable is ignored, so the result stays the home's Downloads.
    home.environment.set("XDG_DOWNLOAD_DIR", "relative/Downloads");
    EXPECT_EQ(folders::downloads_folder(), home.folder / "Downloads");
    home.environment.set("XDG_DOWNLOAD_DIR", "/srv/downloads");
    EXPECT_EQ(folders::downloads_folder(), "/srv/downloads");

    // The file's entry outranks the absolute variable that is still set.
    home.user_dirs("XDG_DOWNLOAD_DIR=\"$HOME/Descargas\"\n");
    EXPECT_EQ(folders::downloads_folder(), home.folder / "Descargas");

    // The file is read from the XDG config home when one is set.
    TemporaryFolder config;
    // With XDG_CONFIG_HOME pointing at an empty folder, the home's .config file is no longer read,
    // so the variable wins again until a file is written there.
    home.environment.set("XDG_CONFIG_HOME", config.path().string());
    EXPECT_EQ(folders::downloads_folder(), "/srv/downloads");
    std::ofstream(config / "user-dirs.dirs") << "XDG_DOWNLOAD_DIR=\"/data/dl\"\n";
    EXPECT_EQ(folders::downloads_folder(), "/data/dl");
}

// The save dialog can only start in a folder that exists.
TEST(PicturesFolder, TheNamedFolderWhenItExistsElseTheHomeFolder)
{
    // An empty string in a field means that thing is absent for the case.
    struct Case {
        char const* name;
        char const* user_dirs; // the entry, or nothing
        char const* variable; // below the home folder, or nothing
        char const* made; // the folders that exist below the home folder, or nothing
        char const* folder; // below the home folder, or the home folder itself
    };
    // Once the entry names a folder that is missing, the result is the home itself, not the
    // variable's folder, even if that folder exists. A DOWNLOAD entry only lets the variable
    // decide. A link to a folder is returned as the link's path.
    Case const cases[] = {
        { "the entry", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "Photos", "Bilder", "Bilder" },
        { "the entry's folder is missing", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "Photos", "Photos", "" },
        { "the variable", "XDG_DOWNLOAD_DIR=\"$HOME/Bilder\"\n", "Photos", "Photos", "Photos" },
        { "the variable's folder is missing", "", "Photos", "", "" },
        { "neither", "", "", "Pictures", "" },
        { "a file where the folder belongs", "XDG_PICTURES_DIR=\"$HOME/file\"\n", "", "", "" },
        { "a link to a folder", "XDG_PICTURES_DIR=\"$HOME/link\"\n", "", "Bilder", "link" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Home home;
        // An empty text still writes an empty user-dirs.dirs.
        home.user_dirs(c.user_dirs);
        if (*c.variable)
            home.environment.set("XDG_PICTURES_DIR", (home.folder / c.variable).string());
        if (*c.made)
            std::filesystem::create_directory(home.folder / c.made);
        // Every case gets a regular file named file and a link named link to Bilder. The link
        // dangles unless the case makes Bilder.
        std::ofstream(home.folder / "file") << "not a folder";
        std::filesystem::create_directory_symlink(home.folder / "Bilder", home.folder / "link");
        EXPECT_EQ(folders::pictures_folder(), *c.folder ? home.folder / c.folder : home.folder.path());
    }
}

// Dotfile managers link the file into the config folder: the link is followed to a regular file
// of bounded size, and anything else at its end is passed over.
TEST(DownloadsFolder, ALinkedFileIsReadWhereItLeads)
{
    // plant puts something at the user-dirs.dirs path, using a temporary folder outside the home.
    struct Case {
        char const* name;
        std::function<void(std::filesystem::path const& elsewhere, std::filesystem::path const& file)> plant;
        char const* folder; // relative: below the home folder
    };
    std::string const entry = "XDG_DOWNLOAD_DIR=\"$HOME/Linked\"\n";
    auto const write = [](std::filesystem::path const& path, std::string const& text) {
        std::ofstream(path, std::ios::binary) << text;
    };
    Case const cases[] = {
        { "a link to a file",
            [&](auto const& elsewhere, auto const& file) {
                write(elsewhere / "user-dirs.dirs", entry);
                std::filesystem::create_symlink(elsewhere / "user-dirs.dirs", file);
            },
            "Linked" },
        { "a link to a link to a file",
            [&](auto const& elsewhere, auto const& file) {
                write(elsewhere / "user-dirs.dirs", entry);
                std::filesystem::create_symlink(elsewhere / "user-dirs.dirs", elsewhere / "middle");
                std::filesystem::create_symlink(elsewhere / "middle", file);
            },
            "Linked" },
        { "a dangling link",
            [](auto const& elsewhere, auto const& file) {
                std::filesystem::create_symlink(elsewhere / "missing", file);
            },
            "Downloads" },
        { "a link to a folder",
            [](auto const& elsewhere, auto const& file) {
                std::filesystem::create_directory(elsewhere / "folder");
                std::filesystem::create_symlink(elsewhere / "folder", file);
            },
            "Downloads" },
        { "a link to an oversized file",
            [&](auto const& elsewhere, auto const& file) {
                // The 64 KiB of '#' after the entry push the file past the size bound, so the
                // whole file is passed over even though the entry is valid.
                write(elsewhere / "user-dirs.dirs", entry + std::string(64 * 1024, '#'));
                std::filesystem::create_symlink(elsewhere / "user-dirs.dirs", file);
            },
            "Downloads" },
        { "a folder", [](auto const&, auto const& file) { std::filesystem::create_directory(file); }, "Downloads" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Home home;
        TemporaryFolder elsewhere;
        c.plant(elsewhere.path(), home.folder / ".config/user-dirs.dirs");
        EXPECT_EQ(folders::downloads_folder(), home.folder / c.folder);
    }
}

// A relative HOME counts as no home, and the XDG variables are unset so nothing else can supply a
// folder.
TEST(DownloadsFolder, NoneWithoutAHome)
{
    ScopedEnvironment environment;
    environment.unset("HOME").unset("XDG_CONFIG_HOME").unset("XDG_DOWNLOAD_DIR");
    EXPECT_EQ(folders::downloads_folder(), std::nullopt);
    environment.set("HOME", "relative/home");
    EXPECT_EQ(folders::downloads_folder(), std::nullopt);
}
