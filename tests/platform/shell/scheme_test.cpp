/*
 * Checks answer_scheme_request, which passes a request for the application's scheme to a
 * SchemeHandler. Only requests for the application's own host reach the handler, and a throwing
 * handler becomes a 500 answer.
 */
#include "platform/shell/scheme.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace kavrion::shell;

// Only the bare host localhost, without port or user info, reaches the handler; every other host
// gets 404 without calling it, so exactly two paths are served.
TEST(Scheme, ServesOnlyTheApplicationsHost)
{
    std::vector<std::string> served;
    SchemeHandler const serve = [&](std::string_view path) {
        served.emplace_back(path);
        return SchemeResponse { 200, "text/html", {}, "page" };
    };
    struct Case {
        char const* uri;
        int status;
    };
    Case const cases[] = {
        { "oriel://localhost/index.html", 200 },
        { "oriel://localhost/mini/index.html?window=card", 200 },
        { "oriel://localhost.example/index.html", 404 },
        { "oriel://other/index.html", 404 },
        { "oriel://localhost:8080/index.html", 404 },
        { "oriel://user@localhost/index.html", 404 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.uri);
        // The third argument is the path passed on to the handler.
        EXPECT_EQ(answer_scheme_request(serve, c.uri, "/index.html").status, c.status);
    }
    EXPECT_EQ(served.size(), 2u);
}

// Both a std::exception and a thrown non-exception value turn into status 500 with an empty body.
TEST(Scheme, AHandlerThatThrowsAnswersThatRequestWith500)
{
    SchemeHandler const broken = [](std::string_view path) -> SchemeResponse {
        if (path == "/bad")
            throw std::runtime_error("broken");
        throw 1;
    };
    for (auto path : { "/bad", "/worse" }) {
        SCOPED_TRACE(path);
        auto const answer = answer_scheme_request(broken, std::string("oriel://localhost") + path, path);
        EXPECT_EQ(answer.status, 500);
        EXPECT_TRUE(answer.body.empty());
    }
}
