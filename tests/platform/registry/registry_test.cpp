/*
 * Tests the emulated registry: converting string values to and from UTF-16, the in-memory hive
 * store with names that match without case and its JSON text, and FileRegistry, which keeps each
 * hive as a JSON file in a folder beside a lock file. FileRegistry also mirrors string values of
 * the current user's Run key into desktop autostart entries: the command line is split by Windows
 * rules, quoted again as an Exec line, and written to a file named after the value. The failure
 * tests make single file calls fail and check that the earlier hive and entry survive; the entry
 * is written before the hive.
 */
#include "platform/registry/desktop_entry.h"
#include "platform/registry/file_registry.h"
#include "platform/registry/registry_names.h"
#include "platform/registry/registry_store.h"
#include "platform/registry/registry_text.h"
#include "platform/registry/run_key_mirror.h"
#include "platform/registry/windows_command_line.h"
#include "support/file_text.h"
#include "support/folder_entries.h"
#include "support/real_files.h"
#include "support/save_failures.h"
#include "support/temporary_folder.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace kavrion::registry;
using kavrion::testing::file_text;
using kavrion::testing::names_in;
using kavrion::testing::real_files;
using kavrion::testing::TemporaryFolder;

namespace {

constexpr Hive user = Hive::CurrentUser;

}

// String data is UTF-16 in little-endian order with a two-byte terminator, and a surrogate pair
// takes four bytes.
TEST(RegistryText, StringValuesAreUtf16WithTheirTerminator)
{
    EXPECT_EQ(
        string_value_data("A汉😀"), (std::vector<std::uint8_t> { 'A', 0, 0x49, 0x6C, 0x3D, 0xD8, 0x00, 0xDE, 0, 0 }));
    // A byte that is not valid UTF-8 still becomes one unit, followed by the terminator.
    EXPECT_EQ(string_value_data("\xff"), (std::vector<std::uint8_t> { 0xFD, 0xFF, 0, 0 }));

    struct Case {
        char const* name;
        std::vector<std::uint8_t> data;
        std::string text;
    };
    // Reading stops at the first zero unit, needs no terminator, keeps a last odd byte as a
    // character, replaces a lone surrogate while keeping the text after it, and joins a surrogate
    // pair into one character.
    Case const cases[] = {
        { "empty", {}, "" },
        { "up to the first zero", { 'a', 0, 0, 0, 'b', 0 }, "a" },
        { "no terminator", { 'a', 0, 'b', 0 }, "ab" },
        { "odd size", { 'a', 0, 'b' }, "ab" },
        { "lone surrogate", { 0x3D, 0xD8, 'x', 0 }, "\xEF\xBF\xBDx" },
        { "surrogate pair", { 0x3D, 0xD8, 0x00, 0xDE }, "😀" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(string_value_text(c.data), c.text);
    }
}

TEST(RegistryStore, NamesCompareWithoutCaseKeysNeedTheirParents)
{
    HiveStore store;
    // A value can only be set in a key that exists.
    EXPECT_EQ(store.set_value("Software\\Kavrion", "State", { 1, { 1 } }), Status::NotFound);
    // Making a key makes each missing parent on the way.
    EXPECT_EQ(store.create_key("Software\\Kavrion\\CursorSkin"), Status::Ok);
    EXPECT_EQ(store.create_key("SOFTWARE\\kavrion"), Status::Ok);
    // The three keys are Software, Software\Kavrion and its CursorSkin child; the second call
    // names an existing key in other letter case and adds nothing.
    EXPECT_EQ(store.keys.size(), 3u) << "parents made once, in the first spelling";
    EXPECT_EQ(store.keys[1].path, "Software\\Kavrion");

    EXPECT_EQ(store.set_value("software\\KAVRION\\cursorskin", "Ärger", { 1, { 1 } }), Status::Ok);
    // A second set of the same name in other case, including non-ASCII letters, replaces the type
    // and data but keeps the name as first spelled.
    EXPECT_EQ(store.set_value("Software\\Kavrion\\CursorSkin", "äRGER", { 4, { 2 } }), Status::Ok);
    auto const read = store.query_value("SOFTWARE\\KAVRION\\CURSORSKIN", "ärger");
    EXPECT_EQ(read.status, Status::Ok);
    EXPECT_EQ(read.value, (RawValue { 4, { 2 } }));
    EXPECT_EQ(store.keys[2].values.size(), 1u);
    EXPECT_EQ(store.keys[2].values[0].name, "Ärger") << "the first spelling stays";

    EXPECT_EQ(store.query_value("Software\\Other", "x").status, Status::NotFound);
    // Deleting matches without case; once the value is gone, a second delete finds nothing.
    EXPECT_EQ(store.delete_value("Software\\Kavrion\\CursorSkin", "ÄRGER"), Status::Ok);
    EXPECT_EQ(store.delete_value("Software\\Kavrion\\CursorSkin", "ärger"), Status::NotFound);
    // Paths that are empty, begin or end with a backslash, hold an empty part, or are not valid
    // UTF-8 are all refused.
    for (char const* path : { "", "\\Software", "Software\\", "Software\\\\Kavrion", "Soft\xffware" }) {
        SCOPED_TRACE(path);
        EXPECT_EQ(store.create_key(path), Status::Failed);
    }
}

TEST(RegistryStore, ReadsBackWhatItWritesAndRefusesAnythingElse)
{
    HiveStore store;
    ASSERT_EQ(store.create_key("Control Panel\\Cursors"), Status::Ok);
    // An empty value name and data holding a zero and a 0xff byte must survive the text form.
    ASSERT_EQ(store.set_value("Control Panel\\Cursors", "", { 2, { 0, 0xff, 0x10 } }), Status::Ok);
    // Writing, reading and writing again gives the same text, so the stored form round-trips
    // without loss.
    auto const again = parse_hive_store(write_hive_store(store));
    ASSERT_TRUE(again);
    EXPECT_EQ(write_hive_store(*again), write_hive_store(store));
    EXPECT_EQ(again->query_value("control panel\\cursors", "").value, (RawValue { 2, { 0, 0xff, 0x10 } }));

    // Refused: empty text, a version other than 1, an extra top-level key, two keys or two values
    // differing only in case, data that is not whole pairs of hex digits, a type below zero or
    // past the 32-bit range, and a path ending in a backslash.
    for (char const* text : {
             "",
             R"({"version":2,"keys":[]})",
             R"({"version":1,"keys":[],"more":1})",
             R"({"version":1,"keys":[{"path":"A","values":[]},{"path":"a","values":[]}]})",
             R"({"version":1,"keys":[{"path":"A","values":[{"name":"x","type":1,"data":"0"}]}]})",
             R"({"version":1,"keys":[{"path":"A","values":[{"name":"x","type":1,"data":"0G"}]}]})",
             R"({"version":1,"keys":[{"path":"A","values":[{"name":"x","type":-1,"data":""}]}]})",
             R"({"version":1,"keys":[{"path":"A","values":[{"name":"x","type":4294967296,"data":""}]}]})",
             R"({"version":1,"keys":[{"path":"A","values":[{"name":"x","type":1,"data":""},)"
             R"({"name":"X","type":1,"data":""}]}]})",
             R"({"version":1,"keys":[{"path":"A\\","values":[]}]})",
         }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parse_hive_store(text));
    }
}

TEST(RegistryStore, DeletesAKeyTreeWithoutTouchingItsNeighbours)
{
    HiveStore store;
    for (char const* path :
        { "Software\\Kavrion\\CursorSkin\\Below", "Software\\Kavrion\\CursorSkinner", "Software\\Other" })
        ASSERT_EQ(store.create_key(path), Status::Ok);
    ASSERT_EQ(store.set_value("Software\\Kavrion\\CursorSkin", "State", { 1, {} }), Status::Ok);
    // The tree is matched without case and by whole path parts, so CursorSkinner, which only
    // shares a prefix, survives; the parents stay.
    EXPECT_EQ(store.delete_key_tree("SOFTWARE\\kavrion\\cursorskin"), Status::Ok);
    std::vector<std::string> left;
    for (auto const& key : store.keys)
        left.push_back(key.path);
    EXPECT_EQ(left,
        (std::vector<std::string> {
            "Software", "Software\\Kavrion", "Software\\Kavrion\\CursorSkinner", "Software\\Other" }));
    // A deleted tree is not found a second time, and a malformed path fails.
    EXPECT_EQ(store.delete_key_tree("Software\\Kavrion\\CursorSkin"), Status::NotFound);
    EXPECT_EQ(store.delete_key_tree("Software\\"), Status::Failed);
}

TEST(FileRegistry, ChangesLastAcrossInstancesAndAnUnreadableStoreFailsEverything)
{
    TemporaryFolder folder;
    {
        // The third argument is the autostart folder; none is given, so nothing is mirrored.
        FileRegistry first(real_files(), folder / "registry", std::nullopt);
        EXPECT_EQ(first.query_value(user, "Software", "x").status, Status::NotFound);
        // A query on an empty registry creates neither the folder nor a hive file.
        EXPECT_FALSE(std::filesystem::exists(folder / "registry")) << "a read creates nothing";
        ASSERT_EQ(first.create_key(user, "Software\\Kavrion"), Status::Ok);
        ASSERT_EQ(first.set_value(user, "Software\\Kavrion", "State", { 1, { 'a', 0, 0, 0 } }), Status::Ok);
        // Each hive is its own store, so a value set for the current user does not exist for the
        // machine.
        EXPECT_EQ(first.query_value(Hive::LocalMachine, "Software\\Kavrion", "State").status, Status::NotFound);
    }
    FileRegistry second(real_files(), folder / "registry", std::nullopt);
    // A new instance over the same folder reads what the first one saved.
    EXPECT_EQ(second.query_value(user, "software\\kavrion", "state").value, (RawValue { 1, { 'a', 0, 0, 0 } }));
    EXPECT_EQ(second.delete_value(user, "Software\\Kavrion", "Other"), Status::NotFound);
    ASSERT_EQ(second.create_key(user, "Software\\Gone\\Below"), Status::Ok);
    EXPECT_EQ(second.delete_key_tree(user, "Software\\Gone"), Status::Ok);
    // A third instance recreates Gone alone; Below does not come back, since the tree was deleted
    // with its children.
    EXPECT_EQ(
        FileRegistry(real_files(), folder / "registry", std::nullopt).create_key(user, "Software\\Gone"), Status::Ok);
    EXPECT_EQ(second.delete_key_tree(user, "Software\\Gone\\Below"), Status::NotFound) << "the tree went with it";
    // After the saves the folder holds only the user's hive file and the lock file.
    EXPECT_EQ(names_in(folder / "registry"), (std::vector<std::string> { "HKEY_CURRENT_USER.json", "registry.lock" }))
        << "no temporary is left";

    // Once the hive file cannot be parsed, reads and changes both fail, and the broken file is
    // left as it is.
    std::ofstream(folder / "registry" / "HKEY_CURRENT_USER.json") << "{ not the stored form";
    EXPECT_EQ(second.query_value(user, "Software\\Kavrion", "State").status, Status::Failed);
    EXPECT_EQ(second.set_value(user, "Software\\Kavrion", "State", { 1, {} }), Status::Failed);
    EXPECT_EQ(file_text(folder / "registry" / "HKEY_CURRENT_USER.json"), "{ not the stored form")
        << "a store that cannot be read is never overwritten";
}

TEST(FileRegistry, AChangeLockThatIsNotAFileFailsTheChange)
{
    TemporaryFolder folder;
    std::filesystem::create_directory(folder / "registry");
    // A named pipe sits where the lock file goes, so taking the lock fails.
    ASSERT_EQ(::mkfifo((folder / "registry" / "registry.lock").c_str(), 0600), 0);
    FileRegistry registry(real_files(), folder / "registry", std::nullopt);
    // The change fails before any hive file is written.
    EXPECT_EQ(registry.create_key(user, "Software\\Kavrion"), Status::Failed);
    EXPECT_FALSE(std::filesystem::exists(folder / "registry" / "HKEY_CURRENT_USER.json"));
}

TEST(FileRegistry, RunValuesAreMirroredAsAutostartEntries)
{
    TemporaryFolder folder;
    // With an autostart folder given, the user's Run values are mirrored into it.
    FileRegistry store(real_files(), folder / "registry", folder / "autostart");
    std::string const run(run_key_path);
    ASSERT_EQ(store.create_key(user, run), Status::Ok);
    EXPECT_FALSE(std::filesystem::exists(folder / "autostart")) << "creating the key mirrors nothing";

    // The value name is lower-cased and its space written as an underscore and two hex digits, so
    // "Tool One" becomes tool_20one.
    auto const entry = folder / "autostart" / "kavrion-run-tool_20one.desktop";
    ASSERT_EQ(store.set_value(user, run, "Tool One",
                  { type_sz, string_value_data(R"("/opt/my tools/run" --flag "a \"b\"" 100%)") }),
        Status::Ok);
    // The Windows command line is split and quoted again for Exec: the path with a space stays
    // quoted, inner quotes get a backslash that is itself doubled, and the percent sign is
    // doubled.
    EXPECT_EQ(file_text(entry),
        "[Desktop Entry]\nType=Application\nName=Tool One\nExec=\"/opt/my tools/run\" --flag \"a \\\\\"b\\\\\"\" "
        "100%%\nTerminal=false\n");

    // The same value in other case, now a DWORD, holds no command line, so its entry is removed.
    ASSERT_EQ(store.set_value(user, run, "TOOL ONE", { 4, { 1, 0, 0, 0 } }), Status::Ok);
    EXPECT_FALSE(std::filesystem::exists(entry)) << "a value that holds no command line starts nothing";
    // Setting it back to a string makes the entry again under the same file name.
    ASSERT_EQ(store.set_value(user, run, "tool one", { type_sz, string_value_data("/usr/bin/true") }), Status::Ok);
    EXPECT_TRUE(std::filesystem::exists(entry));
    ASSERT_EQ(store.delete_value(user, run, "Tool One"), Status::Ok);
    EXPECT_FALSE(std::filesystem::exists(entry));

    // Values in the machine's Run key are stored but never mirrored, so the folder, made earlier,
    // stays empty.
    ASSERT_EQ(store.create_key(Hive::LocalMachine, run), Status::Ok);
    ASSERT_EQ(
        store.set_value(Hive::LocalMachine, run, "x", { type_sz, string_value_data("/usr/bin/true") }), Status::Ok);
    EXPECT_TRUE(std::filesystem::is_empty(folder / "autostart")) << "only the user's own Run key";
}

// An autostart folder kept in a dotfiles repository and linked in: the entry is written there, and
// what a stopped write of it left there goes.
TEST(FileRegistry, AMirrorInALinkedAutostartFolderClearsTheLeftoversThere)
{
    TemporaryFolder folder;
    TemporaryFolder dotfiles;
    // The autostart path is a symbolic link to a folder elsewhere.
    std::filesystem::create_directory_symlink(dotfiles.path(), folder / "autostart");
    std::string const entry = "kavrion-run-tool.desktop";
    kavrion::testing::write_file_text(dotfiles / (entry + ".tmp"), "a stopped write's");
    // A leftover temporary of the entry's name, made two minutes older.
    ASSERT_TRUE(kavrion::testing::make_older(dotfiles / (entry + ".tmp"), std::chrono::minutes(2)));
    FileRegistry store(real_files(), folder / "registry", folder / "autostart");
    std::string const run(run_key_path);
    ASSERT_EQ(store.create_key(user, run), Status::Ok);
    ASSERT_EQ(store.set_value(user, run, "tool", { type_sz, string_value_data("/usr/bin/true") }), Status::Ok);
    // After the write the linked folder holds only the entry, and the link is still a link.
    EXPECT_EQ(names_in(dotfiles.path()), std::vector<std::string> { entry });
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "autostart"));
}

TEST(FileRegistry, AMirrorThatCannotBeWrittenFailsTheChange)
{
    TemporaryFolder folder;
    // A plain file where the autostart folder should be, so no entry can be written.
    std::ofstream(folder / "autostart");
    FileRegistry store(real_files(), folder / "registry", folder / "autostart");
    std::string const run(run_key_path);
    ASSERT_EQ(store.create_key(user, run), Status::Ok);
    // When the entry cannot be written, the value is not stored either.
    EXPECT_EQ(store.set_value(user, run, "x", { type_sz, string_value_data("/usr/bin/true") }), Status::Failed);
    EXPECT_EQ(store.query_value(user, run, "x").status, Status::NotFound);
    // A command line with a control character cannot be written as an entry, so that set fails
    // too.
    EXPECT_EQ(store.set_value(user, run, "y", { type_sz, string_value_data("\"/usr/bin/bell\x07\"") }), Status::Failed)
        << "a control character has no place in a desktop entry";
}

TEST(FileRegistry, EachStepOfStoringAHiveCanFailAndKeepsTheHive)
{
    using kavrion::files::FileCall;
    TemporaryFolder folder;
    // The hive file is made first, so every case below changes an existing hive.
    ASSERT_EQ(FileRegistry(real_files(), folder / "registry", std::nullopt).create_key(user, "Software\\Kavrion"),
        Status::Ok);
    // Each case makes one file call of the save fail, from making the folder through the rename
    // onto the hive file.
    kavrion::testing::SaveFailure const cases[] = {
        { "the folder", { .call = FileCall::MakeFolders } },
        { "the read", { .call = FileCall::Read } },
        { "the temporary", { .call = FileCall::CreateNew } },
        { "the write", { .call = FileCall::WriteFlushed } },
        { "the move", { .call = FileCall::Rename } },
    };
    kavrion::testing::expect_save_failures(
        folder / "registry" / "HKEY_CURRENT_USER.json", cases, [&](auto const& files) {
            FileRegistry store(*files, folder / "registry", std::nullopt);
            return store.set_value(user, "Software\\Kavrion", "State", { 1, { 'a', 0, 0, 0 } }) == Status::Ok;
        });
}

// The entry is written before the hive: a hive that cannot be stored puts the entry back as it was.
TEST(FileRegistry, EachStepOfWritingAnAutostartEntryCanFailAndKeepsTheEntry)
{
    using kavrion::files::FileCall;
    TemporaryFolder folder;
    std::string const run(run_key_path);
    // The value stored before any failure; each case must still read it back afterwards.
    RawValue const before { type_sz, string_value_data("/usr/bin/true") };
    FileRegistry first(real_files(), folder / "registry", folder / "autostart");
    ASSERT_EQ(first.create_key(user, run), Status::Ok);
    ASSERT_EQ(first.set_value(user, run, "tool", before), Status::Ok);
    // The entry is saved first, so the first CreateNew and Rename are the entry's; nth = 2 picks
    // the second of each, the hive's, after the entry was written.
    kavrion::testing::SaveFailure const cases[] = {
        { "the entry's temporary", { .call = FileCall::CreateNew } },
        { "the entry's write", { .call = FileCall::WriteFlushed } },
        { "the entry's move", { .call = FileCall::Rename } },
        { "the hive's temporary", { .call = FileCall::CreateNew, .nth = 2 } },
        { "the hive's move", { .call = FileCall::Rename, .nth = 2 } },
    };
    kavrion::testing::expect_save_failures(
        folder / "autostart" / autostart_entry_name("tool"), cases, [&](auto const& files) {
            FileRegistry store(*files, folder / "registry", folder / "autostart");
            bool const stored
                = store.set_value(user, run, "tool", { type_sz, string_value_data("/usr/bin/false") }) == Status::Ok;
            // Even when the entry was written and then the hive's save failed, the stored value
            // stays the earlier one.
            EXPECT_EQ(store.query_value(user, run, "tool").value, before);
            return stored;
        });
}

TEST(WindowsCommandLine, SplitsAsWindowsProgramsDo)
{
    struct Case {
        char const* line;
        std::vector<std::string> arguments;
    };
    Case const cases[] = {
        { "", {} },
        { R"("C:\Program Files\Kavrion\kavrion.exe" --autostart)",
            { R"(C:\Program Files\Kavrion\kavrion.exe)", "--autostart" } },
        { R"(C:\tools\run.exe  a	b )", { R"(C:\tools\run.exe)", "a", "b" } },
        { R"("unterminated program)", { "unterminated program" } },
        { R"(p a\\b "c d" e\"f)", { "p", R"(a\\b)", "c d", R"(e"f)" } },
        { R"(p a\\\"b a\\\\"b c")", { "p", R"(a\"b)", R"(a\\b c)" } },
        { R"(p "say ""hi""" x)", { "p", R"(say "hi")", "x" } },
        { R"(p "" x)", { "p", "", "x" } },
        { R"("a\"b)", { R"(a\)", "b" } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(split_windows_command_line(c.line), c.arguments);
    }
}

TEST(DesktopEntry, ExecQuotesReservedCharactersAndEscapes)
{
    struct Case {
        std::vector<std::string> arguments;
        std::optional<std::string> exec;
    };
    Case const cases[] = {
        { { "/usr/bin/kavrion", "--autostart" }, "/usr/bin/kavrion --autostart" },
        { { "/opt/my app/kavrion" }, "\"/opt/my app/kavrion\"" },
        { { "/opt/$HOME/`x`/a\\b" }, R"("/opt/\\$HOME/\\`x\\`/a\\\\b")" },
        { { "/opt/100%", "" }, "/opt/100%% \"\"" },
        { { "/opt/a'b", "line\nbreak" }, R"("/opt/a'b" "line\nbreak")" },
        { { "/opt/bell\x07" }, std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        EXPECT_EQ(desktop_entry_exec(c.arguments), c.exec);
    }
}

TEST(RunKeyMirror, OneFileNamePerValueName)
{
    // Letters are lower-cased and other characters kept; / and _ become an underscore and two hex
    // digits, so "a_2f" and "a/" get different names, and "../x" cannot reach out of the folder.
    EXPECT_EQ(autostart_entry_name("Kavrion桌面版"), "kavrion-run-kavrion桌面版.desktop");
    EXPECT_EQ(autostart_entry_name("A/B_c"), "kavrion-run-a_2fb_5fc.desktop");
    EXPECT_EQ(autostart_entry_name("../x"), "kavrion-run-.._2fx.desktop");
    EXPECT_NE(autostart_entry_name("a_2f"), autostart_entry_name("a/"));
    // The Run key is matched without case but in full, so RunOnce is not one.
    EXPECT_TRUE(is_run_key("software\\microsoft\\windows\\currentversion\\run"));
    EXPECT_FALSE(is_run_key("Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce"));
}
