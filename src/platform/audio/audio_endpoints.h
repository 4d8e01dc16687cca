#pragma once

// The machine's active playback endpoints as the headphone scan asks about them: one listing, then
// each endpoint's form factor, names and container. Texts come as UTF-16 units, without a terminator.

#include "platform/devices/devices.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kavrion::audio {

// The form factors the scan looks for, numbered as the other platform numbers them.
inline constexpr std::uint32_t headphones_form_factor = 3;
inline constexpr std::uint32_t headset_form_factor = 5;

enum class ListingStatus : std::uint8_t {
    Listed,
    ServiceUnavailable, // no sound service, or it could not be reached in time
    ListingFailed, // the service answered but could not list its playback endpoints
};

struct EndpointListing {
    ListingStatus status = ListingStatus::ServiceUnavailable;
    std::size_t count = 0; // with Listed
};

// Absent values could not be read.
struct EndpointProperties {
    std::optional<std::uint32_t> form_factor;
    std::optional<std::u16string> endpoint_name;
    std::optional<std::u16string> interface_name; // the card or adapter the endpoint belongs to
    std::optional<std::u16string> manufacturer;
    std::optional<devices::ContainerId> container; // shared with the adapter's device nodes
    bool operator==(EndpointProperties const&) const = default;
};

// One listing per object; one thread at a time.
class AudioEndpoints {
public:
    virtual ~AudioEndpoints();

    // Gives up once time_left has passed.
    virtual EndpointListing list(std::chrono::milliseconds time_left) = 0;
    // An endpoint of the listing; nothing when its properties cannot be opened.
    virtual std::optional<EndpointProperties> endpoint(std::size_t index) = 0;
};

}
