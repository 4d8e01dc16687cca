/*
 * Tests the mini assistant's saved settings file, the mini card file, the settings patch command
 * argument and the state reply. Saved files are read leniently: absent keys are filled from
 * defaults and unknown top-level keys are skipped. A value of the wrong kind, or an unknown key
 * inside settings, fails the whole file. The writers produce two-space pretty JSON that must read
 * back to the same record.
 */
#include "record_cases.h"
#include "records/mini_card_records.h"
#include "records/mini_records.h"

using namespace kavrion::records;
using namespace kavrion::records::mini;
using namespace kavrion::records::mini_card;
using namespace kavrion::records::testing;

namespace {

// Expected pretty text for default SavedData, with no trailing line feed; it must also read back
// as the default.
constexpr char const* default_settings_file = "{\n"
                                              "  \"settings\": {\n"
                                              "    \"ballVisible\": true,\n"
                                              "    \"snapToEdge\": true,\n"
                                              "    \"opacity\": 0.92,\n"
                                              "    \"ballSize\": \"medium\",\n"
                                              "    \"hotkey\": \"Alt+Z\",\n"
                                              "    \"autostart\": false\n"
                                              "  },\n"
                                              "  \"position\": null\n"
                                              "}";

// Expected pretty text for a default SavedCard, where position null means no saved position.
constexpr char const* default_card_file = "{\n"
                                          "  \"size\": \"m\",\n"
                                          "  \"keys\": \"alt-arrows\",\n"
                                          "  \"position\": null\n"
                                          "}";

// Starts from the defaults and changes only opacity, so tests can compare records that differ in
// one field.
MiniSettings with_opacity(double opacity)
{
    MiniSettings settings = default_mini_settings();
    settings.opacity = opacity;
    return settings;
}

}

TEST(MiniSettings, DefaultsAreTheAssistantsFirstSettings)
{
    // The field order is ballVisible, snapToEdge, opacity, ballSize, hotkey, autostart, and the
    // positional array cases below follow it.
    EXPECT_EQ(default_mini_settings(), (MiniSettings { true, true, 0.92, "medium", "Alt+Z", false }));
}

TEST(SavedData, FillsMissingKeysFromTheDefaultsAndSkipsUnknownTopLevelKeys)
{
    // An empty object, an empty array, a null position and unknown top-level keys all give the
    // default record.
    expect_same_record(SavedData {}, { "{}", "[]", R"({"position":null})", R"({"version":2,"extra":{"a":[1]}})" });
    // A settings object holding only opacity keeps every other setting at its default.
    expect_same_record(SavedData { with_opacity(0.5), std::nullopt }, { R"({"settings":{"opacity":0.5}})" });
    // A two-item settings array sets the first two fields and leaves the rest at their defaults.
    // The unknown z inside position is skipped.
    expect_same_record(SavedData { { false, false, 0.92, "medium", "Alt+Z", false }, SavedPosition { 1, -2 } },
        { R"({"settings":[false,false],"position":{"x":1,"y":-2,"z":3}})", R"([[false,false],[1,-2]])" });
    // Settings keys may come in any order.
    expect_same_record(SavedData { { false, true, 1.0, "large", "Ctrl+Shift+K", true }, std::nullopt },
        { R"({"settings":{"autostart":true,"hotkey":"Ctrl+Shift+K","ballSize":"large","opacity":1,"snapToEdge":true,"ballVisible":false}})" });
}

// Position fields are i32, so 1.5 is rejected as a fraction, and 2147483648 is one past the
// largest i32, 2147483647. A seven-item settings array and a second value after the object are
// both reported as trailing characters.
TEST(SavedData, FailsTheWholeFileOnWhatTheSettingsCannotHold)
{
    // Unlike the top level, the settings object rejects unknown keys and repeated keys, and any
    // failure inside it makes the whole read fail.
    expect_text_messages<SavedData>({
        { "unknown key inside the settings", R"({"settings":{"version":2}})",
            "unknown field `version`, expected one of `ballVisible`, `snapToEdge`, `opacity`, `ballSize`, `hotkey`, "
            "`autostart` at line 1 column 22" },
        { "opacity as text", R"({"settings":{"opacity":"high"}})",
            "invalid type: string \"high\", expected f64 at line 1 column 29" },
        { "settings of the wrong kind", R"({"settings":1})",
            "invalid type: integer `1`, expected struct MiniSettings at line 1 column 13" },
        { "settings array too long", R"({"settings":[true,true,1,"small","Alt+Z",false,1]})",
            "trailing characters at line 1 column 48" },
        { "repeated settings", R"({"settings":{},"settings":{}})", "duplicate field `settings` at line 1 column 25" },
        { "repeated setting", R"({"settings":{"hotkey":"A","hotkey":"B"}})",
            "duplicate field `hotkey` at line 1 column 34" },
        { "position with a fraction", R"({"position":{"x":1.5,"y":0}})",
            "invalid type: floating point `1.5`, expected i32 at line 1 column 20" },
        { "position beyond i32", R"({"position":{"x":2147483648,"y":0}})",
            "invalid value: integer `2147483648`, expected i32 at line 1 column 27" },
        { "position without y", R"({"position":{"x":1}})", "missing field `y` at line 1 column 19" },
        { "position array too short", R"({"position":[1]})",
            "invalid length 1, expected struct SavedPosition with 2 elements at line 1 column 15" },
        { "position of the wrong kind", R"({"position":"x"})",
            "invalid type: string \"x\", expected struct SavedPosition at line 1 column 15" },
        { "not a record", R"("x")", "invalid type: string \"x\", expected struct SavedData at line 1 column 3" },
        { "second value", "{} {}", "trailing characters at line 1 column 4" },
    });
}

TEST(SavedData, WritesThePrettyFile)
{
    // Default data writes the fixed file text, including null for the missing position.
    EXPECT_EQ(write_mini_settings_json(SavedData {}), default_settings_file);
    SavedData const placed { with_opacity(0.35), SavedPosition { 10, -20 } };
    // 0.35 is written as given, and the position becomes a nested object with x and y.
    std::string const text = write_mini_settings_json(placed);
    EXPECT_EQ(text,
        "{\n"
        "  \"settings\": {\n"
        "    \"ballVisible\": true,\n"
        "    \"snapToEdge\": true,\n"
        "    \"opacity\": 0.35,\n"
        "    \"ballSize\": \"medium\",\n"
        "    \"hotkey\": \"Alt+Z\",\n"
        "    \"autostart\": false\n"
        "  },\n"
        "  \"position\": {\n"
        "    \"x\": 10,\n"
        "    \"y\": -20\n"
        "  }\n"
        "}");
    // Both written texts must read back to the records they came from.
    EXPECT_EQ(*saved_data_from_text(text), placed);
    EXPECT_EQ(*saved_data_from_text(default_settings_file), SavedData {});
}

TEST(SavedCard, FillsMissingKeysAndReadsBothVariantForms)
{
    // A default card has size m, keys alt-arrows and no position, and the unknown version key is
    // skipped.
    expect_same_record(SavedCard {}, { "{}", "[]", R"({"position":null,"version":3})", default_card_file });
    // A variant reads either from its plain text or from an object with its name as the only key
    // and a null value. The unknown w inside position is skipped.
    expect_same_record(SavedCard { CardSize::Large, CardKeys::Off, Position { -5, 7 } },
        { R"({"version":3,"size":{"l":null},"keys":"off","position":{"x":-5,"y":7,"w":1}})", R"(["l","off",[-5,7]])" });
    // A one-item array sets size and leaves the rest at their defaults.
    expect_same_record(SavedCard { CardSize::Small, CardKeys::AltArrows, std::nullopt }, { R"(["s"])" });
    expect_same_record(
        SavedCard { CardSize::Medium, CardKeys::CtrlAltArrows, std::nullopt }, { R"({"keys":"ctrl-alt-arrows"})" });
    expect_same_record(
        SavedCard { CardSize::Medium, CardKeys::AltPage, std::nullopt }, { R"({"keys":{"alt-page":null}})" });
}

TEST(SavedCard, FailsTheWholeFileOnUnlistedTexts)
{
    // Variant names are matched exactly and with case, so M is rejected although m is valid. A
    // variant object must carry null as its value.
    expect_text_messages<SavedCard>({
        { "size not listed", R"({"size":"xl"})",
            "unknown variant `xl`, expected one of `s`, `m`, `l` at line 1 column 12" },
        { "size in the wrong case", R"({"size":"M"})",
            "unknown variant `M`, expected one of `s`, `m`, `l` at line 1 column 11" },
        { "keys not listed", R"({"keys":"alt"})",
            "unknown variant `alt`, expected one of `alt-arrows`, `ctrl-alt-arrows`, `alt-page`, `off` at line 1 "
            "column 13" },
        { "variant object with a value", R"({"size":{"m":1}})",
            "invalid type: integer `1`, expected unit at line 1 column 14" },
        { "repeated size", R"({"size":"s","size":"s"})", "duplicate field `size` at line 1 column 18" },
        { "position array too short", R"({"position":[1]})",
            "invalid length 1, expected struct Position with 2 elements at line 1 column 15" },
        { "position of the wrong kind", R"({"position":"x"})",
            "invalid type: string \"x\", expected struct Position at line 1 column 15" },
        { "not a record", "1", "invalid type: integer `1`, expected struct SavedCard at line 1 column 1" },
    });
}

TEST(SavedCard, WritesThePrettyFile)
{
    // When position is set it becomes a nested object, and every key is written even at its
    // default.
    EXPECT_EQ(write_record_pretty(SavedCard {}), default_card_file);
    EXPECT_EQ(write_record_pretty(SavedCard { CardSize::Small, CardKeys::AltPage, Position { 0, 3 } }),
        "{\n"
        "  \"size\": \"s\",\n"
        "  \"keys\": \"alt-page\",\n"
        "  \"position\": {\n"
        "    \"x\": 0,\n"
        "    \"y\": 3\n"
        "  }\n"
        "}");
}

TEST(SettingsPatch, ReadsOnlyItsSixOptionalKeys)
{
    struct Case {
        char const* name;
        char const* arguments;
        SettingsPatch patch;
    };
    // Null counts as absent, integer 1 reads as opacity 1.0, and the array form sets fields by
    // position, with null leaving a field unset.
    Case const cases[] = {
        { "empty object", R"({"patch":{}})", {} },
        { "null opacity", R"({"patch":{"opacity":null}})", {} },
        { "two keys", R"({"patch":{"hotkey":"Ctrl+Q","opacity":1}})", { {}, {}, 1.0, {}, "Ctrl+Q", {} } },
        { "array of six", R"({"patch":[false,null,0.5,"small",null,true]})", { false, {}, 0.5, "small", {}, true } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reads the patch through the command argument reader and must equal the
        // expected record field by field.
        auto read = read_command_argument<SettingsPatch>(
            "mini_update_settings", "patch", parse_json_value(c.arguments).value());
        ASSERT_TRUE(read.ok()) << read.error().text();
        EXPECT_EQ(*read, c.patch);
    }
}

TEST(SettingsPatch, RejectsWithTheArgumentText)
{
    struct Case {
        char const* name;
        char const* arguments;
        char const* rejection;
    };
    // Only the six setting keys are allowed. The array form needs exactly six items: five gets a
    // message naming the expected count, and seven reports too many.
    Case const cases[] = {
        { "unknown key", R"({"patch":{"theme":"dark"}})",
            "unknown field `theme`, expected one of `ballVisible`, `snapToEdge`, `opacity`, `ballSize`, `hotkey`, "
            "`autostart`" },
        { "array of five", R"({"patch":[null,null,null,null,null]})",
            "invalid length 5, expected struct SettingsPatch with 6 elements" },
        { "array of seven", R"({"patch":[null,null,null,null,null,null,null]})",
            "invalid length 7, expected fewer elements in array" },
        { "boolean of the wrong kind", R"({"patch":{"ballVisible":1}})",
            "invalid type: integer `1`, expected a boolean" },
        { "number of the wrong kind", R"({"patch":{"opacity":"0.5"}})", "invalid type: string \"0.5\", expected f64" },
        { "text of the wrong kind", R"({"patch":{"hotkey":1}})", "invalid type: integer `1`, expected a string" },
        { "not a record", R"({"patch":"x"})", "invalid type: string \"x\", expected struct SettingsPatch" },
        { "missing", R"({})", "command mini_update_settings missing required key patch" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = read_command_argument<SettingsPatch>(
            "mini_update_settings", "patch", parse_json_value(c.arguments).value());
        // Every rejection shares the prefix naming the key and command, so the table holds only
        // the text after it.
        EXPECT_EQ(read.ok() ? "(read)" : read.error().text(),
            std::string("invalid args `patch` for command `mini_update_settings`: ") + c.rejection);
    }
}

TEST(MiniState, WritesBothErrorKeysEvenWhenEmpty)
{
    // Both error keys are always written, as null when empty, and the keys follow a fixed order
    // ending with panelView.
    EXPECT_EQ(serialize_mini_state(MiniState { default_mini_settings(), std::nullopt, std::nullopt, false, "home" }),
        R"({"settings":{"ballVisible":true,"snapToEdge":true,"opacity":0.92,"ballSize":"medium","hotkey":"Alt+Z",)"
        R"("autostart":false},"hotkeyError":null,"autostartError":null,"panelOpen":false,"panelView":"home"})");
    // A whole-number opacity is written as 1.0 with its decimal point kept, and the error texts
    // are written unescaped.
    EXPECT_EQ(serialize_mini_state(
                  MiniState { with_opacity(1), "快捷键已被其他程序占用", "无法写入开机启动项", true, "settings" }),
        R"({"settings":{"ballVisible":true,"snapToEdge":true,"opacity":1.0,"ballSize":"medium","hotkey":"Alt+Z",)"
        R"("autostart":false},"hotkeyError":"快捷键已被其他程序占用","autostartError":"无法写入开机启动项",)"
        R"("panelOpen":true,"panelView":"settings"})");
}
