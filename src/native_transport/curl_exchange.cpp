/*
 * Connects a libcurl handle's header and body callbacks to a CurlExchange. Its reception decides,
 * line by line and piece by piece, whether to keep taking the reply. Returning a count other than
 * the bytes given makes libcurl abort the transfer, which is how a refused header or an oversized
 * body stops it.
 */
#include "native_transport/curl_exchange.h"

namespace kavrion::native_transport {

namespace {

    std::size_t on_header_line(char* data, std::size_t size, std::size_t count, void* user)
    {
        auto& exchange = *static_cast<CurlExchange*>(user);
        std::size_t const length = size * count;
        bool const more = exchange.reception.take_header_line({ data, length }, declared_length(exchange.handle));
        // Returning 0 instead of length tells libcurl to abort the transfer.
        return more ? length : 0;
    }

    std::size_t on_body_piece(char* data, std::size_t size, std::size_t count, void* user)
    {
        auto& exchange = *static_cast<CurlExchange*>(user);
        std::size_t const length = size * count;
        if (!exchange.reception.take_body_piece({ data, length }))
            return 0;
        // The progress callback hears only of pieces the reception accepted.
        if (exchange.on_body_piece)
            exchange.on_body_piece(length, declared_length(exchange.handle));
        return length;
    }

}

void receive_into(CurlExchange& exchange)
{
    curl_easy_setopt(exchange.handle, CURLOPT_HEADERFUNCTION, on_header_line);
    curl_easy_setopt(exchange.handle, CURLOPT_HEADERDATA, &exchange);
    curl_easy_setopt(exchange.handle, CURLOPT_WRITEFUNCTION, on_body_piece);
    curl_easy_setopt(exchange.handle, CURLOPT_WRITEDATA, &exchange);
}

std::optional<std::uint64_t> declared_length(CURL* handle)
{
    curl_off_t length = -1;
    // A failed query and libcurl's -1 for an unknown length both give none.
    if (curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK || length < 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(length);
}

}
