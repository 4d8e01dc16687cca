/*
 * Tests ReplyReception, which takes an HTTP/1.1 reply one header line at a time and then the body
 * in pieces. It keeps only the final reply's headers, and bounds each header line, the total
 * header bytes, and the body. Every take reports false once reception refuses. headers_refused and
 * the body outcome then say why.
 */
#include "native_transport/reply_reception.h"

#include <gtest/gtest.h>

namespace kavrion::native_transport {
namespace {

    std::vector<std::pair<std::string, std::string>> pairs(HttpHeaders const& headers)
    {
        std::vector<std::pair<std::string, std::string>> out;
        for (auto const& header : headers)
            out.emplace_back(header.name, header.value);
        return out;
    }

    // Feeds the lines in order and stops at the first one refused. The same declared length goes
    // with every line.
    bool take_lines(ReplyReception& reception, std::initializer_list<std::string_view> lines,
        std::optional<std::uint64_t> declared = std::nullopt)
    {
        for (auto const line : lines) {
            if (!reception.take_header_line(line, declared))
                return false;
        }
        return true;
    }

    TEST(ReplyReception, KeepsTheFinalRepliesHeadersInOrder)
    {
        ReplyReception reception(100);
        // The 100 Continue block and its header are dropped. Names keep their case, and values
        // lose surrounding spaces, so "b=2 " becomes "b=2". A tab-led continuation line is joined
        // to the previous value with one space. A line without a colon is skipped.
        ASSERT_TRUE(take_lines(reception,
            { "HTTP/1.1 100 Continue\r\n", "X-Interim: 1\r\n", "\r\n", "HTTP/1.1 200 OK\r\n", "Set-Cookie: a=1\r\n",
                "set-cookie:b=2 \r\n", "X-Folded: one\r\n", "\t two\r\n", "no colon\r\n", "\r\n" }));
        EXPECT_TRUE(reception.headers_complete());
        EXPECT_EQ(reception.status(), 200);
        // Trailers after a chunked body are not the reply's headers.
        ASSERT_TRUE(take_lines(reception, { "Set-Cookie: trailer=1\r\n", "\r\n" }));
        using Pairs = std::vector<std::pair<std::string, std::string>>;
        EXPECT_EQ(pairs(reception.take_headers()),
            (Pairs { { "Set-Cookie", "a=1" }, { "set-cookie", "b=2" }, { "X-Folded", "one two" } }));
    }

    TEST(ReplyReception, InterimRepliesAreNotComplete)
    {
        ReplyReception reception(100);
        // An interim 103 reply on its own never completes the headers.
        ASSERT_TRUE(take_lines(reception, { "HTTP/1.1 103 Early Hints\r\n", "Link: </a>\r\n", "\r\n" }));
        EXPECT_FALSE(reception.headers_complete());
    }

    TEST(ReplyReception, HeaderLinesAreBoundedBeforeTheyAreKept)
    {
        ReplyReception long_line(100);
        // One byte of value already pushes the line past header_line_limit once the name and CR LF
        // are added.
        std::string const line = "X-Long: " + std::string(ReplyReception::header_line_limit, 'a') + "\r\n";
        EXPECT_FALSE(take_lines(long_line, { "HTTP/1.1 200 OK\r\n", line }));
        EXPECT_TRUE(long_line.headers_refused());

        ReplyReception many_lines(100);
        std::string const header = "X-Many: " + std::string(1000, 'a') + "\r\n";
        ASSERT_TRUE(many_lines.take_header_line("HTTP/1.1 200 OK\r\n", std::nullopt));
        bool accepted = true;
        // Each line is about 1009 bytes. Looping once past header_bytes_limit divided by that size
        // is enough to push the total over the limit.
        for (std::size_t i = 0; accepted && i <= ReplyReception::header_bytes_limit / header.size(); ++i)
            accepted = many_lines.take_header_line(header, std::nullopt);
        EXPECT_FALSE(accepted);
        EXPECT_TRUE(many_lines.headers_refused());
    }

    TEST(ReplyReception, BodyStopsAtItsLimitDeclaredOrReceived)
    {
        ReplyReception declared(10);
        // A declared 11 bytes against a limit of 10 is refused as soon as the headers end, before
        // any body arrives.
        EXPECT_FALSE(take_lines(declared, { "HTTP/1.1 200 OK\r\n", "\r\n" }, 11));
        EXPECT_EQ(declared.take_body().outcome, BodyOutcome::TooLarge);

        ReplyReception received(10);
        ASSERT_TRUE(take_lines(received, { "HTTP/1.1 200 OK\r\n", "\r\n" }, 10));
        EXPECT_TRUE(received.take_body_piece("12345"));
        EXPECT_TRUE(received.take_body_piece("67890"));
        // The eleventh byte is refused. The body still keeps the first ten bytes but is reported
        // as TooLarge.
        EXPECT_FALSE(received.take_body_piece("x"));
        auto const body = received.take_body();
        EXPECT_EQ(body.outcome, BodyOutcome::TooLarge);
        EXPECT_EQ(body.bytes.view(), "1234567890");
    }

}
}
