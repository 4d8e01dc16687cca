/*
 * Holds helpers for HTTP header lines, plus the constructors and destructors of the header and
 * request types. Those destructors wipe the header value and the request body before the strings
 * are freed. Header names are compared without regard to ASCII case.
 */
#include "native_transport/http_message.h"

#include "common/url_encoding.h"

#include <algorithm>

namespace kavrion::native_transport {

HttpHeader::HttpHeader(std::string header_name, std::string header_value)
    : name(std::move(header_name))
    , value(std::move(header_value))
{
}

HttpHeader::~HttpHeader() { wipe(value); }

std::optional<std::string_view> first_header(HttpHeaders const& headers, std::string_view name)
{
    for (auto const& header : headers) {
        if (url_detail::equals_ignoring_ascii_case(header.name, name))
            return header.value;
    }
    return std::nullopt;
}

bool is_header_text(std::string_view value)
{
    // An empty value passes.
    return std::ranges::all_of(value, [](char c) { return c == '\t' || (c >= 0x20 && c <= 0x7E); });
}

std::string_view trim_spaces_and_tabs(std::string_view text)
{
    auto const first = text.find_first_not_of(" \t");
    // Empty or all-blank text gives an empty view.
    if (first == std::string_view::npos)
        return {};
    // A non-blank character exists here, so find_last_not_of finds one at or after first.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

HttpRequest::HttpRequest(HttpMethod request_method, Url request_url)
    : method(request_method)
    , url(std::move(request_url))
{
}

HttpRequest::~HttpRequest() { wipe(body); }

}
