#pragma once

// The first stage of a peripheral scan: the HID interfaces, then the keyboard and mouse classes,
// turned into candidates and hints. Also the Plug and Play name of a device, which the headphone
// stage asks for its media adapters.

#include "equipment_detection/peripheral_candidate.h"
#include "equipment_detection/scan_budget.h"
#include "platform/devices/devices.h"

#include <optional>

namespace kavrion::equipment_detection {

// An all-zero container id counts as none.
std::optional<devices::ContainerId> usable_container(std::optional<devices::ContainerId> const& container);
// The node's container id, when usable.
std::optional<devices::ContainerId> device_container_id(devices::Devices& devices, devices::DeviceNode node);

// The best-scoring name among the node and up to three ancestors of the same container, as a "pnp"
// candidate; nothing when no name survives.
std::optional<PeripheralCandidate> pnp_name_candidate(
    devices::Devices& devices, devices::DeviceNode node, PeripheralKind kind);

// Up to 64 devices of the class.
void scan_device_class(devices::Devices& devices, devices::DeviceClass device_class, PeripheralKind kind,
    ScanBudget const& budget, ScanFindings& findings);

// The HID walk, then the keyboard class, then the mouse class.
void enumerate_peripheral_devices(devices::Devices& devices, ScanBudget const& budget, ScanFindings& findings);

}
