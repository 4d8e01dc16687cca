#pragma once

// Which keyboards, mice and headphones the machine has, with their product names where the devices
// report them. Never fails: what cannot be read becomes a hint in the report. Blocks for up to a few
// seconds: run it on a blocking worker.

#include "equipment_detection/scan_budget.h"
#include "platform/audio/audio_endpoints.h"
#include "platform/devices/devices.h"
#include "records/peripheral_records.h"

#include <functional>
#include <memory>

namespace kavrion::equipment_detection {

struct PeripheralSources {
    devices::Devices& devices;
    audio::AudioEndpoints& endpoints;
    MonotonicClock clock;
};

records::PeripheralReport peripheral_scan(PeripheralSources sources);

// Makes the layers one scan reads; fresh for each scan, as their device numbers hold for one scan.
struct PeripheralLayers {
    std::function<std::unique_ptr<devices::Devices>()> devices;
    std::function<std::unique_ptr<audio::AudioEndpoints>()> endpoints;
};

// A scan over fresh layers, timed by the steady clock.
records::PeripheralReport peripheral_scan(PeripheralLayers const& layers);

}
