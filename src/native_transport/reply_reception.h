#pragma once

#include "native_transport/http_message.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace kavrion::native_transport {

// What arrives of one reply, line by line and piece by piece, before anything is kept: header
// lines and the body are both bounded.
class ReplyReception {
public:
    static constexpr std::size_t header_line_limit = 16 * 1024;
    static constexpr std::size_t header_bytes_limit = 256 * 1024;

    explicit ReplyReception(std::uint64_t body_limit)
        : m_body_limit(body_limit)
    {
    }

    // One header line as received, line break included; false stops the exchange (a line or
    // all lines too long, or a body declared beyond the limit).
    bool take_header_line(std::string_view line, std::optional<std::uint64_t> declared_length);
    // One piece of the body; false stops the exchange.
    bool take_body_piece(std::string_view piece);

    // The final reply's headers have all arrived (interim 1xx replies do not count).
    bool headers_complete() const { return m_headers_complete; }
    bool headers_refused() const { return m_headers_refused; }
    std::uint16_t status() const { return m_status; }
    HttpHeaders take_headers() { return std::move(m_headers); }
    ReplyBody take_body() { return std::move(m_body); }
    void body_failed();

private:
    bool end_of_headers(std::optional<std::uint64_t> declared_length);

    std::uint64_t m_body_limit;
    HttpHeaders m_headers;
    std::size_t m_header_bytes = 0;
    std::uint16_t m_status = 0;
    bool m_headers_complete = false;
    bool m_headers_refused = false;
    ReplyBody m_body;
};

}
