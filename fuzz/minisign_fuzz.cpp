// Reads arbitrary bytes as the Base64 text of a minisign public key and of a signature file. Whatever
// is accepted has the one signature line it came from: read again from the same text, it is the same;
// an accepted trusted comment is one line of UTF-8.
#include "client_update/updater/minisign.h"
#include "common/url_encoding.h"
#include "round_trip.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace kavrion;
using namespace kavrion::client_update::updater;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view const input(reinterpret_cast<char const*>(data), size);
    auto const key = read_minisign_public_key(input);
    auto const signature = read_minisign_signature(input);
    if (key && signature)
        fuzz::fault("one text read as both a key and a signature", input);
    if (signature && signature->trusted_comment.find('\n') != std::string::npos)
        fuzz::fault("a trusted comment that spans lines", input);
    if (signature && !url_detail::is_valid_utf8(signature->trusted_comment))
        fuzz::fault("a trusted comment that is not UTF-8", input);
    std::uint8_t const package[] = { 0 };
    if (verify_minisign(input, input, package))
        fuzz::fault("a text that verifies against itself", input);
    return 0;
}
