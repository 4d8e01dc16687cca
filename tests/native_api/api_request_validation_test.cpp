/*
 * Drives validate_api_request with requests shaped the way a page sends them and checks, for each
 * case, either that the request passes or which refusal text comes back. Each request starts as a
 * compact JSON record holding only method and path. Any further members are spliced in before the
 * closing brace, and the text is read back through the record reader, so the validator sees
 * exactly what parsing produced. The tables fix boundaries and show which check speaks first: for
 * example, path text is judged before the method, and unknown body members before member values.
 * The last test inspects what a passing request is turned into.
 */
#include "native_api/api_request_validation.h"
#include "native_transport/official_hosts.h"
#include "records/record_io.h"

#include <gtest/gtest.h>

namespace kavrion::native_api {
namespace {

    using native_transport::HttpMethod;

    // Refusal texts expected back from the validator, one per kind of failure. The check compares
    // error text exactly, so a changed message must be changed here too.
    constexpr char const* path_refused = "客户端不允许访问这个接口";
    constexpr char const* method_refused = "客户端不允许执行这个操作";
    constexpr char const* remember_refused = "自动登录选项只能用于登录";
    constexpr char const* query_refused = "接口查询参数无效";
    constexpr char const* body_on_get = "查询请求不能携带提交内容";
    constexpr char const* not_an_object = "请提交 JSON 对象";
    constexpr char const* unknown_member = "提交内容包含不支持的字段";
    constexpr char const* training_refused = "训练记录参数无效";
    constexpr char const* favorite_refused = "收藏参数无效";

    // The request as a page sends it, read by the record reader (so a null body is no body).
    Result<ValidatedRequest> validate(std::string const& method, std::string const& path, std::string const& rest = "")
    {
        // Only method and path go through the writer. Body, rememberSession and the like arrive as
        // raw text in rest, so a case can send values such as null or an array exactly as written.
        records::JsonValue request { { "method", method }, { "path", path } };
        auto text = records::write_record_compact(request);
        // The compact writer ends the object with '}', so the last byte is dropped and ',' + rest
        // + '}' is appended. For example, rest "body":{} turns {...,"path":"/api/account"} into
        // {...,"path":"/api/account","body":{}}.
        if (!rest.empty())
            text = text.substr(0, text.size() - 1) + "," + rest + "}";
        auto const read = records::read_record_text<records::ApiRequest>(text);
        // EXPECT rather than ASSERT, because gtest's fatal assertions only work in functions
        // returning void. The streamed text shows what was sent if reading fails.
        EXPECT_TRUE(read) << text;
        return validate_api_request(*read);
    }

    // One table row: a label for the trace, the request parts, and the refusal text expected.
    struct Case {
        char const* name;
        std::string method;
        std::string path;
        std::string rest; // further members of the request object
        char const* refusal; // nullptr when the request passes
    };

    void check(Case const& c)
    {
        SCOPED_TRACE(c.name);
        auto const result = validate(c.method, c.path, c.rest);
        // When a row that should be refused passes instead, the compared text becomes "passed", so
        // the failure names the unexpected success rather than touching an error that does not
        // exist.
        if (c.refusal)
            EXPECT_EQ(result ? std::string("passed") : result.error().text(), c.refusal);
        else
            EXPECT_TRUE(result) << result.error().text();
    }

    // Limits of the path text check. "/api/" (5 bytes) and an 8192-byte path get past it, while 4
    // and 8193 bytes do not. Rows that expect method_refused use DELETE or a malformed method,
    // which shows the path text itself was accepted.
    TEST(ApiRequestValidation, PathTextComesFirst)
    {
        // A C1 control written as UTF-8 is refused as path text, while other non-ASCII such as
        // \xC2\xA0 gets through to the method check. The method must match exactly, with no lower
        // case and no trailing space.
        Case const cases[] = {
            { "4 bytes", "GET", "/api", "", path_refused },
            // DELETE stops at the method check, after the path's own checks passed.
            { "5 bytes", "DELETE", "/api/", "", method_refused },
            { "8192 bytes", "DELETE", "/api/" + std::string(8187, 'a'), "", method_refused },
            { "8193 bytes", "DELETE", "/api/" + std::string(8188, 'a'), "", path_refused },
            { "not under /api/", "GET", "/apix/account", "", path_refused },
            { "DELETE with #", "DELETE", "/api/account#x", "", path_refused },
            { "backslash", "GET", "/api\\account", "", path_refused },
            { "line feed", "GET", "/api/account\n", "", path_refused },
            { "delete character", "GET", "/api/account\x7F", "", path_refused },
            { "C1 control", "GET", "/api/account\xC2\x85", "", path_refused },
            { "other non-ASCII", "DELETE", "/api/x\xC2\xA0", "", method_refused },
            { "lower-case method", "get", "/api/account", "", method_refused },
            { "method with space", "GET ", "/api/account", "", method_refused },
        };
        for (auto const& c : cases)
            check(c);
    }

    // rememberSession passes only on POST /api/auth/login. Elsewhere false is refused just like
    // true, while null counts as absent and passes. A bare '?' on the sign-in path still matches
    // the route.
    TEST(ApiRequestValidation, RememberSessionOnlyForTheSignIn)
    {
        Case const cases[] = {
            { "true on sign-in", "POST", "/api/auth/login", R"("body":{},"rememberSession":true)", nullptr },
            { "false on sign-in", "POST", "/api/auth/login", R"("body":{},"rememberSession":false)", nullptr },
            { "false on sign-out", "POST", "/api/auth/logout", R"("rememberSession":false)", remember_refused },
            { "null on sign-out", "POST", "/api/auth/logout", R"("rememberSession":null)", nullptr },
            { "GET of the sign-in route", "GET", "/api/auth/login", R"("rememberSession":true)", remember_refused },
            { "sign-in with a query", "POST", "/api/auth/login?", R"("body":{},"rememberSession":true)", nullptr },
        };
        for (auto const& c : cases)
            check(c);
    }

    // Routes compare byte for byte, with no case folding and no slash normalising. A lineup id is
    // made of decimal digits, at most 100 of them with leading zeros allowed, and its value must
    // lie in 1..18446744073709551615. One more than that, or 0, is refused. Strategy keys accept
    // letters, digits, '_' and '-' but not '.', and the query after the key is not part of the
    // key.
    TEST(ApiRequestValidation, RoutesMatchByteForByte)
    {
        Case const cases[] = {
            { "account", "GET", "/api/account", "", nullptr },
            { "trailing slash", "GET", "/api/account/", "", path_refused },
            { "doubled slash", "GET", "/api//account", "", path_refused },
            { "other case", "GET", "/api/Account", "", path_refused },
            { "POST-only route", "GET", "/api/auth/verify", "", path_refused },
            { "GET-only route", "POST", "/api/notifications", R"("body":{})", path_refused },
            { "lineup 007", "GET", "/api/lineups/007", "", nullptr },
            { "largest lineup id", "GET", "/api/lineups/18446744073709551615", "", nullptr },
            { "lineup 0", "GET", "/api/lineups/0", "", path_refused },
            { "lineup id beyond 64 bits", "GET", "/api/lineups/18446744073709551616", "", path_refused },
            { "101 digits", "GET", "/api/lineups/" + std::string(100, '0') + "1", "", path_refused },
            { "100 digits", "GET", "/api/lineups/" + std::string(99, '0') + "1", "", nullptr },
            { "dot-dot segment", "GET", "/api/lineups/../account", "", path_refused },
            { "empty segment", "GET", "/api/lineups/", "", path_refused },
            { "strategy key with token", "GET", "/api/tactics/strategies/ab_C-9?token=x", "", nullptr },
            { "strategy key with a dot", "GET", "/api/tactics/strategies/a.b", "", path_refused },
            { "catalogue beats the lineup pattern", "GET", "/api/lineups/catalog", "", nullptr },
        };
        for (auto const& c : cases)
            check(c);
    }

    // Each route lists the query keys it accepts. A key may appear only once, and names are
    // compared after percent-decoding, so %6Dode collides with a later mode, though alone it
    // passes. Keys match in exact case. A value may hold up to 1024 bytes and no line feed. Empty
    // pieces between '&' are skipped. A route with no keys refuses even a bare name, yet a lone
    // '?' passes.
    TEST(ApiRequestValidation, QueryKeysAreListedOnceWithShortValues)
    {
        Case const cases[] = {
            { "both keys", "GET", "/api/aim-training?mode=a&period=b", "", nullptr },
            { "key twice", "GET", "/api/aim-training?mode=a&mode=b", "", query_refused },
            { "escaped name counts", "GET", "/api/aim-training?%6Dode=a&mode=b", "", query_refused },
            { "escaped name alone", "GET", "/api/aim-training?%6Dode=a", "", nullptr },
            { "unlisted key", "GET", "/api/aim-training?x=1", "", query_refused },
            { "key in other case", "GET", "/api/aim-training?Mode=1", "", query_refused },
            { "line feed in a value", "GET", "/api/aim-training?mode=%0A", "", query_refused },
            { "1024-byte value", "GET", "/api/aim-training?mode=" + std::string(1024, 'v'), "", nullptr },
            { "1025-byte value", "GET", "/api/aim-training?mode=" + std::string(1025, 'v'), "", query_refused },
            { "empty pieces", "GET", "/api/aim-training?&&mode=a&", "", nullptr },
            { "route without keys", "GET", "/api/account?x", "", query_refused },
            { "bare query on POST", "POST", "/api/auth/login?", R"("body":{})", nullptr },
            { "pair on POST", "POST", "/api/auth/login?a=1", R"("body":{})", query_refused },
        };
        for (auto const& c : cases)
            check(c);
    }

    // A GET may carry no body, though JSON null is read as none. On POST each route names its
    // members, and unknown members are refused before any value is checked. Sign-out takes no body
    // or an empty object, while sign-in needs an object. Training needs lineupId as a plain
    // positive integer token up to 2^64-1 (5.0, 5e0, -5, 0 and "5" are refused) and result in
    // exact case. Favourites need a boolean favorite.
    TEST(ApiRequestValidation, BodiesOnlyOnPostAndOnlyWithListedMembers)
    {
        Case const cases[] = {
            { "GET with an empty object", "GET", "/api/account", R"("body":{})", body_on_get },
            { "GET with null", "GET", "/api/account", R"("body":null)", nullptr },
            { "sign-out without a body", "POST", "/api/auth/logout", "", nullptr },
            { "sign-out with an empty object", "POST", "/api/auth/logout", R"("body":{})", nullptr },
            { "sign-out with a member", "POST", "/api/auth/logout", R"("body":{"a":1})", unknown_member },
            { "sign-out with an array", "POST", "/api/auth/logout", R"("body":[])", not_an_object },
            { "sign-in without a body", "POST", "/api/auth/login", "", not_an_object },
            { "training", "POST", "/api/training", R"("body":{"lineupId":5,"result":"mastered"})", nullptr },
            { "training id 5.0", "POST", "/api/training", R"("body":{"lineupId":5.0,"result":"review"})",
                training_refused },
            { "training id -5", "POST", "/api/training", R"("body":{"lineupId":-5,"result":"review"})",
                training_refused },
            { "training id 0", "POST", "/api/training", R"("body":{"lineupId":0,"result":"review"})",
                training_refused },
            { "training id as text", "POST", "/api/training", R"("body":{"lineupId":"5","result":"review"})",
                training_refused },
            { "training id 5e0", "POST", "/api/training", R"("body":{"lineupId":5e0,"result":"review"})",
                training_refused },
            { "largest training id", "POST", "/api/training",
                R"("body":{"lineupId":18446744073709551615,"result":"review"})", nullptr },
            { "result in capitals", "POST", "/api/training", R"("body":{"lineupId":5,"result":"Review"})",
                training_refused },
            { "training without result", "POST", "/api/training", R"("body":{"lineupId":5})", training_refused },
            { "unknown member before values", "POST", "/api/training",
                R"("body":{"lineupId":0,"result":"x","extra":1})", unknown_member },
            { "favourite", "POST", "/api/favorites", R"("body":{"lineupId":5,"favorite":false})", nullptr },
            { "favourite missing", "POST", "/api/favorites", R"("body":{"lineupId":5})", favorite_refused },
            { "favourite as text", "POST", "/api/favorites", R"("body":{"lineupId":5,"favorite":"true"})",
                favorite_refused },
            { "register with email alone", "POST", "/api/auth/register", R"("body":{"email":"a@b"})", nullptr },
        };
        for (auto const& c : cases)
            check(c);
    }

    // A passing request carries its built URL on the legacy host, with the query re-encoded (the
    // space in "a b" becomes %20), a route path without the query, its method, a body limit (0 for
    // a GET), and whether it is a session route.
    TEST(ApiRequestValidation, BuildsTheRequestOnTheLegacyHost)
    {
        auto const community = validate("GET", "/api/tactics/community?q=a b&map=x");
        ASSERT_TRUE(community);
        EXPECT_EQ(
            community->request_url.href(), testing::with_hosts("https://{legacy}/api/tactics/community?q=a%20b&map=x"));
        EXPECT_EQ(community->route_path, "/api/tactics/community");
        EXPECT_EQ(community->method, HttpMethod::Get);
        EXPECT_EQ(community->body_limit, 0u);
        EXPECT_FALSE(community->session_route);

        struct Post {
            char const* path;
            char const* body;
            std::uint64_t limit;
            bool session_route;
        };
        // Per-route body limits in bytes. The auth routes are session routes; training and
        // favourites are not.
        Post const posts[] = {
            { "/api/training", R"("body":{"lineupId":1,"result":"review"})", 4096, false },
            { "/api/favorites", R"("body":{"lineupId":1,"favorite":true})", 2048, false },
            { "/api/auth/login", R"("body":{})", 8192, true },
            { "/api/auth/logout", R"("body":{})", 1024, true },
            { "/api/auth/register", R"("body":{})", 12288, true },
            { "/api/auth/forgot-password", R"("body":{})", 4096, true },
        };
        for (auto const& post : posts) {
            SCOPED_TRACE(post.path);
            auto const validated = validate("POST", post.path, post.body);
            ASSERT_TRUE(validated);
            EXPECT_EQ(validated->body_limit, post.limit);
            EXPECT_EQ(validated->session_route, post.session_route);
            EXPECT_EQ(validated->method, HttpMethod::Post);
        }
        // Session routes are not only POSTs: the account GET is one as well.
        EXPECT_TRUE(validate("GET", "/api/account")->session_route);
    }

}
}
