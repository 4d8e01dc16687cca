/*
 * Tests how command arguments are read from a parsed JSON arguments object and how reply records
 * are written. read_command_argument<T> looks up one key and accepts a record either as an object
 * or as a positional array. It prefixes any failure with the key and command name, while
 * read_record_text reads a whole text and ends its messages with a line and column instead. The
 * writers are checked for key order and for which optional keys they leave out. A shared helper
 * runs tables of argument texts against one reader and the expected message.
 */
#include "records/api_records.h"
#include "records/desktop_preferences.h"
#include "records/origin.h"
#include "records/record_io.h"
#include "records/workspace_records.h"

#include <gtest/gtest.h>

using namespace kavrion::records;

namespace {

// Takes the parsed value directly, so each case text here must be valid JSON.
JsonValue arguments(char const* text) { return parse_json_value(text).value(); }

struct ArgumentCase {
    char const* name;
    char const* arguments;
    char const* rejection; // nullptr when the argument reads
};

// Each case runs through reader. A case with a rejection must fail with exactly that text, and a
// case without one must read. A read that succeeds when it should fail is shown as (read), so the
// mismatch names it.
template<typename Reader>
void expect_argument_cases(
    Reader reader, char const* command, char const* key, std::initializer_list<ArgumentCase> cases)
{
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = reader(command, key, arguments(c.arguments));
        if (c.rejection)
            EXPECT_EQ(read.ok() ? "(read)" : read.error().text(), c.rejection);
        else
            EXPECT_TRUE(read.ok()) << read.error().text();
    }
}

}

TEST(CommandRecords, BoundsIgnoreUnknownKeysAndTakeEveryNumber)
{
    // The extra key is ignored, and integer numbers are taken as f64, so 0 and 44 read as 0.0 and
    // 44.0.
    auto read = read_command_argument<Bounds>(
        "open_workspace", "bounds", arguments(R"({"bounds":{"x":0,"y":44,"width":800,"height":600.5,"extra":"z"}})"));
    ASSERT_TRUE(read.ok()) << read.error().text();
    EXPECT_EQ(*read, (Bounds { 0.0, 44.0, 800.0, 600.5 }));

    // The positional array must hold exactly four numbers: with three the message names the
    // expected length, while five reports too many elements. A missing key gets its own message
    // naming the command and key.
    expect_argument_cases(read_command_argument<Bounds>, "resize_workspace", "bounds",
        {
            { "array of four", R"({"bounds":[1,2,3,4]})", nullptr },
            { "array of three", R"({"bounds":[1,2,3]})",
                "invalid args `bounds` for command `resize_workspace`: invalid length 3, expected struct Bounds with 4 "
                "elements" },
            { "array of five", R"({"bounds":[1,2,3,4,5]})",
                "invalid args `bounds` for command `resize_workspace`: invalid length 5, expected fewer elements in "
                "array" },
            { "string value", R"({"bounds":{"x":"0","y":0,"width":1,"height":1}})",
                "invalid args `bounds` for command `resize_workspace`: invalid type: string \"0\", expected f64" },
            { "not a record", R"({"bounds":true})",
                "invalid args `bounds` for command `resize_workspace`: invalid type: boolean `true`, expected struct "
                "Bounds" },
            { "missing", R"({})",
                "invalid args `bounds` for command `resize_workspace`: command resize_workspace missing required key "
                "bounds" },
        });
}

TEST(CommandRecords, ApiRequestKeepsItsBodyAndRejectsUnknownKeys)
{
    // The body is kept as raw JSON, so 1.0 stays a float value rather than becoming an integer.
    auto read = read_command_argument<ApiRequest>("api_request", "request",
        arguments(R"({"request":{"method":"POST","path":"/api/x","body":{"n":1.0,"k":[1]},"rememberSession":true}})"));
    ASSERT_TRUE(read.ok()) << read.error().text();
    EXPECT_EQ(read->method, "POST");
    ASSERT_TRUE(read->body.has_value());
    EXPECT_TRUE((*read->body)["n"].is_number_float());
    EXPECT_EQ(read->remember_session, true);

    // A null body counts as no body, and an absent rememberSession stays empty rather than
    // defaulting to false.
    auto bare = read_command_argument<ApiRequest>(
        "api_request", "request", arguments(R"({"request":{"method":"GET","path":"/","body":null}})"));
    ASSERT_TRUE(bare.ok());
    EXPECT_FALSE(bare->body.has_value());
    EXPECT_FALSE(bare->remember_session.has_value());

    // Unlike Bounds, an unknown key such as headers is rejected here. A three-element array reads
    // even though the message for two names four elements.
    expect_argument_cases(read_command_argument<ApiRequest>, "api_request", "request",
        {
            { "array of three", R"({"request":["GET","/",null]})", nullptr },
            { "array of two", R"({"request":["GET","/"]})",
                "invalid args `request` for command `api_request`: invalid length 2, expected struct ApiRequest with 4 "
                "elements" },
            { "fifth key", R"({"request":{"method":"GET","path":"/","headers":{}}})",
                "invalid args `request` for command `api_request`: unknown field `headers`, expected one of `method`, "
                "`path`, `body`, `rememberSession`" },
            { "remember not boolean", R"({"request":{"method":"GET","path":"/","rememberSession":1}})",
                "invalid args `request` for command `api_request`: invalid type: integer `1`, expected a boolean" },
            { "method not text", R"({"request":{"method":1,"path":"/"}})",
                "invalid args `request` for command `api_request`: invalid type: integer `1`, expected a string" },
            { "missing", R"({"req":{}})",
                "invalid args `request` for command `api_request`: command api_request missing required key request" },
        });
}

TEST(CommandRecords, RepliesLeaveOutWhatThePartSaysAndWriteTheRestInOrder)
{
    // Optional keys holding nullopt are left out, but data is always written.
    ApiResponse response { true, 200, JsonValue::object(), std::nullopt, std::nullopt };
    EXPECT_EQ(api_response_to_json(response), R"({"ok":true,"status":200,"data":{}})");
    response.retry_after = 30;
    // Non-ASCII text is expected in the output unescaped, and data holding null is written as
    // null, not dropped.
    response.session_warning = "登录状态即将过期";
    response.data = nullptr;
    EXPECT_EQ(api_response_to_json(response),
        R"({"ok":true,"status":200,"data":null,"retryAfter":30,"sessionWarning":"登录状态即将过期"})");

    WorkspaceLocation location { "maps", "https://x.example/maps", std::nullopt, std::nullopt };
    EXPECT_EQ(workspace_location_to_json(location), R"({"id":"maps","url":"https://x.example/maps"})");
    location.title = "地图";
    location.generation = 3;
    EXPECT_EQ(workspace_location_to_json(location),
        R"({"id":"maps","url":"https://x.example/maps","title":"地图","generation":3})");

    // Here a missing title is written as null instead of omitted. Title is also placed before url,
    // although the record is built with url before it.
    WorkspaceSummary const summary { "maps", "https://x.example/", std::nullopt, true };
    EXPECT_EQ(write_record_compact(serialize_workspace_summary(summary)),
        R"({"id":"maps","title":null,"url":"https://x.example/","visible":true})");
}

TEST(CommandRecords, EntryModeIsOptionalAndNamesItsTexts)
{
    // An absent key reads as an empty optional, and so does an explicit null, as the first table
    // case shows.
    auto absent = read_command_argument<std::optional<EntryMode>>("open_workspace", "entryMode", arguments(R"({})"));
    ASSERT_TRUE(absent.ok());
    EXPECT_FALSE(absent->has_value());
    // A variant may also be given as an object whose only key names it, with a null value.
    auto pinned = read_command_argument<std::optional<EntryMode>>(
        "open_workspace", "entryMode", arguments(R"({"entryMode":{"legacy-top":null}})"));
    ASSERT_TRUE(pinned.ok());
    EXPECT_EQ(**pinned, EntryMode::LegacyTop);

    expect_argument_cases(read_command_argument<std::optional<EntryMode>>, "open_workspace", "entryMode",
        {
            { "null", R"({"entryMode":null})", nullptr },
            { "unknown text", R"({"entryMode":"legacy"})",
                "invalid args `entryMode` for command `open_workspace`: unknown variant `legacy`, expected `auto` or "
                "`legacy-top`" },
            { "number", R"({"entryMode":1})",
                "invalid args `entryMode` for command `open_workspace`: invalid type: integer `1`, expected string or "
                "map" },
        });
}

TEST(CommandRecords, OriginReadsItsThreeTextsInOrder)
{
    // Read through read_record_text, so errors end with a line and column. Card must order before
    // Manual, and a variant is written as its quoted lowercase name.
    EXPECT_EQ(*read_record_text<offline::Origin>(R"("favorite")"), offline::Origin::Favorite);
    EXPECT_LT(offline::Origin::Card, offline::Origin::Manual);
    EXPECT_EQ(write_record_compact(offline::Origin::Manual), R"("manual")");
    EXPECT_EQ(read_record_text<offline::Origin>(R"("auto")").error().text(),
        "unknown variant `auto`, expected one of `card`, `favorite`, `manual` at line 1 column 6");
}

TEST(CommandRecords, DesktopPreferencesNeedBothKeys)
{
    // Whitespace and line feeds around the values are allowed.
    auto read = desktop_preferences_from_text("{\n  \"quickOpenEnabled\": true,\n  \"stayInTray\": false\n}\n");
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(*read, (DesktopPreferences { true, false }));

    struct Case {
        char const* text;
        char const* message;
    };
    // Each object key is required and may appear only once, and the array form must hold exactly
    // two values. Read from text, a third array element is reported as trailing characters.
    Case const cases[] = {
        { R"({"quickOpenEnabled":true})", "missing field `stayInTray` at line 1 column 25" },
        { R"({"quickOpenEnabled":true,"stayInTray":true,"theme":1})",
            "unknown field `theme`, expected `quickOpenEnabled` or `stayInTray` at line 1 column 50" },
        { R"({"stayInTray":true,"stayInTray":true})", "duplicate field `stayInTray` at line 1 column 31" },
        { R"([true])", "invalid length 1, expected struct DesktopPreferences with 2 elements at line 1 column 6" },
        { R"([true,false,true])", "trailing characters at line 1 column 13" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(desktop_preferences_from_text(c.text).error().text(), c.message);
    }
    // The same three-element array read as a command argument reports too many elements instead of
    // trailing characters, so the two readers word this failure differently.
    EXPECT_EQ(read_command_argument<DesktopPreferences>(
                  "set_desktop_preferences", "preferences", arguments(R"({"preferences":[true,false,true]})"))
                  .error()
                  .text(),
        "invalid args `preferences` for command `set_desktop_preferences`: invalid length 3, expected fewer elements "
        "in array");
}
