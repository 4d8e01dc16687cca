#pragma once

#include "common/secret_memory.h"
#include "common/url.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion::native_transport {

enum class HttpMethod : std::uint8_t { Get, Post };

// One header line. Values may carry the session cookie, so they are wiped when they go.
struct HttpHeader {
    std::string name;
    std::string value;

    HttpHeader(std::string header_name, std::string header_value);
    HttpHeader(HttpHeader const&) = default;
    HttpHeader(HttpHeader&&) = default;
    HttpHeader& operator=(HttpHeader const&) = default;
    HttpHeader& operator=(HttpHeader&&) = default;
    ~HttpHeader();
};

using HttpHeaders = std::vector<HttpHeader>;

// The value of the first header with this name (names compared without regard to ASCII case).
std::optional<std::string_view> first_header(HttpHeaders const& headers, std::string_view name);

// Only tab and the visible ASCII bytes 0x20 to 0x7E: what a header value must be to be read as
// text, and what a value sent in a request may hold.
bool is_header_text(std::string_view value);

// Without the spaces and tabs around it (HTTP's optional white space).
std::string_view trim_spaces_and_tabs(std::string_view text);

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    Url url;
    HttpHeaders headers;
    std::string body; // sent for POST only; wiped when the request goes
    // Replaces the client's overall timeout for this request.
    std::optional<std::chrono::milliseconds> timeout;
    // The most body bytes the caller will take; a reply that declares or sends more stops there.
    std::uint64_t reply_body_limit = 0;
    // Told of every piece of the reply's body that was taken: its length, and the body's declared
    // length when the reply declared one.
    std::function<void(std::size_t length, std::optional<std::uint64_t> declared)> on_body_piece;

    HttpRequest(HttpMethod request_method, Url request_url);
    HttpRequest(HttpRequest&&) = default;
    HttpRequest& operator=(HttpRequest&&) = default;
    ~HttpRequest();
};

enum class BodyOutcome : std::uint8_t {
    Complete,
    TooLarge, // declared or received beyond the request's reply_body_limit; reading stopped there
    Failed, // the connection failed or timed out while the body was arriving
};

struct ReplyBody {
    WipedBuffer bytes;
    BodyOutcome outcome = BodyOutcome::Complete;
};

// A reply of any status: the client never follows redirects.
struct HttpReply {
    std::uint16_t status = 0;
    Url url; // where the reply came from
    HttpHeaders headers; // in the order received, repeated ones included
    std::optional<std::uint64_t> content_length; // as declared
    ReplyBody body;
};

}
