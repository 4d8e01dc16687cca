#pragma once

// A machine for the peripheral scan: fixture devices and endpoints on a clock that moves only when
// a fixture entry spends its delay.

#include "equipment_detection/peripheral_scan.h"
#include "platform/audio/fake/fixture_audio_endpoints.h"
#include "platform/devices/fake/fixture_devices.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kavrion::testing {

class FixtureMachine {
public:
    explicit FixtureMachine(nlohmann::json const& fixture)
        : devices(fixture.contains("devices") ? fixture["devices"] : nlohmann::json::object(), spend())
        , endpoints(fixture, spend())
    {
    }

    equipment_detection::MonotonicClock clock()
    {
        return [this] { return now; };
    }

    equipment_detection::PeripheralSources sources() { return { devices, endpoints, clock() }; }

    equipment_detection::Instant now {};
    devices::FixtureDevices devices;
    audio::FixtureAudioEndpoints endpoints;

private:
    devices::SpendTime spend()
    {
        return [this](std::chrono::milliseconds delay) { now += delay; };
    }
};

inline nlohmann::json machine_fixture(std::string const& name)
{
    std::ifstream file(std::string(KAVRION_PERIPHERAL_FIXTURES) + "/" + name + ".json");
    return nlohmann::json::parse(file);
}

// One line per candidate, for failures that read at a glance.
inline std::vector<std::string> candidate_lines(std::vector<equipment_detection::PeripheralCandidate> const& candidates)
{
    std::vector<std::string> lines;
    for (auto const& candidate : candidates) {
        lines.push_back(std::string(equipment_detection::peripheral_kind_name(candidate.kind)) + " " + candidate.key
            + " " + candidate.source + " \"" + candidate.name + "\" maker=" + candidate.manufacturer.value_or("-")
            + " override=" + candidate.identification_override.value_or("-"));
    }
    return lines;
}

}
