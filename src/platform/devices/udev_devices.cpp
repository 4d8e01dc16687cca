/*
 * Implements Devices over libudev. open_hid_interfaces and open_class enumerate hidraw, input or
 * sound devices into a listing of sysfs paths, fetch turns one path into a numbered node, and the
 * other methods map such a number back to its udev device. Nodes are numbered through one map
 * keyed by sysfs path, so a device reached twice, by fetch or as a parent, keeps one number. The
 * UdevDevice held in m_nodes keeps each device alive as long as this object.
 */
#include "platform/devices/udev_devices.h"

#include "platform/devices/input_capabilities.h"
#include "platform/devices/report_descriptor.h"
#include "platform/devices/udev_container.h"
#include "platform/devices/udev_handles.h"
#include "platform/files/regular_file.h"

#include <filesystem>
#include <map>
#include <vector>

namespace kavrion::devices {

namespace {

    // Which devices a list holds and how each is recognised.
    struct ListKind {
        char const* subsystem;
        char const* sysname; // a pattern
    };
    constexpr ListKind hid_interfaces { "hidraw", "hidraw*" };
    constexpr ListKind input_devices { "input", "input*" };
    constexpr ListKind sound_cards { "sound", "card*" };

    // A missing bitmap attribute becomes the empty string, which parse refuses, so such a device
    // is in neither the keyboard nor the mouse class.
    bool belongs_to_class(udev_device* device, DeviceClass device_class)
    {
        if (device_class == DeviceClass::Media)
            return true;
        auto const keys = CapabilityBits::parse(udev_attribute(device, "capabilities/key").value_or(""));
        if (!keys)
            return false;
        if (device_class == DeviceClass::Keyboard)
            return is_keyboard_capable(*keys);
        auto const axes = CapabilityBits::parse(udev_attribute(device, "capabilities/rel").value_or(""));
        return axes && is_mouse_capable(*keys, *axes);
    }

    std::optional<std::u16string> utf16_text(std::optional<std::string> const& text)
    {
        return text ? utf16_from_utf8(*text) : std::nullopt;
    }

    class UdevDevices final : public Devices {
    public:
        UdevDevices()
            : m_context(udev_new())
        {
        }

        // No class filter: every hidraw node is listed.
        std::optional<DeviceListing> open_hid_interfaces() override { return open(hid_interfaces, {}); }

        std::optional<DeviceListing> open_class(DeviceClass device_class) override
        {
            // Media lists sound cards unfiltered; keyboards and mice both come from input devices,
            // sorted by their bitmaps.
            return open(device_class == DeviceClass::Media ? sound_cards : input_devices, device_class);
        }

        FetchedEntry fetch(DeviceListing const& listing, std::size_t index) override
        {
            // Past the end gives NoMoreItems, the signal for a caller to stop iterating.
            if (index >= listing.entries.size())
                return { FetchStatus::NoMoreItems };
            UdevDevice device(udev_device_new_from_syspath(m_context.get(), listing.entries[index].c_str()));
            if (!device)
                return { FetchStatus::Failed };
            // A path already numbered keeps its old number, and the new handle is released.
            return { FetchStatus::Fetched, number(std::move(device)) };
        }

        std::optional<DeviceNode> interface_device(DeviceNode interface) override
        {
            // The HID device is the ancestor of the hidraw node, reported under its own number.
            auto* const device = hid_device(interface);
            return device ? std::optional(number_of(device)) : std::nullopt;
        }

        std::optional<HidUsage> hid_usage(DeviceNode interface) override
        {
            auto* const device = hid_device(interface);
            if (!device)
                return std::nullopt;
            // The descriptor as the kernel parsed it, readable without any right to the device itself.
            auto const descriptor
                = files::read_file_bounded(std::filesystem::path(udev_device_get_syspath(device)) / "report_descriptor",
                    longest_report_descriptor);
            // A failed read or a descriptor with no collection both give nothing.
            return descriptor.ok() ? top_level_usage(descriptor.bytes) : std::nullopt;
        }

        std::optional<std::u16string> hid_string(DeviceNode interface, HidString which) override
        {
            auto* const device = hid_device(interface);
            if (!device)
                return std::nullopt;
            auto* const physical = physical_device(device);
            // Only a USB physical device has product and manufacturer attributes; otherwise the
            // product falls back to HID_NAME and no manufacturer is given.
            auto* const usb = physical && udev_device_is(physical, "usb", "usb_device") ? physical : nullptr;
            if (which == HidString::Product)
                return utf16_text(usb ? udev_attribute(usb, "product") : udev_property(device, "HID_NAME"));
            return utf16_text(usb ? udev_attribute(usb, "manufacturer") : std::nullopt);
        }

        std::optional<ContainerId> container_id(DeviceNode node) override
        {
            auto* const device = known(node);
            return device ? udev_container_id(device) : std::nullopt;
        }

        std::optional<std::u16string> node_text(DeviceNode node, NodeText which) override
        {
            auto* const device = known(node);
            return device ? utf16_text(text_of(device, which)) : std::nullopt;
        }

        std::optional<DeviceNode> parent(DeviceNode node) override
        {
            auto* const device = known(node);
            auto* const above = device ? udev_device_get_parent(device) : nullptr;
            // The parent is borrowed from the child, so number_of takes its own reference before
            // storing it.
            return above ? std::optional(number_of(above)) : std::nullopt;
        }

    private:
        std::optional<DeviceListing> open(ListKind kind, std::optional<DeviceClass> device_class)
        {
            // udev_new may have failed in the constructor; every listing then fails.
            if (!m_context)
                return std::nullopt;
            UdevEnumeration enumeration(udev_enumerate_new(m_context.get()));
            // The steps short-circuit, so scanning happens only after both matches are in place.
            if (!enumeration || udev_enumerate_add_match_subsystem(enumeration.get(), kind.subsystem) < 0
                || udev_enumerate_add_match_sysname(enumeration.get(), kind.sysname) < 0
                || udev_enumerate_scan_devices(enumeration.get()) < 0)
                return std::nullopt;
            DeviceListing listing;
            udev_list_entry* entry = nullptr;
            udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumeration.get()))
            {
                char const* const syspath = udev_list_entry_get_name(entry);
                // Each candidate is opened once more to read its bitmaps; one that cannot be
                // opened is left out.
                if (device_class && !in_class(syspath, *device_class))
                    continue;
                listing.entries.emplace_back(syspath);
            }
            return listing;
        }

        bool in_class(char const* syspath, DeviceClass device_class)
        {
            UdevDevice const device(udev_device_new_from_syspath(m_context.get(), syspath));
            return device && belongs_to_class(device.get(), device_class);
        }

        static std::optional<std::string> text_of(udev_device* device, NodeText which)
        {
            switch (which) {
            case NodeText::Manufacturer: {
                auto maker = udev_device_is(device, "usb", "usb_device") ? udev_attribute(device, "manufacturer")
                                                                         : std::nullopt;
                // The USB attribute wins; any other device, or a USB device without one, falls
                // back to the hardware database property.
                return maker ? maker : udev_property(device, "ID_VENDOR_FROM_DATABASE");
            }
            case NodeText::BusReportedDescription:
                if (udev_device_is(device, "usb", "usb_device"))
                    return udev_attribute(device, "product");
                if (udev_device_is(device, "usb", "usb_interface"))
                    return udev_attribute(device, "interface");
                return std::nullopt;
            case NodeText::FriendlyName:
                return udev_property(device, "ID_MODEL_FROM_DATABASE");
            case NodeText::DeviceDescription:
                if (udev_device_is(device, "input"))
                    return udev_attribute(device, "name");
                if (udev_device_is(device, "hid"))
                    return udev_property(device, "HID_NAME");
                return std::nullopt;
            }
            return std::nullopt;
        }

        udev_device* known(DeviceNode node) const
        {
            // Numbers start at 1, so 0 and any number not yet handed out give null.
            return node >= 1 && node <= m_nodes.size() ? m_nodes[node - 1].get() : nullptr;
        }

        udev_device* hid_device(DeviceNode interface) const
        {
            auto* const device = known(interface);
            // The returned device belongs to the child and is not released here.
            return device ? udev_device_get_parent_with_subsystem_devtype(device, "hid", nullptr) : nullptr;
        }

        DeviceNode number(UdevDevice device)
        {
            std::string syspath = udev_device_get_syspath(device.get());
            // The number is the next free one only when the path is new. The first device gets 1
            // and is stored at index 0.
            auto const [at, added]
                = m_numbers.try_emplace(std::move(syspath), static_cast<DeviceNode>(m_nodes.size() + 1));
            if (added)
                m_nodes.push_back(std::move(device));
            return at->second;
        }

        // Taking a reference lets the owning handle release it without taking the child's share.
        DeviceNode number_of(udev_device* borrowed) { return number(UdevDevice(udev_device_ref(borrowed))); }

        UdevContext m_context;
        std::vector<UdevDevice> m_nodes; // node n at n - 1
        std::map<std::string, DeviceNode, std::less<>> m_numbers; // by sysfs path
    };

}

// Each call makes a fresh object with its own numbering.
std::unique_ptr<Devices> make_udev_devices() { return std::make_unique<UdevDevices>(); }

}
