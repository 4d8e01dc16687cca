// Parses arbitrary bytes as a URL, alone and against a base, and checks that every URL the parser
// accepts reads back from its serialisation as the same URL. The input is the URL text, then
// optionally a line break and a second text used as the base and as a new host; a line break can
// never be part of an accepted URL, so nothing is lost by splitting there.
#include "common/form_urlencoded.h"
#include "common/url.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace kavrion;

namespace {

void check_reads_back(Url const& url)
{
    auto const href = url.href();
    auto const again = parse_url(href);
    if (!again || !(*again == url) || again->href() != href)
        std::abort();
    static_cast<void>(url.origin());
}

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view const bytes(reinterpret_cast<char const*>(data), size);
    auto const line_break = bytes.find('\n');
    auto const text = bytes.substr(0, line_break);
    static_cast<void>(parse_form_urlencoded(text));
    if (auto const url = parse_url(text))
        check_reads_back(*url);
    if (line_break == std::string_view::npos)
        return 0;

    auto const second = bytes.substr(line_break + 1);
    auto base = parse_url(second);
    if (!base)
        return 0;
    check_reads_back(*base);
    if (auto const joined = parse_url(text, *base))
        check_reads_back(*joined);
    if (set_host(*base, text))
        check_reads_back(*base);
    return 0;
}
