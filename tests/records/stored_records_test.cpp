/*
 * Tests the readers and writers of two stored records, a session and a power journal, against
 * exact texts. Each record accepts an object with its own keys in any order, or an array of its
 * fields in declaration order. Both refuse unknown, repeated or wrongly typed keys and write
 * compact JSON in declaration order. A session text may also be null.
 */
#include "record_cases.h"
#include "records/stored_records.h"

using namespace kavrion::records;
using namespace kavrion::records::testing;

namespace {

struct StoredCase {
    char const* name;
    char const* text;
    char const* message;
};

// Takes any function from text to a result, so one table check serves session_from_text and
// power_journal_from_text, whose result types differ.
template<typename Reader>
void expect_messages(Reader reader, std::initializer_list<StoredCase> cases)
{
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = reader(c.text);
        EXPECT_EQ(read.ok() ? "(read)" : read.error().text(), c.message);
    }
}

}

TEST(Session, ReadsNullAsNoSessionAndBothForms)
{
    // Whitespace around null is allowed, and null reads as a successful result that holds no
    // session, not as a failure.
    auto none = session_from_text(" null\n");
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none->has_value());

    struct Case {
        char const* text;
        std::int64_t expires_at;
    };
    // The expiry covers the whole i64 range, including 0 and negative values, and key order does
    // not matter.
    Case const cases[] = {
        { R"({"token":"ab12","expires_at":1700000000})", 1700000000 },
        { R"({"expires_at":1700000000,"token":"ab12"})", 1700000000 },
        { R"(["ab12",1700000000])", 1700000000 },
        { R"({"token":"ab12","expires_at":0})", 0 },
        { R"({"token":"ab12","expires_at":-86400})", -86400 },
        { R"({"token":"ab12","expires_at":9223372036854775807})", INT64_MAX },
        { R"({"token":"ab12","expires_at":-9223372036854775808})", INT64_MIN },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        auto read = session_from_text(c.text);
        ASSERT_TRUE(read.ok()) << read.error().text();
        ASSERT_TRUE(read->has_value());
        EXPECT_EQ((*read)->token, "ab12");
        EXPECT_EQ((*read)->expires_at, c.expires_at);
    }
}

TEST(Session, RefusesWhatIsNotExactlyASession)
{
    // Columns mark where reading stopped: for {"token":"a"} the missing expiry is noticed at the
    // closing brace, column 13. One past the i64 maximum is reported as an integer, but one below
    // the minimum as a floating point number, so both texts are pinned. A short array gives a
    // length error, while a long one gives trailing characters.
    expect_messages(session_from_text,
        {
            { "empty object", "{}", "missing field `token` at line 1 column 2" },
            { "no expiry", R"({"token":"a"})", "missing field `expires_at` at line 1 column 13" },
            { "extra key", R"({"token":"a","expires_at":1,"user":"x"})",
                "unknown field `user`, expected `token` or `expires_at` at line 1 column 34" },
            { "camel case expiry", R"({"token":"a","expiresAt":1})",
                "unknown field `expiresAt`, expected `token` or `expires_at` at line 1 column 24" },
            { "repeated key", R"({"token":"a","token":"b"})", "duplicate field `token` at line 1 column 20" },
            { "expiry beyond i64", R"({"token":"a","expires_at":9223372036854775808})",
                "invalid value: integer `9223372036854775808`, expected i64 at line 1 column 45" },
            { "expiry below i64", R"({"token":"a","expires_at":-9223372036854775809})",
                "invalid type: floating point `-9.223372036854776e18`, expected i64 at line 1 column 46" },
            { "expiry with a fraction", R"({"token":"a","expires_at":1.5})",
                "invalid type: floating point `1.5`, expected i64 at line 1 column 29" },
            { "expiry as text", R"({"token":"a","expires_at":"1"})",
                "invalid type: string \"1\", expected i64 at line 1 column 29" },
            { "token not text", R"({"token":1,"expires_at":1})",
                "invalid type: integer `1`, expected a string at line 1 column 10" },
            { "array form too short", R"(["a"])",
                "invalid length 1, expected struct Session with 2 elements at line 1 column 5" },
            { "array form too long", R"(["a",1,2])", "trailing characters at line 1 column 8" },
            { "not a record", R"("a")", "invalid type: string \"a\", expected struct Session at line 1 column 3" },
            { "something after null", "null x", "trailing characters at line 1 column 6" },
        });
}

TEST(Session, WritesTokenThenExpiryCompactly)
{
    // Token is written before expiry, with no spaces, and negative expiries are written as plain
    // integers.
    EXPECT_EQ(session_to_json(Session { "ab12", 1700000000 }), R"({"token":"ab12","expires_at":1700000000})");
    EXPECT_EQ(session_to_json(Session { "ab12", -5 }), R"({"token":"ab12","expires_at":-5})");
}

TEST(PowerJournal, ReadsAndWritesTheSameCompactText)
{
    // The name is written as raw UTF-8 rather than escaped, and the creation time is the u64
    // maximum. Writing the read record must reproduce this text byte for byte, keys in declaration
    // order.
    char const* const text = R"({"version":1,"previousSchemeId":"381b4222-f694-41f0-9685-ff5bb260df2e",)"
                             R"("previousSchemeName":"平衡","targetSchemeId":"8c5e7fda-e8bf-4a96-9a85-a6e23a8c635c",)"
                             R"("createdAtMs":18446744073709551615})";
    auto read = power_journal_from_text(text);
    ASSERT_TRUE(read.ok()) << read.error().text();
    EXPECT_EQ(read->previous_scheme_name, "平衡");
    EXPECT_EQ(read->created_at_ms, UINT64_MAX);
    EXPECT_EQ(power_journal_to_json(*read), text);
    // The array form takes the five fields in declaration order: version, previous id, previous
    // name, target id and creation time.
    EXPECT_EQ(*power_journal_from_text(R"([1,"381b","平衡","8c5e",18446744073709551615])"),
        (PowerJournal { 1, "381b", "平衡", "8c5e", UINT64_MAX }));
}

TEST(PowerJournal, RefusesWhatIsNotExactlyAJournal)
{
    // Reading stops at the first bad field, so {"version":256} fails on the version at column 14
    // before any missing key counts. Missing keys are reported only at the closing brace, as with
    // the name at column 73.
    expect_messages(power_journal_from_text,
        {
            { "version beyond a byte", R"({"version":256})",
                "invalid value: integer `256`, expected u8 at line 1 column 14" },
            { "negative version", R"({"version":-1})", "invalid value: integer `-1`, expected u8 at line 1 column 13" },
            { "version with a fraction", R"({"version":1.0})",
                "invalid type: floating point `1.0`, expected u8 at line 1 column 14" },
            { "negative creation time", R"({"createdAtMs":-1})",
                "invalid value: integer `-1`, expected u64 at line 1 column 17" },
            { "creation time as text", R"({"createdAtMs":"1"})",
                "invalid type: string \"1\", expected u64 at line 1 column 18" },
            { "missing name", R"({"version":1,"previousSchemeId":"a","targetSchemeId":"b","createdAtMs":0})",
                "missing field `previousSchemeName` at line 1 column 73" },
            { "extra key", R"({"version":1,"note":""})",
                "unknown field `note`, expected one of `version`, `previousSchemeId`, `previousSchemeName`, "
                "`targetSchemeId`, "
                "`createdAtMs` at line 1 column 19" },
            { "repeated key", R"({"version":1,"version":1})", "duplicate field `version` at line 1 column 22" },
            { "array form too short", R"([1,"a","b","c"])",
                "invalid length 4, expected struct PowerJournal with 5 elements at line 1 column 15" },
            { "not a record", "null", "invalid type: null, expected struct PowerJournal at line 1 column 4" },
        });
}
