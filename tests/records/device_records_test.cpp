/*
 * Tests the query result record and the peripheral report writers. QueryResult reads from an
 * object in any key order or from a three-item array; dpi and sensitivity are optional, and state
 * may be any text. The peripheral writers emit every key in a fixed order, with null for values
 * that are unknown.
 */
#include "record_cases.h"
#include "records/peripheral_records.h"
#include "records/query_result.h"

using namespace kavrion::records;
using namespace kavrion::records::testing;

TEST(QueryResult, ReadsAnyVerdictWithOptionalNumbers)
{
    // Integer and float forms of a number read the same, so 800 and 800.0 give one record.
    expect_same_record(QueryResult { 800.0, 0.35, "saved" },
        { R"({"dpi":800,"sensitivity":0.35,"state":"saved"})", R"({"state":"saved","sensitivity":0.35,"dpi":800.0})",
            R"([800,0.35,"saved"])" });
    // Omitted numbers and null numbers both read as nullopt, while state must always be present.
    expect_same_record(QueryResult { std::nullopt, std::nullopt, "missing" },
        { R"({"state":"missing"})", R"({"dpi":null,"sensitivity":null,"state":"missing"})" });
    expect_same_record(QueryResult { std::nullopt, std::nullopt, "blocked" }, { R"([null,null,"blocked"])" });
    // No range or list of values is enforced: a large dpi, a negative sensitivity and an unlisted
    // state all read.
    expect_same_record(
        QueryResult { 99999.0, -1.0, "whatever" }, { R"({"dpi":99999,"sensitivity":-1,"state":"whatever"})" });
}

TEST(QueryResult, FailsWithTheReadersTexts)
{
    // The array form is positional, so a lone state string lands in the dpi slot and fails as a
    // number. Repeated or unknown keys fail the read.
    expect_text_messages<QueryResult>({
        { "dpi as text", R"({"dpi":"800","state":"saved"})",
            "invalid type: string \"800\", expected f64 at line 1 column 12" },
        { "no state", R"({"dpi":800})", "missing field `state` at line 1 column 11" },
        { "extra key", R"({"state":"saved","extra":1})",
            "unknown field `extra`, expected one of `dpi`, `sensitivity`, `state` at line 1 column 24" },
        { "repeated key", R"({"state":"saved","state":"x"})", "duplicate field `state` at line 1 column 24" },
        { "verdict alone as an array", R"(["blocked"])",
            "invalid type: string \"blocked\", expected f64 at line 1 column 10" },
        { "array form too short", R"([null,null])",
            "invalid length 2, expected struct QueryResult with 3 elements at line 1 column 11" },
        { "state not text", R"({"state":true})",
            "invalid type: boolean `true`, expected a string at line 1 column 13" },
    });
}

TEST(PeripheralReport, WritesEveryKeyInOrderWithNullForWhatIsUnknown)
{
    EXPECT_EQ(
        peripheral_report_to_json(PeripheralReport {}), R"({"keyboards":[],"mice":[],"headphones":[],"issues":[]})");

    // The bare item leaves its optional strings empty, and they must still be written as null.
    PeripheralItem const bare { "m1", "USB Mouse", std::nullopt, false, "generic", "usb", std::nullopt, std::nullopt };
    PeripheralItem const known { "k1", "Keychron K2", "Keychron", true, "model", "hid", "黑色", "name" };
    char const* const bare_text = R"({"id":"m1","name":"USB Mouse","manufacturer":null,"identified":false,)"
                                  R"("identification":"generic","source":"usb","color":null,"colorSource":null})";
    char const* const known_text = R"({"id":"k1","name":"Keychron K2","manufacturer":"Keychron","identified":true,)"
                                   R"("identification":"model","source":"hid","color":"黑色","colorSource":"name"})";

    // The item keeps insertion order, with id first, and holds all eight keys.
    JsonValue const item = serialize_peripheral_item(bare);
    EXPECT_EQ(item.size(), 8u);
    EXPECT_EQ(item.begin().key(), "id");
    EXPECT_EQ(write_record_compact(item), bare_text);

    // Each list keeps its given order, so one item can appear in both keyboards and mice. Issue
    // texts are written unescaped.
    PeripheralReport const report { { known }, { bare, known }, {}, { "未检测到耳机", "鼠标型号无法确认" } };
    EXPECT_EQ(peripheral_report_to_json(report),
        std::string(R"({"keyboards":[)") + known_text + R"(],"mice":[)" + bare_text + "," + known_text
            + R"(],"headphones":[],"issues":["未检测到耳机","鼠标型号无法确认"]})");
}
