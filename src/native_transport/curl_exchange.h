#pragma once

#include "native_transport/reply_reception.h"

#include <cstdint>
#include <curl/curl.h>
#include <functional>
#include <optional>

namespace kavrion::native_transport {

// One reply taken in through a libcurl handle's header and body callbacks, bounded by its reception.
struct CurlExchange {
    CURL* handle;
    ReplyReception reception;
    // Called after each piece of the body was taken.
    std::function<void(std::size_t length, std::optional<std::uint64_t> declared)> on_body_piece = {};
};

// Points the handle's header and body callbacks at the exchange, which must outlive the transfer.
void receive_into(CurlExchange& exchange);

// The reply's declared body length, when it declared one.
std::optional<std::uint64_t> declared_length(CURL* handle);

}
