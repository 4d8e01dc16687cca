/*
 * Tests the check on sysfs device paths and the container id lookup that refuses what the check
 * rejects. Then it runs the udev listing against the machine the test runs on, asserting only what
 * holds whatever devices it has.
 */
#include "platform/devices/sysfs_container.h"
#include "platform/devices/udev_devices.h"

#include <gtest/gtest.h>

using namespace kavrion::devices;

TEST(SysfsContainer, TakesOnlyPlainPathsBelowTheDeviceTree)
{
    struct Case {
        char const* path;
        bool plain;
    };
    // A plain path starts with /devices/ and has at least one more component. No component may be
    // empty, "." or "..", and there is no trailing slash; paths under /sys or /class are refused.
    Case const cases[] = {
        { "/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/sound/card1", true },
        { "/devices/virtual/sound/card0", true },
        { "/devices/", false },
        { "/devices", false },
        { "devices/pci0000:00", false },
        { "/sys/devices/pci0000:00", false },
        { "/devices/../../etc/passwd", false },
        { "/devices/pci0000:00/./card1", false },
        { "/devices//card1", false },
        { "/devices/card1/", false },
        { "/class/sound/card1", false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(is_sysfs_device_path(c.path), c.plain);
    }
    // The explicit length keeps the embedded NUL inside the view, so a path that a C call would
    // cut short is refused.
    EXPECT_FALSE(is_sysfs_device_path(std::string_view("/devices/a\0b", 12)));
    EXPECT_EQ(sysfs_container_id("/devices/../../etc"), std::nullopt);
    EXPECT_EQ(sysfs_container_id("/devices/no-such-device-here"), std::nullopt);
}

TEST(UdevDevices, ReadsThisMachinesTreeWhateverItHolds)
{
    auto const devices = make_udev_devices();
    auto const kinds = { DeviceClass::Keyboard, DeviceClass::Mouse, DeviceClass::Media };
    for (auto const device_class : kinds) {
        auto const listing = devices->open_class(device_class);
        ASSERT_TRUE(listing);
        for (std::size_t index = 0; index < listing->entries.size(); ++index) {
            auto const fetched = devices->fetch(*listing, index);
            // Entries that fail to fetch are skipped. For the others the id and description calls
            // only have to return, since their results depend on the machine.
            if (fetched.status != FetchStatus::Fetched)
                continue;
            (void)devices->container_id(fetched.node);
            (void)devices->node_text(fetched.node, NodeText::DeviceDescription);
            EXPECT_NE(devices->parent(fetched.node), fetched.node);
        }
        // Fetching one past the last entry reports NoMoreItems instead of failing.
        EXPECT_EQ(devices->fetch(*listing, listing->entries.size()).status, FetchStatus::NoMoreItems);
    }
    auto const interfaces = devices->open_hid_interfaces();
    ASSERT_TRUE(interfaces);
    for (std::size_t index = 0; index < interfaces->entries.size(); ++index) {
        auto const fetched = devices->fetch(*interfaces, index);
        if (fetched.status == FetchStatus::Fetched)
            (void)devices->hid_usage(fetched.node);
    }
}
