#pragma once

#include "common/result.h"
#include "device_diagnostics/device_snapshot.h"
#include "platform/displays/display_configuration.h"
#include "platform/drives/drives.h"
#include "platform/registry/registry.h"
#include "platform/system_info/system_info.h"

#include <functional>

namespace kavrion::device_diagnostics {

inline constexpr std::string_view inventory_session_gone_text = "登录状态已变化，请重新登录后读取设备配置";
inline constexpr std::string_view inventory_discarded_text = "登录状态已变化，设备配置结果未返回";

struct InventorySources {
    registry::Registry& registry; // its machine values
    system_info::SystemInfo& system;
    drives::Drives& drives;
    displays::DisplayConfiguration& displays;
};

// Reads the machine's configuration once, for a caller that holds the right to read it. The login
// session must still hold before the read and after it; whatever else cannot be read is a null or
// empty field and an issue text.
Result<DeviceSnapshot> read_device_snapshot(
    InventorySources const& sources, std::function<bool()> const& session_still_current);

}
