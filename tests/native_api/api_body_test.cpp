/*
 * Checks the body and route helpers of the native API. `encode_api_body` writes a JSON value
 * compactly, sorts object members by byte order at every depth and refuses values that have no
 * JSON text. `validate_api_body` accepts only routes from the POST table, each with the body kind
 * it takes. `match_route_pattern` accepts a prefix followed by exactly one segment of the
 * requested kind.
 */
#include "native_api/api_body.h"
#include "native_api/api_routes.h"
#include "records/record_io.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kavrion::native_api {
namespace {

    using records::JsonValue;

    // `value()` throws on bad text, so a typo in a case fails the test at once.
    JsonValue parse(std::string_view text) { return records::parse_json_value(text).value(); }

    TEST(EncodeApiBody, CompactWithMembersInNameOrder)
    {
        struct Case {
            char const* name;
            char const* body;
            char const* encoded;
        };
        // Byte order puts 'Z' (0x5A) before 'a' (0x61) and both before 'é', whose UTF-8 form
        // starts with 0xC3. Numbers keep their written form, so 5.0 stays 5.0 and 1e20 stays 1e20.
        Case const cases[] = {
            { "empty object", "{}", "{}" },
            { "sorted members", R"({"password":"p","email":"e","returnTo":"/"})",
                R"({"email":"e","password":"p","returnTo":"/"})" },
            { "nested objects too", R"({"b":[{"z":1,"a":2}],"a":{"y":null,"x":true}})",
                R"({"a":{"x":true,"y":null},"b":[{"a":2,"z":1}]})" },
            { "byte order", R"({"é":1,"Z":2,"a":3})", R"({"Z":2,"a":3,"é":1})" },
            { "numbers keep their kind", R"({"f":5.0,"i":-5,"u":5,"e":1e20})", R"({"e":1e20,"f":5.0,"i":-5,"u":5})" },
            { "text as it is", R"({"n":"中文\n\"q\""})", R"({"n":"中文\n\"q\""})" },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            // `value()` throws if encoding is refused, so every case here must encode.
            EXPECT_EQ(encode_api_body(parse(c.body)).value(), c.encoded);
        }
    }

    TEST(EncodeApiBody, ValuesWithoutJsonTextAreRefused)
    {
        JsonValue not_finite = JsonValue::object();
        // NaN has no JSON text, and the byte 0xFF alone is not UTF-8. Both get the same refusal
        // text.
        not_finite["x"] = JsonValue::array({ 1, std::nan("") });
        EXPECT_EQ(encode_api_body(not_finite).error().text(), "提交内容格式无效");
        JsonValue not_utf8 = JsonValue::object();
        not_utf8["x"] = std::string("\xFF");
        EXPECT_EQ(encode_api_body(not_utf8).error().text(), "提交内容格式无效");
    }

    TEST(ValidateApiBody, OnlyRoutesOfThePostTable)
    {
        auto const empty = parse("{}");
        // /api/account is not in the POST table. Logout takes no body, while verify requires an
        // object and so refuses a null body.
        EXPECT_EQ(validate_api_body("/api/account", &empty).error().text(), "客户端不允许提交这个操作");
        EXPECT_TRUE(validate_api_body("/api/auth/logout", nullptr));
        EXPECT_EQ(validate_api_body("/api/auth/verify", nullptr).error().text(), "请提交 JSON 对象");
    }

    TEST(MatchRoutePattern, OneSegmentOfItsKind)
    {
        struct Case {
            char const* path;
            bool numeric;
            bool key;
        };
        // A numeric segment is decimal and nonzero, and it must fit in 64 bits:
        // 18446744073709551615 passes and one more fails. Leading zeros pass, as in 007, but 0 and
        // 00 don't. A key segment allows letters, digits, '_' and '-', but not '.', '%', a slash
        // or nothing.
        Case const cases[] = {
            { "/api/x/1", true, true },
            { "/api/x/007", true, true },
            { "/api/x/18446744073709551615", true, true },
            { "/api/x/18446744073709551616", false, true },
            { "/api/x/99999999999999999999", false, true },
            { "/api/x/0", false, true },
            { "/api/x/00", false, true },
            { "/api/x/ab_C-9", false, true },
            { "/api/x/", false, false },
            { "/api/x/1/", false, false },
            { "/api/x/1/2", false, false },
            { "/api/x/a.b", false, false },
            { "/api/x/a%20", false, false },
            { "/api/y/1", false, false },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.path);
            EXPECT_EQ(match_route_pattern(c.path, "/api/x/", SegmentKind::Numeric), c.numeric);
            EXPECT_EQ(match_route_pattern(c.path, "/api/x/", SegmentKind::Key), c.key);
        }
        // Keys are limited to 100 characters.
        EXPECT_TRUE(match_route_pattern("/api/x/" + std::string(100, 'k'), "/api/x/", SegmentKind::Key));
        EXPECT_FALSE(match_route_pattern("/api/x/" + std::string(101, 'k'), "/api/x/", SegmentKind::Key));
    }

}
}
