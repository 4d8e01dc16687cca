#pragma once

// The container id of a device named by its path below /sys, as sound servers report their cards.

#include "platform/devices/devices.h"

#include <optional>
#include <string_view>

namespace kavrion::devices {

// Whether the text names a device below /sys/devices by a plain path: "/devices/" followed by
// non-empty components, none of them "." or "..".
bool is_sysfs_device_path(std::string_view path);

// Nothing for a path that fails the check above, a device that is not there, or one without a
// container.
std::optional<ContainerId> sysfs_container_id(std::string_view path);

}
