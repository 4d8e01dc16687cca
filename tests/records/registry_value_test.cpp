/*
 * Tests how a cursor-skin registry value reads and writes as JSON, comparing whole records and
 * exact failure texts. A value is a tagged union: the tag goes under "type" and the content under
 * "data", in either key order, or the value is a two-element array [tag, content]. Text reading
 * and reading from a parsed argument are checked apart, because only text failures carry a line
 * and column.
 */
#include "record_cases.h"
#include "records/registry_value.h"

using namespace kavrion::records;
using namespace kavrion::records::cursor_skins;
using namespace kavrion::records::testing;

namespace {

// Builds the Other case, which carries a numeric kind and raw bytes; the bytes are written as
// standard Base64 text.
Value other(std::uint32_t kind, std::vector<std::uint8_t> bytes)
{
    return { Value::Other { kind, { std::move(bytes) } } };
}

}

TEST(RegistryValue, ReadsBothKeyOrdersBothFormsAndTheVariantObject)
{
    // Only the object form also takes the tag as an object keyed by the variant name with null;
    // the array form refuses that.
    expect_same_record(Value { Value::Sz { "x.cur" } },
        {
            R"({"data":"x.cur","type":"Sz"})",
            R"({"type":"Sz","data":"x.cur"})",
            R"({"type":{"Sz":null},"data":"x.cur"})",
            R"(["Sz","x.cur"])",
        });
    // Absent has no content, so its data may be left out or given as null, but the array form
    // still needs the null as its second element.
    expect_same_record(Value { Value::Absent {} },
        {
            R"({"type":"Absent"})",
            R"({"type":"Absent","data":null})",
            R"({"data":null,"type":"Absent"})",
            R"(["Absent",null])",
        });
    expect_same_record(Value { Value::Dword { 1 } }, { R"(["Dword",1])", R"({"data":1,"type":"Dword"})" });
    expect_same_record(Value { Value::ExpandSz { "%SystemRoot%\\cursors\\aero_arrow.cur" } },
        { R"({"type":"ExpandSz","data":"%SystemRoot%\\cursors\\aero_arrow.cur"})" });
    // Bytes 0, 1, 2 and 255 are four bytes, so their Base64 text is eight characters ending in two
    // padding characters. Other's content is itself a record, read from an object in either key
    // order or from a [kind, bytes] array.
    expect_same_record(other(3, { 0, 1, 2, 255 }),
        {
            R"({"type":"Other","data":{"kind":3,"bytes":"AAEC/w=="}})",
            R"({"data":{"bytes":"AAEC/w==","kind":3},"type":"Other"})",
            R"(["Other",[3,"AAEC/w=="]])",
        });
}

TEST(RegistryValue, TextFailuresUseTheUnionsOwnTexts)
{
    // Each column marks where reading stopped: for {"type":"Dword"} the missing data is noticed at
    // the closing brace, column 16. When data comes before type, the content is held until the tag
    // is known, so the negative dword in that order fails at column 25, the end of "Dword", not at
    // the -1.
    expect_text_messages<Value>({
        { "not an object or array", R"("Sz")",
            "invalid type: string \"Sz\", expected adjacently tagged enum Value at line 1 column 4" },
        { "dword without data", R"({"type":"Dword"})", "missing field `data` at line 1 column 16" },
        { "negative dword", R"({"type":"Dword","data":-1})",
            "invalid value: integer `-1`, expected u32 at line 1 column 25" },
        { "absent without its null", R"(["Absent"])",
            "invalid length 1, expected adjacently tagged enum Value at line 1 column 10" },
        { "empty array", "[]", "invalid length 0, expected adjacently tagged enum Value at line 1 column 2" },
        { "array too long", R"(["Dword",1,2])", "trailing characters at line 1 column 12" },
        { "tag as an object in the array form", R"([{"Sz":null},"x"])",
            "invalid type: map, expected variant identifier at line 1 column 1" },
        { "unknown key", R"({"type":"Sz","extra":1})",
            "invalid value: string \"extra\", expected \"type\" or \"data\" at line 1 column 20" },
        { "unknown variant", R"({"type":"Reg","data":1})",
            "unknown variant `Reg`, expected one of `Absent`, `Sz`, `ExpandSz`, `Dword`, `Other` at line 1 column 13" },
        { "no type", R"({"data":1})", "missing field `type` at line 1 column 10" },
        { "empty object", "{}", "missing field `type` at line 1 column 2" },
        { "type twice", R"({"type":"Sz","type":"Sz","data":"x"})", "duplicate field `type` at line 1 column 19" },
        { "data twice", R"({"data":"x","data":"y","type":"Sz"})", "duplicate field `data` at line 1 column 18" },
        { "type again after data", R"({"type":"Sz","data":"x","type":"Sz"})",
            "duplicate field `type` at line 1 column 30" },
        { "absent with content", R"({"type":"Absent","data":1})",
            "invalid type: integer `1`, expected unit at line 1 column 25" },
        { "text of the wrong kind", R"({"type":"Sz","data":5})",
            "invalid type: integer `5`, expected a string at line 1 column 21" },
        { "content before its tag fails where the tag ends", R"({"data":-1,"type":"Dword"})",
            "invalid value: integer `-1`, expected u32 at line 1 column 25" },
        { "repeated key inside content read later", R"({"data":{"kind":1,"kind":2,"bytes":""},"type":"Other"})",
            "duplicate field `kind` at line 1 column 53" },
        { "unknown key of the other record", R"({"type":"Other","data":{"kind":1,"bytes":"","size":2}})",
            "unknown field `size`, expected `kind` or `bytes` at line 1 column 50" },
        { "other record too short", R"({"type":"Other","data":[3]})",
            "invalid length 1, expected struct variant Value::Other with 2 elements at line 1 column 26" },
        { "other record not a record", R"({"type":"Other","data":3})",
            "invalid type: integer `3`, expected struct variant Value::Other at line 1 column 24" },
        { "bytes without padding", R"({"type":"Other","data":{"kind":3,"bytes":"AAE"}})",
            "invalid value: string \"AAE\", expected standard Base64 text at line 1 column 46" },
        { "repeated bytes", R"({"type":"Other","data":{"bytes":"","bytes":""}})",
            "duplicate field `bytes` at line 1 column 42" },
    });
}

TEST(RegistryValue, ArgumentFailuresCarryNoPosition)
{
    // Reading from a parsed value sees the whole array at once, so an overlong array reports its
    // length 3 instead of trailing characters. Content given before its tag is still checked
    // against that tag, and it succeeds or fails as it does in text.
    expect_argument_messages<Value>({
        { "array too long", R"(["Dword",1,2])", "invalid length 3, expected fewer elements in array" },
        { "unknown key", R"({"type":"Sz","extra":1})",
            "invalid value: string \"extra\", expected \"type\" or \"data\"" },
        { "content before its tag", R"({"data":{"kind":1,"bytes":"","z":0},"type":"Other"})",
            "unknown field `z`, expected `kind` or `bytes`" },
        { "content before its tag, read", R"({"data":"a","type":"Sz"})", "(read)" },
        { "absent without its null", R"(["Absent"])", "invalid length 1, expected adjacently tagged enum Value" },
    });
}

TEST(RegistryValue, WritesTheTagAndOnlyTheContentThatExists)
{
    struct Case {
        char const* name;
        Value value;
        char const* text;
    };
    // Absent writes no data key, and Other with no bytes still writes an empty bytes text.
    // 4294967295 is the largest u32, and bytes 0xfb and 0xff give "+/8=", which shows the standard
    // alphabet's plus and slash and one padding character.
    Case const cases[] = {
        { "absent", Value { Value::Absent {} }, R"({"type":"Absent"})" },
        { "text", Value { Value::Sz { "C:\\a.cur" } }, R"({"type":"Sz","data":"C:\\a.cur"})" },
        { "expandable text", Value { Value::ExpandSz { "%x%" } }, R"({"type":"ExpandSz","data":"%x%"})" },
        { "dword", Value { Value::Dword { 4294967295 } }, R"({"type":"Dword","data":4294967295})" },
        { "other", other(11, { 0xfb, 0xff }), R"({"type":"Other","data":{"kind":11,"bytes":"+/8="}})" },
        { "other without bytes", other(0, {}), R"({"type":"Other","data":{"kind":0,"bytes":""}})" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(write_record_compact(c.value), c.text);
        // Reading each expected text back must give the same value, so writer and reader agree on
        // every case.
        EXPECT_EQ(*read_record_text<Value>(c.text), c.value);
    }
}
