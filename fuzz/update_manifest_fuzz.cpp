// Reads arbitrary bytes as the update service's manifest. An accepted manifest round-trips as a
// record and carries the version its text parses to.
#include "client_update/updater/update_manifest.h"
#include "round_trip.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace kavrion;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view const input(reinterpret_cast<char const*>(data), size);
    auto const read = client_update::updater::read_update_manifest(input);
    if (!read)
        return 0;
    fuzz::check_round_trip(read->manifest);
    auto const again = config::parse_semantic_version(read->manifest.version);
    if (!again || !(*again == read->version) || again->build != read->version.build)
        fuzz::fault("an accepted manifest whose version is not the one read", input);
    return 0;
}
