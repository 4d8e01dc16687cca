// cpuinfo and os-release texts as the machine registry reads them: a value found is one line and
// never empty.
#include "platform/registry/machine_values.h"
#include "round_trip.h"

#include <cstddef>
#include <cstdint>

namespace {

void check(std::optional<std::string> const& value, std::string_view input)
{
    if (value && (value->empty() || value->find('\n') != std::string::npos))
        kavrion::fuzz::fault("a value that is empty or more than a line", input);
}

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    using namespace kavrion;
    std::string_view const input(reinterpret_cast<char const*>(data), size);
    check(registry::cpuinfo_processor_name(input), input);
    check(registry::os_release_value(input, "PRETTY_NAME"), input);
    check(registry::os_release_value(input, "VERSION_ID"), input);
    return 0;
}
