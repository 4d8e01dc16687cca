#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The IP address forms a URL host may take, read and written the way browsers do.
namespace kavrion::url_detail {

using Ipv6Address = std::array<std::uint16_t, 8>;

// True when the last label of a domain (after one trailing ".") is a number, so the whole host
// must be read as an IPv4 address.
bool ends_in_a_number(std::string_view domain);

// Reads one to four dot-separated numbers, each decimal, octal (leading "0") or hexadecimal ("0x").
std::optional<std::uint32_t> parse_ipv4(std::string_view text);
std::string serialise_ipv4(std::uint32_t address);

// Reads the text between the brackets of an IPv6 host.
std::optional<Ipv6Address> parse_ipv6(std::string_view text);
// Lower-case hexadecimal with the first longest run of two or more zero pieces compressed, in brackets.
std::string serialise_ipv6(Ipv6Address const& address);

}
