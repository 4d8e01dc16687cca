#pragma once

// The machine's device tree as the peripheral scan asks about it: lists of present devices fetched
// one at a time, the HID interfaces with their top-level usage and strings, and a few text properties
// per device node. Texts come as UTF-16 units, without a terminator; the scan applies its own
// buffer limits to them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kavrion::devices {

// A device node, numbered once per device for the life of one Devices object.
using DeviceNode = std::uint32_t;

// The identity shared by every node of one physical device, as 16 bytes in memory order.
using ContainerId = std::array<std::uint8_t, 16>;

enum class DeviceClass : std::uint8_t { Keyboard, Mouse, Media };

enum class NodeText : std::uint8_t {
    Manufacturer,
    BusReportedDescription, // what the device reports about itself on its bus
    FriendlyName,
    DeviceDescription,
};

enum class HidString : std::uint8_t { Product, Manufacturer };

// A HID collection's top-level usage.
struct HidUsage {
    std::uint16_t page = 0;
    std::uint16_t usage = 0;
    bool operator==(HidUsage const&) const = default;
};

// The present devices (or HID interfaces) as they were when the list was opened. Its entries mean
// something only to the Devices object that opened it.
struct DeviceListing {
    std::vector<std::string> entries;
};

enum class FetchStatus : std::uint8_t {
    Fetched,
    NoMoreItems, // the index is past the end of the list
    Failed, // the entry is there but could not be fetched (the device went away meanwhile)
};

struct FetchedEntry {
    FetchStatus status = FetchStatus::Failed;
    DeviceNode node = 0; // with Fetched: the device, or for a HID list the interface
};

// Every call may block on the device files for a moment; one thread at a time.
class Devices {
public:
    virtual ~Devices();

    // Nothing when the list cannot be opened.
    virtual std::optional<DeviceListing> open_hid_interfaces() = 0;
    virtual std::optional<DeviceListing> open_class(DeviceClass device_class) = 0;
    virtual FetchedEntry fetch(DeviceListing const& listing, std::size_t index) = 0;

    // The device node a HID interface belongs to; nothing when it cannot be told.
    virtual std::optional<DeviceNode> interface_device(DeviceNode interface) = 0;
    // Opens the interface and reads its top-level usage; nothing when either fails.
    virtual std::optional<HidUsage> hid_usage(DeviceNode interface) = 0;
    virtual std::optional<std::u16string> hid_string(DeviceNode interface, HidString which) = 0;

    // Nothing when the node has no container or it cannot be read.
    virtual std::optional<ContainerId> container_id(DeviceNode node) = 0;
    // Nothing when the property is missing or cannot be read.
    virtual std::optional<std::u16string> node_text(DeviceNode node, NodeText which) = 0;
    // Nothing at the top of the tree or when the parent cannot be read.
    virtual std::optional<DeviceNode> parent(DeviceNode node) = 0;
};

// Strict UTF-8 to UTF-16, for the texts the system keeps in UTF-8; nothing for ill-formed bytes.
std::optional<std::u16string> utf16_from_utf8(std::string_view text);

}
