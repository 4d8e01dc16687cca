/*
 * Tests the generic record readers on sample record types. The text reader adds "at line L column
 * C" to each error, and the argument reader reads an already parsed JSON value and adds no
 * position. parse_json_value is covered separately: it classifies numbers, limits nesting depth
 * and handles repeated object members. Two helpers run tables of failing inputs through each
 * reader and compare whole error strings, so reader wording and column arithmetic are both pinned
 * down here.
 */
#include "support/sample_records.h"

#include <gtest/gtest.h>

using namespace kavrion::records;
using namespace kavrion::records::samples;

namespace {

// One failing input, with a label for SCOPED_TRACE and the exact error text expected.
struct FailureCase {
    char const* name;
    char const* text;
    char const* message;
};

template<typename T>
void expect_text_failures(std::initializer_list<FailureCase> cases)
{
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = read_record_text<T>(c.text);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error().text(), c.message);
    }
}

template<typename T>
void expect_argument_failures(std::initializer_list<FailureCase> cases)
{
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto value = parse_json_value(c.text);
        ASSERT_TRUE(value.ok()) << value.error().text();
        auto read = read_record_argument<T>(*value);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error().text(), c.message);
    }
}

// Builds depth openers followed by depth closers; for example, nested('[', ']', 2) gives "[[]]".
std::string nested(char open, char close, int depth)
{
    return std::string(static_cast<std::size_t>(depth), open) + std::string(static_cast<std::size_t>(depth), close);
}

}

TEST(RecordReader, ReadsBothFormsInAnyKeyOrder)
{
    Sample const expected { 7, std::nullopt, 1.5 };
    // A null label and a missing label both read as nullopt. The array form may be surrounded by
    // whitespace, including newlines and tabs.
    for (char const* text : {
             R"({"small":7,"label":null,"ratio":1.5})",
             R"({"ratio":1.5,"label":null,"small":7})",
             R"({"ratio":1.5,"small":7})",
             " [7, null, 1.5]\n\t ",
         }) {
        SCOPED_TRACE(text);
        auto read = read_record_text<Sample>(text);
        ASSERT_TRUE(read.ok()) << read.error().text();
        EXPECT_EQ(*read, expected);
    }
    // An integer literal is accepted in an f64 field and reads as 3.0.
    EXPECT_EQ(read_record_text<Sample>(R"({"small":1,"ratio":3})")->ratio, 3.0);
}

TEST(RecordReader, TextFailuresNameTheFaultAndWhereReadingStopped)
{
    // The column is where reading stopped. For example, `{"small":1}` is 11 characters, so the
    // missing field is reported at column 11, on the closing brace. The text reader refuses
    // repeated keys. In array form an optional element cannot be left out, and a surplus element
    // is reported as trailing characters instead of a length.
    expect_text_failures<Sample>({
        { "repeated key", R"({"small":1,"small":1})", "duplicate field `small` at line 1 column 18" },
        { "unknown key", R"({"small":1,"ratio":1,"extra":0})",
            "unknown field `extra`, expected one of `small`, `label`, `ratio` at line 1 column 28" },
        { "missing key", R"({"small":1})", "missing field `ratio` at line 1 column 11" },
        { "missing key on a later line", "{\n  \"small\": 1\n}", "missing field `ratio` at line 3 column 1" },
        { "array one short", R"([1,"a"])",
            "invalid length 2, expected struct Sample with 3 elements at line 1 column 7" },
        { "optional element left out", R"([1])",
            "invalid length 1, expected struct Sample with 3 elements at line 1 column 3" },
        { "array one long", R"([1,null,2,3])", "trailing characters at line 1 column 11" },
        { "array with a trailing comma", R"([1,null,2,])", "trailing comma at line 1 column 11" },
        { "float in an integer field", R"({"small":1.0,"ratio":1})",
            "invalid type: floating point `1.0`, expected u8 at line 1 column 12" },
        { "integer too large", R"({"small":300,"ratio":1})",
            "invalid value: integer `300`, expected u8 at line 1 column 12" },
        { "negative in an unsigned field", R"({"small":-1})",
            "invalid value: integer `-1`, expected u8 at line 1 column 11" },
        { "string in a float field", R"({"small":1,"ratio":"1"})",
            "invalid type: string \"1\", expected f64 at line 1 column 22" },
        { "not a record", R"("x")", "invalid type: string \"x\", expected struct Sample at line 1 column 3" },
        { "null for a record", "null", "invalid type: null, expected struct Sample at line 1 column 4" },
        { "second value", R"({"small":1,"ratio":1} {})", "trailing characters at line 1 column 23" },
        { "empty text", "", "EOF while parsing a value at line 1 column 0" },
        { "cut short", R"({"small":1,)", "EOF while parsing a value at line 1 column 11" },
        { "raw control character", "{\"label\":\"a\x01\"}",
            "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 12" },
        { "bad escape", R"({"label":"\x"})", "invalid escape at line 1 column 12" },
        { "leading zero", R"({"small":01})", "invalid number at line 1 column 11" },
    });
}

TEST(RecordReader, IntegerWidthsAndNumberClasses)
{
    // Integers beyond 64 bits, minus zero and any exponent are classed as floating point, so they
    // fail as a wrong type rather than as an out-of-range value.
    expect_text_failures<Widths>({
        { "u16", R"({"u16":65536})", "invalid value: integer `65536`, expected u16 at line 1 column 12" },
        { "i32 low", R"({"i32":-2147483649})",
            "invalid value: integer `-2147483649`, expected i32 at line 1 column 18" },
        { "i64 high", R"({"i64":9223372036854775808})",
            "invalid value: integer `9223372036854775808`, expected i64 at line 1 column 26" },
        { "beyond 64 bits is a float", R"({"u64":18446744073709551616})",
            "invalid type: floating point `1.8446744073709552e19`, expected u64 at line 1 column 27" },
        { "minus zero is a float", R"({"i64":-0})",
            "invalid type: floating point `-0.0`, expected i64 at line 1 column 9" },
        { "exponent is a float", R"({"u32":1e2})",
            "invalid type: floating point `100.0`, expected u32 at line 1 column 10" },
    });
    // The array form takes the extreme value of each width, from u8 255 up to INT64_MIN.
    auto read
        = read_record_text<Widths>(R"([255,65535,4294967295,18446744073709551615,-2147483648,-9223372036854775808])");
    ASSERT_TRUE(read.ok()) << read.error().text();
    EXPECT_EQ(read->u64, UINT64_MAX);
    EXPECT_EQ(read->i64, INT64_MIN);
}

TEST(RecordReader, EnumerationsListsArraysAndMaps)
{
    // A variant may be a one-key map with a null value. In a map-typed field a repeated key is not
    // refused: the last value, "3", wins.
    auto read = read_record_text<Shapes>(
        R"({"size":{"l":null},"list":[1,2],"pair":[3,4],"names":{"b":"1","a":"2","b":"3"}})");
    ASSERT_TRUE(read.ok()) << read.error().text();
    EXPECT_EQ(read->size, Size::L);
    EXPECT_EQ(read->list, (std::vector<std::uint32_t> { 1, 2 }));
    EXPECT_EQ(read->names.at("b"), "3");

    // Fixed-length arrays report a short length by name, while an extra element is reported as
    // trailing characters.
    expect_text_failures<Shapes>({
        { "variant in the wrong case", R"({"size":"M"})",
            "unknown variant `M`, expected one of `s`, `m`, `l` at line 1 column 11" },
        { "variant object with a value", R"({"size":{"m":1}})",
            "invalid type: integer `1`, expected unit at line 1 column 14" },
        { "variant of the wrong kind", R"({"size":1})",
            "invalid type: integer `1`, expected string or map at line 1 column 9" },
        { "fixed array short", R"({"size":"s","list":[],"pair":[10]})",
            "invalid length 1, expected an array of length 2 at line 1 column 33" },
        { "fixed array long", R"({"size":"s","list":[],"pair":[1,2,3]})", "trailing characters at line 1 column 35" },
        { "list of the wrong kind", R"({"size":"s","list":{}})",
            "invalid type: map, expected a sequence at line 1 column 19" },
    });
}

TEST(RecordReader, DefaultedRecordsFillMissingKeysAndSkipUnknownOnes)
{
    // An empty object equals the default-constructed Lenient.
    auto empty = read_record_text<Lenient>("{}");
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(*empty, Lenient {});

    // The unknown key zzz is skipped even when it appears twice and holds nested values; keys not
    // given keep their defaults, such as visible staying true.
    auto partial = read_record_text<Lenient>(R"({"zzz":[1,{"a":[]}],"opacity":0.5,"zzz":2})");
    ASSERT_TRUE(partial.ok()) << partial.error().text();
    EXPECT_EQ(partial->opacity, 0.5);
    EXPECT_TRUE(partial->visible);

    // An array shorter than the record fills the remaining fields from defaults, so opacity keeps
    // 0.92.
    auto short_array = read_record_text<Lenient>("[false]");
    ASSERT_TRUE(short_array.ok());
    EXPECT_FALSE(short_array->visible);
    EXPECT_EQ(short_array->opacity, 0.92);

    // Lenience applies only to Lenient's own keys: the nested Sample still refuses unknown keys,
    // skipped values must still parse, and a repeated known key is still refused.
    expect_text_failures<Lenient>({
        { "nested record stays strict", R"({"nested":{"small":1,"ratio":2,"x":1}})",
            "unknown field `x`, expected one of `small`, `label`, `ratio` at line 1 column 34" },
        { "skipped value must be well-formed", R"({"zzz":[1,}, "visible":true})",
            "expected value at line 1 column 11" },
        { "repeated known key", R"({"visible":true,"visible":true})", "duplicate field `visible` at line 1 column 25" },
    });
}

TEST(RecordReader, NestingIsLimitedWhileParsing)
{
    // Nesting of 127 levels parses and 128 fails, with the error at column 128, the opener that
    // crosses the limit.
    EXPECT_TRUE(parse_json_value(nested('[', ']', 127)).ok());
    EXPECT_TRUE(parse_json_value(nested('{', '}', 1)).ok());
    auto too_deep = parse_json_value(nested('[', ']', 128));
    ASSERT_FALSE(too_deep.ok());
    EXPECT_EQ(too_deep.error().text(), "recursion limit exceeded at line 1 column 128");

    // Hostile input far beyond the limit fails the same way, without exhausting the stack.
    std::string const hostile(1 << 20, '[');
    // A million openers fail at the same column 128, so parsing stops at the limit instead of
    // reading on.
    EXPECT_EQ(parse_json_value(hostile).error().text(), "recursion limit exceeded at line 1 column 128");
    std::string const skipped = R"({"zzz":)" + std::string(1 << 20, '{');
    // Deep nesting inside a skipped unknown key is refused as well.
    EXPECT_FALSE(read_record_text<Lenient>(skipped).ok());
}

TEST(RecordReader, StringsDecodeEscapesAndRefuseBrokenText)
{
    auto read = read_record_text<std::string>(R"("\u00e9\ud83d\ude00\n\"\/")");
    ASSERT_TRUE(read.ok()) << read.error().text();
    EXPECT_EQ(*read, "\xC3\xA9\xF0\x9F\x98\x80\n\"/");
    // Lone high or low surrogate escapes are refused, and so are raw bytes that are not
    // well-formed UTF-8.
    EXPECT_FALSE(read_record_text<std::string>(R"("\ud83d")").ok());
    EXPECT_FALSE(read_record_text<std::string>(R"("\ude00")").ok());
    EXPECT_FALSE(read_record_text<std::string>("\"\xC3\x28\"").ok());
    EXPECT_FALSE(read_record_text<std::string>("\"\xED\xA0\x80\"").ok());
}

TEST(ParseJsonValue, ClassifiesNumbersAndKeepsTheLastOfRepeatedMembers)
{
    // Non-negative integers are unsigned, while -0 and values beyond u64 are floats. INT64_MIN
    // stays an integer and one below it becomes a float. The repeated "a" keeps its first place
    // with its last value, 2. 1e-400 underflows to 0.0, but 1e400 is refused.
    auto value = parse_json_value(
        R"({"a":1,"b":-0,"c":18446744073709551616,"d":-9223372036854775808,"e":-9223372036854775809,"a":2,"f":1e-400})");
    ASSERT_TRUE(value.ok()) << value.error().text();
    EXPECT_TRUE((*value)["a"].is_number_unsigned());
    EXPECT_EQ((*value)["a"], 2);
    EXPECT_EQ(value->begin().key(), "a");
    EXPECT_TRUE((*value)["b"].is_number_float());
    EXPECT_TRUE((*value)["c"].is_number_float());
    EXPECT_TRUE((*value)["d"].is_number_integer());
    EXPECT_TRUE((*value)["e"].is_number_float());
    EXPECT_EQ((*value)["f"].get<double>(), 0.0);
    EXPECT_EQ(parse_json_value("1e400").error().text(), "number out of range at line 1 column 1");
}

TEST(ParseJsonValue, WideObjectsKeepFirstPlacesAndLastValues)
{
    // Enough members that places are looked up by hash, with repeats before and after that point.
    std::string text = R"({"k1":"first")";
    for (int i = 0; i < 40; ++i)
        text += ",\"k" + std::to_string(i) + "\":" + std::to_string(i);
    // k1 is given first and then again inside the loop, k39 and k0 are repeated after the loop,
    // and k40 is new. That leaves 41 distinct keys in the order k1, k0, then k2 to k40.
    text += R"(,"k39":"last","k0":{"a":1},"k40":[]})";

    auto value = parse_json_value(text);
    ASSERT_TRUE(value.ok()) << value.error().text();
    ASSERT_EQ(value->size(), 41u);
    std::size_t place = 0;
    for (auto const& [key, member] : value->items()) {
        SCOPED_TRACE(key);
        // Place 0 is k1 and place 1 is k0; every later place n holds kn.
        EXPECT_EQ(key, place == 0 ? "k1" : place == 1 ? "k0" : "k" + std::to_string(place));
        ++place;
    }
    // k1 keeps its first place but takes the loop's value, 1.
    EXPECT_EQ((*value)["k1"], 1);
    EXPECT_EQ((*value)["k0"], JsonValue::parse(R"({"a":1})"));
    EXPECT_EQ((*value)["k39"], "last");
    EXPECT_EQ((*value)["k40"], JsonValue::array());
}

TEST(ArgumentReader, ReadsParsedValuesWithoutPositions)
{
    // A repeated key in an already parsed value is not refused; the last value, 2, is read.
    auto value = parse_json_value(R"({"small":1,"small":2,"ratio":1})");
    auto read = read_record_argument<Sample>(*value);
    ASSERT_TRUE(read.ok()) << read.error().text();
    EXPECT_EQ(read->small, 2);

    expect_argument_failures<Sample>({
        { "array one long", "[1,null,2,3]", "invalid length 4, expected fewer elements in array" },
        { "array one short", "[1,null]", "invalid length 2, expected struct Sample with 3 elements" },
        { "unknown key", R"({"small":1,"ratio":1,"zz":1})",
            "unknown field `zz`, expected one of `small`, `label`, `ratio`" },
        { "float in an integer field", R"({"small":1.0})", "invalid type: floating point `1.0`, expected u8" },
    });
    // A variant written as a map must have exactly one key.
    expect_argument_failures<Shapes>({
        { "fixed array long", R"({"size":"s","list":[],"pair":[1,2,3]})",
            "invalid length 3, expected fewer elements in array" },
        { "variant object with two keys", R"({"size":{"s":null,"m":null}})",
            "invalid value: map, expected map with a single key" },
    });
}

TEST(ArgumentReader, NamesTheCommandAndTheKey)
{
    auto arguments = parse_json_value(R"({"sample":{"small":1},"size":null})").value();
    // Errors are prefixed with the key and the command name. A missing key, and an argument value
    // that is not an object, both give "missing required key".
    EXPECT_EQ(read_command_argument<Sample>("load", "sample", arguments).error().text(),
        "invalid args `sample` for command `load`: missing field `ratio`");
    EXPECT_EQ(read_command_argument<Sample>("load", "other", arguments).error().text(),
        "invalid args `other` for command `load`: command load missing required key other");
    EXPECT_EQ(read_command_argument<Sample>("load", "sample", JsonValue::array()).error().text(),
        "invalid args `sample` for command `load`: command load missing required key sample");

    // For an optional target, a missing key and a null value both read as an empty optional rather
    // than an error.
    auto absent = read_command_argument<std::optional<Size>>("load", "missing", arguments);
    ASSERT_TRUE(absent.ok());
    EXPECT_FALSE(absent->has_value());
    auto null = read_command_argument<std::optional<Size>>("load", "size", arguments);
    ASSERT_TRUE(null.ok());
    EXPECT_FALSE(null->has_value());
}
