/*
 * Tests the cursor skin records: the manifest parts RoleDef, PackDef and Manifest, the SavedState
 * kept between runs, and the status reply. The records read from an object with keys in any order
 * or from a positional array. Failures are compared with the reader's full text, which ends with a
 * line and column. The record_cases helpers either compare several texts against one record or
 * compare each text against one message.
 */
#include "record_cases.h"
#include "records/cursor_records.h"

using namespace kavrion::records;
using namespace kavrion::records::cursor_skins;
using namespace kavrion::records::testing;

namespace {

// A role in its object form, up to the value of "hotspot".
std::string const role_up_to_hotspot
    = R"({"role":"Arrow","file":"arrow.ani","first":0,"count":24,"jiffies":8,"hotspot":)";

}

TEST(CursorRecords, ManifestPartsReadBothFormsWithEveryKeyRequired)
{
    // role_up_to_hotspot stops just before the hot spot value, so each case supplies only the pair
    // and the closing brace.
    auto role = read_record_text<RoleDef>(role_up_to_hotspot + "[0,5]}");
    ASSERT_TRUE(role.ok()) << role.error().text();
    EXPECT_EQ(*role, (RoleDef { "Arrow", "arrow.ani", 0, 24, 8, { 0, 5 } }));
    // The array form lists the same six values in key order and reads to an equal record.
    EXPECT_EQ(*read_record_text<RoleDef>(R"(["Arrow","arrow.ani",0,24,8,[0,5]])"), *role);

    // Keys may come in any order. A key given twice inside the names map keeps its last value, so
    // en ends up as Y rather than the read failing.
    auto pack = read_record_text<PackDef>(
        R"({"roles":[],"atlas":"a.png","accent":[1,2,3],"names":{"en":"X","zh-CN":"甲","en":"Y"},"id":"x"})");
    ASSERT_TRUE(pack.ok()) << pack.error().text();
    EXPECT_EQ(pack->names, (std::map<std::string, std::string> { { "en", "Y" }, { "zh-CN", "甲" } }));
    EXPECT_EQ(pack->accent, (std::array<std::uint8_t, 3> { 1, 2, 3 }));

    // The array form with empty sizes and packs is enough, and master sits in the second position.
    auto manifest = read_record_text<Manifest>(R"([1,64,8,[],[]])");
    ASSERT_TRUE(manifest.ok()) << manifest.error().text();
    EXPECT_EQ(manifest->master, 64u);
}

TEST(CursorRecords, ManifestPartsFailWithTheReadersTexts)
{
    expect_text_messages<RoleDef>({
        { "hot spot too short", role_up_to_hotspot + "[10]}",
            "invalid length 1, expected an array of length 2 at line 1 column 82" },
        { "hot spot too long", role_up_to_hotspot + "[1,2,3]}", "trailing characters at line 1 column 84" },
        { "unknown key", R"({"size":1})",
            "unknown field `size`, expected one of `role`, `file`, `first`, `count`, `jiffies`, `hotspot` at line 1 "
            "column 7" },
        { "array form too short", R"(["Arrow","a.ani",0,1,0])",
            "invalid length 5, expected struct RoleDef with 6 elements at line 1 column 23" },
        { "not a record", "7", "invalid type: integer `7`, expected struct RoleDef at line 1 column 1" },
    });
    expect_text_messages<PackDef>({
        { "accent beyond a byte", R"({"id":"x","names":{},"accent":[1,2,256]})",
            "invalid value: integer `256`, expected u8 at line 1 column 38" },
        { "accent too short", R"({"id":"x","names":{},"accent":[1,2]})",
            "invalid length 2, expected an array of length 3 at line 1 column 35" },
        { "unknown key", R"({"id":"x","url":"y"})",
            "unknown field `url`, expected one of `id`, `names`, `accent`, `atlas`, `roles` at line 1 column 15" },
        { "array form too short", R"(["x",{},[1,2,3],"a"])",
            "invalid length 4, expected struct PackDef with 5 elements at line 1 column 20" },
    });
    expect_text_messages<Manifest>({
        { "version beyond a byte", R"({"version":256})",
            "invalid value: integer `256`, expected u8 at line 1 column 14" },
        { "missing packs", R"({"version":1,"master":64,"columns":8,"sizes":[]})",
            "missing field `packs` at line 1 column 48" },
        { "array form too short", R"([1,64,8,[]])",
            "invalid length 4, expected struct Manifest with 5 elements at line 1 column 11" },
        { "not a record", "true", "invalid type: boolean `true`, expected struct Manifest at line 1 column 4" },
    });
}

TEST(CursorRecords, SavedStateReadsItsValuesAndWritesNamesInByteOrder)
{
    // backup lists Wait twice, and the later ExpandSz value replaces the Absent one. The written
    // entries are given in their array form.
    auto state
        = read_record_text<SavedState>(R"({"version":1,"pack":"jett","dir":"D:\\p","scheme":"Kavrion jett",)"
                                       R"("backup":{"Wait":{"type":"Absent"},"Arrow":{"type":"Sz","data":"a.cur"},)"
                                       R"("Wait":{"type":"ExpandSz","data":"%w%"}},)"
                                       R"("written":{"CursorBaseSize":["Dword",32],"Odd":["Other",[3,"AAEC/w=="]]}})");
    ASSERT_TRUE(state.ok()) << state.error().text();
    EXPECT_EQ(state->backup.at("Wait"), (Value { Value::ExpandSz { "%w%" } }));
    // Maps are written in byte order of their names, so Arrow comes before Wait. Each Value is
    // written in object form with type and data, and an Other value holds its kind and its bytes
    // as base64 text.
    EXPECT_EQ(write_record_compact(*state),
        R"({"version":1,"pack":"jett","dir":"D:\\p","scheme":"Kavrion jett",)"
        R"("backup":{"Arrow":{"type":"Sz","data":"a.cur"},"Wait":{"type":"ExpandSz","data":"%w%"}},)"
        R"("written":{"CursorBaseSize":{"type":"Dword","data":32},"Odd":{"type":"Other","data":{"kind":3,"bytes":"AAEC/w=="}}}})");

    expect_text_messages<SavedState>({
        { "array form too short", R"([1,"p","d","s",{}])",
            "invalid length 5, expected struct SavedState with 6 elements at line 1 column 18" },
        { "value of the wrong kind", R"({"backup":{"Arrow":"x"}})",
            "invalid type: string \"x\", expected adjacently tagged enum Value at line 1 column 22" },
        { "unknown key", R"({"version":1,"pointers":{}})",
            "unknown field `pointers`, expected one of `version`, `pack`, `dir`, `scheme`, `backup`, `written` at line "
            "1 column 23" },
    });
}

TEST(CursorRecords, StatusAlwaysWritesAllFiveKeys)
{
    // A default status still writes all five keys, with null for the missing pack and pointer
    // size.
    EXPECT_EQ(cursor_status_to_json(CursorSkinStatus {}),
        R"({"pack":null,"active":false,"changedOutside":false,"pointerSize":null,"windowsStyle":false})");
    EXPECT_EQ(cursor_status_to_json(CursorSkinStatus { "jett", false, true, 32, true }),
        R"({"pack":"jett","active":false,"changedOutside":true,"pointerSize":32,"windowsStyle":true})");
}
