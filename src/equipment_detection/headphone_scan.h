#pragma once

// The second stage of a peripheral scan: the headphone and headset playback endpoints, each named
// after its media adapter where one shares its container, else after its card or itself.

#include "equipment_detection/peripheral_candidate.h"
#include "equipment_detection/scan_budget.h"
#include "platform/audio/audio_endpoints.h"
#include "platform/devices/devices.h"

#include <optional>
#include <string>

namespace kavrion::equipment_detection {

// An endpoint's text as read into 256 units: one that does not fit with its terminator is none.
std::optional<std::string> endpoint_text_property(std::optional<std::u16string> const& text);

// The best "pnp" candidate among up to 64 media devices of the container.
std::optional<PeripheralCandidate> media_adapter_for_container(
    devices::Devices& devices, devices::ContainerId const& container, ScanBudget const& budget);

// Appends the candidates of up to 32 endpoints; returns the stage's hint, if any.
std::optional<std::string> audio_endpoint_scan(audio::AudioEndpoints& endpoints, devices::Devices& devices,
    ScanBudget const& budget, std::vector<PeripheralCandidate>& candidates);

// The stage as the scan runs it: skipped, with its hint, once the budget is spent.
void scan_headphones(
    audio::AudioEndpoints& endpoints, devices::Devices& devices, ScanBudget const& budget, ScanFindings& findings);

}
