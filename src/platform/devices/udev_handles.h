#pragma once

// Owning handles for libudev objects and bounded reads of their texts.

#include <libudev.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kavrion::devices {

struct UdevRelease {
    void operator()(udev* context) const { udev_unref(context); }
    void operator()(udev_enumerate* enumeration) const { udev_enumerate_unref(enumeration); }
    void operator()(udev_device* device) const { udev_device_unref(device); }
};
using UdevContext = std::unique_ptr<udev, UdevRelease>;
using UdevEnumeration = std::unique_ptr<udev_enumerate, UdevRelease>;
using UdevDevice = std::unique_ptr<udev_device, UdevRelease>;

// Texts longer than this are no device names (any such UTF-8 text is over 256 UTF-16 units), and a
// device that reports one is not trusted with more.
inline constexpr std::size_t longest_device_attribute = 1024;

// An attribute file or a property of the device, when present and no longer than the bound above.
std::optional<std::string> udev_attribute(udev_device* device, char const* name);
std::optional<std::string> udev_property(udev_device* device, char const* name);

bool udev_device_is(udev_device* device, std::string_view subsystem, std::string_view devtype = {});

}
