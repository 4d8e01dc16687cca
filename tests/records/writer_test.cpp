/*
 * Tests the record writer's compact and pretty JSON against exact texts, and checks that written
 * numbers, maps and arbitrary values read back unchanged.
 */
#include "support/sample_records.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace kavrion::records;
using namespace kavrion::records::samples;

TEST(RecordWriter, CompactFormKeepsDeclarationOrderAndEscapesOnlyWhatJsonNeeds)
{
    Sample const sample { 7, std::string("标签\n\"\\\x1f\x7f"), 0.92 };
    EXPECT_EQ(write_record_compact(sample), "{\"small\":7,\"label\":\"标签\\n\\\"\\\\\\u001f\x7f\",\"ratio\":0.92}");
    // A whole-valued double still gets a fraction, so 1 comes out as 1.0.
    EXPECT_EQ(write_record_compact(Sample { 0, std::nullopt, 1 }), R"({"small":0,"label":null,"ratio":1.0})");
}

TEST(RecordWriter, PrettyFormNestsWithTwoSpacesAndNoFinalLineBreak)
{
    Lenient const lenient { true, 0.92, Sample { 1, std::nullopt, 2.5 } };
    EXPECT_EQ(write_record_pretty(lenient),
        "{\n"
        "  \"visible\": true,\n"
        "  \"opacity\": 0.92,\n"
        "  \"nested\": {\n"
        "    \"small\": 1,\n"
        "    \"label\": null,\n"
        "    \"ratio\": 2.5\n"
        "  }\n"
        "}");
    Shapes const shapes {};
    EXPECT_EQ(write_record_pretty(shapes),
        "{\n"
        "  \"size\": \"m\",\n"
        "  \"list\": [],\n"
        "  \"pair\": [\n"
        "    0,\n"
        "    0\n"
        "  ],\n"
        "  \"names\": {}\n"
        "}");
}

TEST(RecordWriter, MapsComeOutInByteOrder)
{
    auto read = read_record_text<std::map<std::string, std::string>>(R"({"b":"1","a":"2","B":"3"})");
    ASSERT_TRUE(read.ok());
    // Keys are sorted by byte, so capital B (0x42) comes before a (0x61).
    EXPECT_EQ(write_record_compact(*read), R"({"B":"3","a":"2","b":"1"})");
}

TEST(RecordWriter, FloatsUseTheShortestTextThatReadsBack)
{
    struct Case {
        double value;
        char const* text;
    };
    // Plain decimal holds from 0.00001 up to 1e15, which is written in full with .0. 1e16 and 1e-6
    // switch to an exponent, and 0.1 + 0.2 needs all seventeen digits to read back exactly.
    Case const cases[] = {
        { 0.92, "0.92" },
        { 1.0, "1.0" },
        { 0.0, "0.0" },
        { -0.0, "-0.0" },
        { 1e15, "1000000000000000.0" },
        { 1e16, "1e16" },
        { 1e20, "1e20" },
        { 123456.789, "123456.789" },
        { 0.0001, "0.0001" },
        { 0.00001, "0.00001" },
        { 0.000001, "1e-6" },
        { 1.5e-7, "1.5e-7" },
        { 0.1 + 0.2, "0.30000000000000004" },
        { -2.5e300, "-2.5e300" },
        { 5e-324, "5e-324" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(write_record_compact(c.value), c.text);
        EXPECT_EQ(*read_record_text<double>(c.text), c.value);
    }
    // NaN and infinity have no JSON number, so both are written as null.
    EXPECT_EQ(write_record_compact(std::numeric_limits<double>::quiet_NaN()), "null");
    EXPECT_EQ(write_record_compact(std::numeric_limits<double>::infinity()), "null");
}

TEST(RecordWriter, AnyValueRoundTripsAndBrokenTextIsReplaced)
{
    char const* text = R"({"z":[1,-2,3.5,true,null,"x"],"a":{}})";
    EXPECT_EQ(write_record_compact(parse_json_value(text).value()), text);
    // The invalid byte 0xFF is replaced by U+FFFD, written as its three UTF-8 bytes.
    EXPECT_EQ(write_record_compact(std::string("a\xFF"
                                               "b")),
        "\"a\xEF\xBF\xBD"
        "b\"");
}
