#pragma once

// The device tree read through libudev from sysfs (no udev daemon needed; what only its database
// knows is then missing). HID interfaces are the hidraw devices, keyboards and mice the input devices
// with the matching event bitmaps, media devices the sound cards.

#include "platform/devices/devices.h"

#include <memory>

namespace kavrion::devices {

// Numbers its nodes afresh: make one per scan.
std::unique_ptr<Devices> make_udev_devices();

}
