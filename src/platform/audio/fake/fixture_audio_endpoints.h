#pragma once

// For tests: playback endpoints described in JSON, under a machine fixture's "sinks" key.
//
//   "sinks": [ { "formFactor": 3, "endpointName": "…", "interfaceName": "…", "manufacturer": "…",
//                "container": "{00112233-4455-6677-8899-AABBCCDDEEFF}", "delayMs": 0 }
//              | { "unreadable": true }, … ]
//
// "sinks": null means no sound service; { "listingFails": true } a service that cannot list; no
// "sinks" key, no endpoints. A missing property is one that cannot be read. Reading an endpoint
// spends its delay on the caller's clock.

#include "platform/audio/audio_endpoints.h"
#include "platform/devices/fake/fixture_devices.h"

#include <nlohmann/json.hpp>

namespace kavrion::audio {

class FixtureAudioEndpoints final : public AudioEndpoints {
public:
    // The whole machine fixture; throws when its "sinks" do not follow the form above.
    FixtureAudioEndpoints(nlohmann::json const& machine, devices::SpendTime spend = {});

    EndpointListing list(std::chrono::milliseconds time_left) override;
    std::optional<EndpointProperties> endpoint(std::size_t index) override;

    // The time the last listing was given.
    std::optional<std::chrono::milliseconds> time_given() const { return m_time_given; }

private:
    nlohmann::json m_sinks;
    devices::SpendTime m_spend;
    std::optional<std::chrono::milliseconds> m_time_given;
};

}
