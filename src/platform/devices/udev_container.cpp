/*
 * Climbs from a node through its parents to the first USB device or Bluetooth link. It derives a
 * container id by hashing that device's sysfs path with SHA-256, so every node under the same
 * physical device gets the same id.
 */
#include "platform/devices/udev_container.h"

#include <algorithm>
#include <sodium.h>

namespace kavrion::devices {

udev_device* physical_device(udev_device* node)
{
    for (; node != nullptr; node = udev_device_get_parent(node)) {
        if (udev_device_is(node, "usb", "usb_device") || udev_device_is(node, "bluetooth", "link"))
            return node;
    }
    return nullptr;
}

std::optional<ContainerId> udev_container_id(udev_device* node)
{
    auto* const physical = physical_device(node);
    if (physical == nullptr)
        return std::nullopt;
    std::string_view const syspath = udev_device_get_syspath(physical);
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest {};
    crypto_hash_sha256(digest.data(), reinterpret_cast<unsigned char const*>(syspath.data()), syspath.size());
    ContainerId container {};
    // Only the first container.size() bytes of the digest are kept.
    std::copy_n(digest.begin(), container.size(), container.begin());
    return container;
}

}
