/*
 * Reads the host part of a URL and answers its serialised form, or an error carrying a url_failure
 * reason. parse_host picks one of three routes. Bracketed text is read and written back as an IPv6
 * address. Opaque-syntax text is checked for forbidden bytes and then escaped. Domain-syntax text
 * is percent-decoded, refused as international when it is not plain ASCII or has a Punycode label,
 * lowercased and checked again. When its last label is a number, the whole domain is read as an
 * IPv4 address instead.
 */
#include "common/url_host.h"

#include "common/url.h"
#include "common/url_encoding.h"
#include "common/url_ip_address.h"

namespace kavrion::url_detail {

namespace {

    Error invalid_host() { return Error(url_failure::invalid); }

    // Bytes no host may hold in any form; opaque hosts are checked against this set before they
    // are escaped.
    bool is_forbidden_host_byte(char c)
    {
        switch (c) {
        case '\0':
        case '\t':
        case '\n':
        case '\r':
        case ' ':
        case '#':
        case '/':
        case ':':
        case '<':
        case '>':
        case '?':
        case '@':
        case '[':
        case '\\':
        case ']':
        case '^':
        case '|':
            return true;
        default:
            return false;
        }
    }

    // Runs after percent-decoding, so "a%25b" decodes to "a%b" and fails on the '%'.
    bool is_forbidden_domain_byte(char c)
    {
        auto const byte = static_cast<unsigned char>(c);
        return is_forbidden_host_byte(c) || byte <= 0x1f || c == '%' || byte == 0x7f;
    }

    // An ASCII domain needs IDNA processing only when one of its labels is in Punycode form.
    bool has_punycode_label(std::string_view domain)
    {
        // Tests the text at the start of each label, so "a.XN--b" is caught at its second label.
        for (std::size_t start = 0;;) {
            if (starts_with_ignoring_ascii_case(domain.substr(start), "xn--"))
                return true;
            auto const dot = domain.find('.', start);
            if (dot == std::string_view::npos)
                return false;
            start = dot + 1;
        }
    }

    Result<std::string> parse_opaque_host(std::string_view text)
    {
        for (char c : text) {
            if (is_forbidden_host_byte(c))
                return invalid_host();
        }
        std::string out;
        append_percent_encoded(out, text, EncodeSet::C0Control);
        return out;
    }

    Result<std::string> parse_domain(std::string_view text)
    {
        // Decoding first makes escaped bytes count as the bytes they stand for in every check
        // below.
        auto const decoded = percent_decode(text);
        for (char c : decoded) {
            // Any byte at or above 0x80 is refused as international_host rather than converted.
            if (static_cast<unsigned char>(c) >= 0x80)
                return Error(url_failure::international_host);
        }
        if (has_punycode_label(decoded))
            return Error(url_failure::international_host);
        auto domain = ascii_lowercase(decoded);
        for (char c : domain) {
            if (is_forbidden_domain_byte(c))
                return invalid_host();
        }
        if (!ends_in_a_number(domain))
            return domain;
        auto const address = parse_ipv4(domain);
        // A domain that ends in a number but is no valid IPv4 address fails, such as "a.1" or
        // "1.09".
        if (!address)
            return invalid_host();
        return serialise_ipv4(*address);
    }

}

Result<std::string> parse_host(std::string_view text, HostSyntax syntax)
{
    if (text.starts_with('[')) {
        if (!text.ends_with(']'))
            return invalid_host();
        auto const address = parse_ipv6(text.substr(1, text.size() - 2));
        if (!address)
            return invalid_host();
        return serialise_ipv6(*address);
    }
    // Unlike domains, an opaque host may be empty.
    if (syntax == HostSyntax::Opaque)
        return parse_opaque_host(text);
    if (text.empty())
        return invalid_host();
    return parse_domain(text);
}

}
