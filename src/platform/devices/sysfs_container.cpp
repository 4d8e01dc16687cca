/*
 * Accepts only a plain path below /devices/ and, for one that passes, opens the device through a
 * fresh udev context and returns the container id of the physical device it sits under.
 */
#include "platform/devices/sysfs_container.h"

#include "platform/devices/udev_container.h"

#include <string>

namespace kavrion::devices {

namespace {

    constexpr std::string_view devices_root = "/devices/";
    constexpr std::size_t longest_sysfs_path = 4096;

}

bool is_sysfs_device_path(std::string_view path)
{
    if (!path.starts_with(devices_root) || path.size() > longest_sysfs_path)
        return false;
    // Dropping the leading slash makes "devices" the first component. A trailing slash leaves an
    // empty last component, which is refused.
    auto rest = path.substr(1);
    for (;;) {
        auto const slash = rest.find('/');
        auto const component = rest.substr(0, slash);
        if (component.empty() || component == "." || component == ".." || component.find('\0') != component.npos)
            return false;
        if (slash == std::string_view::npos)
            return true;
        rest.remove_prefix(slash + 1);
    }
}

std::optional<ContainerId> sysfs_container_id(std::string_view path)
{
    if (!is_sysfs_device_path(path))
        return std::nullopt;
    UdevContext const context(udev_new());
    if (!context)
        return std::nullopt;
    // The checked path is relative to the sysfs mount, so "/sys" is prefixed.
    auto const syspath = "/sys" + std::string(path);
    UdevDevice const device(udev_device_new_from_syspath(context.get(), syspath.c_str()));
    if (!device)
        return std::nullopt;
    return udev_container_id(device.get());
}

}
