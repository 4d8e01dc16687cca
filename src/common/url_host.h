#pragma once

#include "common/result.h"

#include <string>
#include <string_view>

namespace kavrion::url_detail {

enum class HostSyntax {
    Domain, // http, https, ws, wss, ftp and file: a domain or an IP address
    Opaque, // every other scheme: escaped as it stands, or an IPv6 address
};

// Reads the host part of a URL (without port) and answers its serialisation, or a url_failure text.
Result<std::string> parse_host(std::string_view text, HostSyntax syntax);

}
