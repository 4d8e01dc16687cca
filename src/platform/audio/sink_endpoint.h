#pragma once

// What a sound server's playback sink says about the endpoint behind it.

#include "platform/audio/audio_endpoints.h"

#include <map>
#include <optional>
#include <string>

namespace kavrion::audio {

// The sink's active port as the server describes it.
struct SinkPort {
    std::uint32_t type = 0; // a pa_device_port_type_t
    int available = 0; // a pa_port_available_t: whether its jack has something plugged in, if it can tell
};

struct SinkDescription {
    std::optional<std::string> description;
    std::map<std::string, std::string, std::less<>> properties; // the sink's property list
    std::optional<SinkPort> active_port;
};

// The endpoint's properties but its container, and the sysfs path of its card (the container's
// source), when the sink names one.
struct SinkEndpoint {
    EndpointProperties properties;
    std::optional<std::string> sysfs_path;
    bool operator==(SinkEndpoint const&) const = default;
};

// A headphone or headset by the device's own form factor, else by a plugged-in (or undetectable)
// active port of that type; any other sink has no form factor the scan looks for. Names from the
// description, the card and the vendor: a card of the machine's own is named as a built-in sound
// card, a Bluetooth device by its description. Texts that are not UTF-8 count as absent.
SinkEndpoint endpoint_of_sink(SinkDescription const& sink);

}
