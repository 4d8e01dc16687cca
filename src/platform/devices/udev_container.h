#pragma once

// The physical device a node belongs to, and its container id: every node of one USB or Bluetooth
// device shares it.

#include "platform/devices/devices.h"
#include "platform/devices/udev_handles.h"

namespace kavrion::devices {

// The first USB device or Bluetooth link at or above the node (so a Bluetooth device is never taken
// for the USB adapter it connects through); nothing for a node on neither bus. Owned by the node.
udev_device* physical_device(udev_device* node);

// The physical device named by the first 16 bytes of the SHA-256 of its sysfs path.
std::optional<ContainerId> udev_container_id(udev_device* node);

}
