#pragma once

// For tests: a device tree described in JSON.
//
//   { "nodes": [ { "name": "receiver", "parent": "hub", "container": "{00112233-4455-6677-8899-AABBCCDDEEFF}",
//                  "manufacturer": "…", "busReportedDescription": "…", "friendlyName": "…",
//                  "deviceDescription": "…", "delayMs": 0 }, … ],
//     "hidInterfaces": [ { "device": "receiver", "usagePage": 1, "usage": 2, "product": "…",
//                          "manufacturer": "…", "delayMs": 0 } | { "fails": true }, … ],
//     "keyboardClass": [ "receiver" | { "fails": true }, … ], "mouseClass": […], "mediaClass": […] }
//
// Nodes are numbered from 1 in their order, the HID interfaces after them. A list given as null
// cannot be opened; a missing list is empty. A missing text, container, parent, usage or interface
// device is one that cannot be read. Fetching an entry spends its node's or interface's delay on the
// caller's clock.

#include "platform/devices/devices.h"

#include <chrono>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string_view>

namespace kavrion::devices {

using SpendTime = std::function<void(std::chrono::milliseconds)>;

class FixtureDevices final : public Devices {
public:
    // Throws on a fixture that does not follow the form above.
    FixtureDevices(nlohmann::json const& fixture, SpendTime spend = {});

    std::optional<DeviceListing> open_hid_interfaces() override;
    std::optional<DeviceListing> open_class(DeviceClass device_class) override;
    FetchedEntry fetch(DeviceListing const& listing, std::size_t index) override;
    std::optional<DeviceNode> interface_device(DeviceNode interface) override;
    std::optional<HidUsage> hid_usage(DeviceNode interface) override;
    std::optional<std::u16string> hid_string(DeviceNode interface, HidString which) override;
    std::optional<ContainerId> container_id(DeviceNode node) override;
    std::optional<std::u16string> node_text(DeviceNode node, NodeText which) override;
    std::optional<DeviceNode> parent(DeviceNode node) override;

    // How many times entries were fetched from the lists, for tests of the walks' limits.
    std::size_t fetches() const { return m_fetches; }

private:
    nlohmann::json const* entry_of(DeviceNode node) const;
    std::optional<DeviceListing> listing(char const* key) const;

    nlohmann::json m_fixture;
    SpendTime m_spend;
    std::map<std::string, DeviceNode, std::less<>> m_numbers; // nodes by name
    std::size_t m_fetches = 0;
};

// A container id written as a Windows GUID ("{00112233-4455-6677-8899-AABBCCDDEEFF}"), in the
// byte order the system keeps it in memory. Throws on another form.
ContainerId container_id_from_guid(std::string_view guid);

}
