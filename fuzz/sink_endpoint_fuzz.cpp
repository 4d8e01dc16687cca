// Reads arbitrary text as a sound server's sink: the first line its description, "@port <type>
// <availability>" its active port, every other line "key=value" a property. The endpoint read from it
// is a headphone, a headset or neither, and a card path it names is read only when it is a plain
// path below the device tree.
#include "platform/audio/sink_endpoint.h"
#include "platform/devices/sysfs_container.h"
#include "round_trip.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    using namespace kavrion;
    std::string const input(reinterpret_cast<char const*>(data), size);
    std::istringstream lines(input);
    audio::SinkDescription sink;
    std::string line;
    if (std::getline(lines, line))
        sink.description = line;
    while (std::getline(lines, line)) {
        if (line.starts_with("@port ")) {
            std::istringstream port(line.substr(6));
            audio::SinkPort active;
            port >> active.type >> active.available;
            sink.active_port = active;
        } else if (auto const equals = line.find('='); equals != std::string::npos) {
            sink.properties.insert_or_assign(line.substr(0, equals), line.substr(equals + 1));
        }
    }
    auto const endpoint = audio::endpoint_of_sink(sink);
    auto const form = endpoint.properties.form_factor;
    if (form && form != audio::headphones_form_factor && form != audio::headset_form_factor)
        fuzz::fault("a form factor the scan does not look for", input);
    if (endpoint.sysfs_path && devices::is_sysfs_device_path(*endpoint.sysfs_path))
        (void)devices::sysfs_container_id(*endpoint.sysfs_path);
    else if (endpoint.sysfs_path && devices::sysfs_container_id(*endpoint.sysfs_path))
        fuzz::fault("a container read for a path that is not plain", input);
    return 0;
}
