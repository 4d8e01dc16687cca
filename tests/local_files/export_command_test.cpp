/*
 * Runs export_tactics_draft end to end in a headless program with the main window and the
 * assistant panel, under a controlled environment. One test resolves the downloads folder from
 * HOME and the user-dirs file, then checks the written file and the reply. The other checks that a
 * missing argument, a caller other than the main window, or a missing HOME is refused.
 */
#include "commands/command_table.h"
#include "local_files/local_files_commands.h"
#include "platform/files/fake/fake_files.h"
#include "records/record_io.h"
#include "support/environment.h"
#include "support/file_text.h"
#include "support/headless_app.h"
#include "support/temporary_folder.h"
#include "support/windows.h"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>

using namespace kavrion;
using kavrion::testing::CallCase;
using kavrion::testing::create_window;
using kavrion::testing::file_text;
using kavrion::testing::HeadlessApp;
using kavrion::testing::ScopedEnvironment;
using kavrion::testing::TemporaryFolder;

namespace {

// The object lists y before x, so the written file shows its members sorted.
constexpr char const* draft_argument
    = R"({"draft":{"version":1,"mapId":"lotus","objects":[{"y":2,"x":1}],"id":"B site"}})";

shell::Builder program_with_windows()
{
    shell::Builder builder;
    builder.manage<files::Files>(std::make_shared<files::FakeFiles>())
        .setup(create_window({ .label = "main", .url = "index.html", .visible = false }))
        .setup(create_window({ .label = "mini-panel", .url = "mini/index.html?window=panel" }))
        .invoke_handler(commands::table_handler(commands::CommandTable { local_files::local_files_commands() }));
    return builder;
}

}

TEST(ExportTacticsDraft, WritesIntoTheUsersDownloadsFolder)
{
    TemporaryFolder home;
    ScopedEnvironment environment;
    // With the XDG variables unset, $HOME/.config/user-dirs.dirs is what names the downloads
    // folder.
    environment.set("HOME", home.path().string()).unset("XDG_CONFIG_HOME").unset("XDG_DOWNLOAD_DIR");
    std::filesystem::create_directories(home / ".config");
    // $HOME in the file expands to the temporary home, and the non-ASCII folder name must survive
    // as written.
    std::ofstream(home / ".config/user-dirs.dirs") << "XDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"\n";
    auto builder = program_with_windows();
    HeadlessApp program(builder);
    ASSERT_TRUE(program.built()) << program.error();

    auto const reply = program.call("main", "export_tactics_draft", draft_argument);
    ASSERT_TRUE(reply.resolved) << reply.text;
    auto const result = records::parse_json_value(reply.text).value();
    auto const name = result["fileName"].get<std::string>();
    // The stamp is 19 digits, and the id "B site" filters to "Bsite".
    EXPECT_TRUE(std::regex_match(name, std::regex("Kavrion-Strategy-Bsite-[0-9]{19}\\.json"))) << name;
    auto const path = std::filesystem::canonical(home.path()) / "Téléchargements" / name;
    // The reply carries the canonical path, resolved through the real location of the temporary
    // home.
    EXPECT_EQ(reply.text, R"({"path":")" + path.string() + R"(","fileName":")" + name + "\"}");
    EXPECT_EQ(file_text(path),
        "{\n  \"id\": \"B site\",\n  \"mapId\": \"lotus\",\n  \"objects\": [\n    {\n      \"x\": 1,\n      \"y\": 2\n"
        "    }\n  ],\n  \"version\": 1\n}");
}

TEST(ExportTacticsDraft, RefusesBeforeWritingAnything)
{
    ScopedEnvironment environment;
    // With HOME unset the downloads folder cannot be found, so the third case fails there. The
    // first two fail on the argument and the caller instead, so both are checked before the folder
    // is looked up.
    environment.unset("HOME").unset("XDG_CONFIG_HOME").unset("XDG_DOWNLOAD_DIR");
    auto builder = program_with_windows();
    HeadlessApp program(builder);
    ASSERT_TRUE(program.built()) << program.error();

    CallCase const cases[] = {
        { "no draft", "main", "export_tactics_draft", "{}", false,
            "invalid args `draft` for command `export_tactics_draft`: command export_tactics_draft missing required "
            "key draft" },
        { "assistant page", "mini-panel", "export_tactics_draft", draft_argument, false, "此页面无权调用桌面功能" },
        { "no home folder", "main", "export_tactics_draft", draft_argument, false, "无法找到当前用户的下载目录" },
    };
    kavrion::testing::expect_answers(program, cases);
}
