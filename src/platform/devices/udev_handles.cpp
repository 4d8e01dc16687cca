/*
 * Wraps libudev's text getters so each returns an owned copy, or nothing when the value is absent
 * or too long. It also compares a device's subsystem and devtype, treating a missing one as the
 * empty string.
 */
#include "platform/devices/udev_handles.h"

namespace kavrion::devices {

namespace {

    std::optional<std::string> bounded(char const* value)
    {
        if (value == nullptr)
            return std::nullopt;
        std::string_view const text(value);
        // The bound is inclusive: 1024 bytes are kept and 1025 refused.
        if (text.size() > longest_device_attribute)
            return std::nullopt;
        return std::string(text);
    }

    std::string_view or_empty(char const* text) { return text == nullptr ? std::string_view() : text; }

}

std::optional<std::string> udev_attribute(udev_device* device, char const* name)
{
    return bounded(udev_device_get_sysattr_value(device, name));
}

std::optional<std::string> udev_property(udev_device* device, char const* name)
{
    return bounded(udev_device_get_property_value(device, name));
}

bool udev_device_is(udev_device* device, std::string_view subsystem, std::string_view devtype)
{
    // An empty devtype matches any devtype, including none.
    return or_empty(udev_device_get_subsystem(device)) == subsystem
        && (devtype.empty() || or_empty(udev_device_get_devtype(device)) == devtype);
}

}
