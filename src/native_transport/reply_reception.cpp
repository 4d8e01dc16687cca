/*
 * Gathers one HTTP reply that the transport feeds in line by line and piece by piece, and bounds
 * header lines, total header bytes and body size. Each status line resets the collected headers,
 * so only the final reply's headers remain. Its blank line calls end_of_headers, which checks the
 * declared length. Body pieces then go through take_body_piece. A false return from either feed
 * tells the caller to stop the exchange, and too-large outcomes are recorded in the body that
 * take_body hands back.
 */
#include "native_transport/reply_reception.h"

namespace kavrion::native_transport {

namespace {

    std::string_view without_line_break(std::string_view line)
    {
        // Strips every trailing CR and LF, so CRLF and bare LF endings both work.
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.remove_suffix(1);
        return line;
    }

    // "HTTP/1.1 200 OK", "HTTP/2 404": the three digits after the first space.
    std::uint16_t status_of(std::string_view status_line)
    {
        auto const space = status_line.find(' ');
        // At least three characters must follow the first space: "HTTP/2 20" gives 0, as does any
        // non-digit among the three, so 0 means no readable status.
        if (space == std::string_view::npos || status_line.size() < space + 4)
            return 0;
        std::uint16_t status = 0;
        for (char const c : status_line.substr(space + 1, 3)) {
            if (c < '0' || c > '9')
                return 0;
            // "404" builds up as 4, 40, 404; three digits stay below 1000, well inside uint16_t.
            status = static_cast<std::uint16_t>(status * 10 + (c - '0'));
        }
        return status;
    }

}

bool ReplyReception::take_header_line(std::string_view line, std::optional<std::uint64_t> declared_length)
{
    // Raw bytes, line breaks included, are counted before the check and across every reply,
    // interim 1xx ones too, since this count is never reset.
    m_header_bytes += line.size();
    if (line.size() > header_line_limit || m_header_bytes > header_bytes_limit) {
        // headers_refused reports this stop; the body outcome is left as it was.
        m_headers_refused = true;
        return false;
    }
    line = without_line_break(line);
    if (line.starts_with("HTTP/")) {
        // A new reply begins: after an interim 1xx, its headers are not the final ones.
        m_headers.clear();
        m_headers_complete = false;
        m_status = status_of(line);
        return true;
    }
    if (m_headers_complete)
        return true; // trailers after a chunked body are not headers of the reply
    if (line.empty())
        return end_of_headers(declared_length);
    if ((line.front() == ' ' || line.front() == '\t') && !m_headers.empty()) {
        // An obsolete folded line continues the previous value.
        m_headers.back().value += ' ';
        m_headers.back().value += trim_spaces_and_tabs(line);
        return true;
    }
    // A line without a colon is dropped, though its bytes still count toward the header limit.
    auto const colon = line.find(':');
    if (colon != std::string_view::npos)
        m_headers.emplace_back(std::string(trim_spaces_and_tabs(line.substr(0, colon))),
            std::string(trim_spaces_and_tabs(line.substr(colon + 1))));
    return true;
}

bool ReplyReception::end_of_headers(std::optional<std::uint64_t> declared_length)
{
    // An interim reply's blank line does not complete the headers; the next status line clears
    // them again.
    if (m_status >= 100 && m_status <= 199)
        return true;
    m_headers_complete = true;
    // Stops before any body arrives: with a limit of 1000, a Content-Length of 2000 is refused
    // here.
    if (declared_length && *declared_length > m_body_limit) {
        m_body.outcome = BodyOutcome::TooLarge;
        return false;
    }
    // Reserving only after the limit check bounds this allocation by the body limit.
    if (declared_length)
        m_body.bytes.reserve(static_cast<std::size_t>(*declared_length));
    return true;
}

bool ReplyReception::take_body_piece(std::string_view piece)
{
    // Written as a subtraction so no sum can overflow; because bytes are appended only after this
    // check, they never exceed the limit. With limit 10 and 8 bytes held, a 3-byte piece is
    // refused.
    if (piece.size() > m_body_limit - m_body.bytes.size()) {
        m_body.outcome = BodyOutcome::TooLarge;
        return false;
    }
    m_body.bytes.append(piece);
    return true;
}

void ReplyReception::body_failed()
{
    // Any outcome other than Complete, such as TooLarge, is kept as it is.
    if (m_body.outcome == BodyOutcome::Complete)
        m_body.outcome = BodyOutcome::Failed;
}

}
