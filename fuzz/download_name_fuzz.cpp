// The file name a page or a server suggests for a download, and each numbered name after it: one
// visible file name of valid UTF-8 within the limit, never a path, and the number goes in without
// losing the name.
#include "common/url_encoding.h"
#include "platform/downloads/download_names.h"
#include "round_trip.h"

#include <cstddef>
#include <cstdint>

using namespace kavrion;
using namespace kavrion::downloads;

namespace {

void check_name(std::string const& name, std::string_view input)
{
    if (name.empty() || name.size() > max_name_bytes + 16)
        fuzz::fault("a download name that is empty or too long", input);
    if (name.front() == '.' || name.front() == ' ' || name.back() == '.' || name.back() == ' ')
        fuzz::fault("a download name that is hidden or has a loose end", name);
    if (name == "." || name == ".." || name.find('/') != std::string::npos || name.find('\0') != std::string::npos)
        fuzz::fault("a download name that is a path", name);
    if (!url_detail::is_valid_utf8(name))
        fuzz::fault("a download name that is not UTF-8", name);
}

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view const input(reinterpret_cast<char const*>(data), size);
    auto const name = download_file_name(input);
    if (name.size() > max_name_bytes)
        fuzz::fault("a download name over the limit", name);
    check_name(name, input);
    auto const numbered = numbered_name(name, 9999);
    check_name(numbered, input);
    if (numbered.size() != name.size() + 7)
        fuzz::fault("a numbered name that lost part of the name", numbered);
    return 0;
}
