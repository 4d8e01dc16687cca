/*
 * Collects keyboard and mouse candidates in three passes over one shared budget: HID interfaces by
 * their usage, then the keyboard class, then the mouse class. Candidates are keyed by the device's
 * usable container id, or else by the node, so interfaces of one device share a key. Names come
 * from HID product strings or from Plug and Play properties of the node and its same-container
 * ancestors. Count limits and the budget end a pass early with an issue text.
 */
#include "equipment_detection/device_enumeration.h"

#include "equipment_detection/device_text.h"
#include "equipment_detection/peripheral_names.h"
#include "equipment_detection/unicode_text.h"

#include <algorithm>
#include <array>

namespace kavrion::equipment_detection {

namespace {

    using devices::DeviceNode;
    using devices::NodeText;

    constexpr auto slow_devices_issue = "部分外设响应较慢，尚未读取全部型号";
    constexpr auto hid_list_issue = "HID 产品信息暂时不可用，将尝试系统设备名称";
    constexpr auto hid_limit_issue = "外设接口数量较多，已限制单次读取范围";
    constexpr auto class_fetch_issue = "部分系统设备名称暂时不可用";

    // Caps per pass: after 192 interfaces the HID walk stops with hid_limit_issue, whether or not
    // a 193rd exists. The class scans stop quietly after 64 devices.
    constexpr std::size_t most_hid_interfaces = 192;
    constexpr std::size_t most_class_devices = 64;
    constexpr std::size_t most_walked_nodes = 4;
    // A node's text property is read into 512 bytes; a HID string into 126 units.
    constexpr std::size_t property_buffer_units = 256;
    constexpr std::size_t hid_string_units = 126;

    // The HID Generic Desktop usage page and its Mouse and Keyboard usages; any other page or
    // usage gives no kind.
    constexpr std::uint16_t generic_desktop_page = 0x01;
    constexpr std::uint16_t mouse_usage = 0x02;
    constexpr std::uint16_t keyboard_usage = 0x06;

    // Names in the order they are preferred.
    constexpr std::array<NodeText, 3> name_properties { NodeText::BusReportedDescription, NodeText::FriendlyName,
        NodeText::DeviceDescription };
    // Lower-cased names of hubs and controllers, which name no peripheral.
    constexpr std::array<std::string_view, 6> infrastructure_words { "root hub", "host controller", "composite device",
        "根集线器", "主机控制器", "复合设备" };

    // A text property counts only when it fits the buffer with its terminator.
    std::optional<std::string> node_text(devices::Devices& devices, DeviceNode node, NodeText which)
    {
        auto text = devices.node_text(node, which);
        if (!text)
            return std::nullopt;
        // The terminator is counted, so a 255-unit text (256 with it) is kept and a 256-unit text
        // (257) is dropped.
        text->push_back(u'\0');
        if (text->size() > property_buffer_units)
            return std::nullopt;
        return device_text_from_utf16(*text, text->size());
    }

    // A HID string fills at most the buffer; a longer one is cut and then has no terminator.
    std::optional<std::string> hid_text(devices::Devices& devices, DeviceNode interface, devices::HidString which)
    {
        auto const text = devices.hid_string(interface, which);
        if (!text)
            return std::nullopt;
        std::u16string buffer(hid_string_units, u'\0');
        // A text of 126 units or more fills the buffer with no terminator left, so
        // device_text_from_utf16 takes all 126 units.
        std::copy_n(text->begin(), std::min(text->size(), buffer.size()), buffer.begin());
        return device_text_from_utf16(buffer, hid_string_units);
    }

    bool names_infrastructure(std::string_view name)
    {
        auto const lower = unicode_lower(name);
        return std::ranges::any_of(
            infrastructure_words, [&](std::string_view word) { return lower.find(word) != lower.npos; });
    }

    std::string device_key(std::optional<devices::ContainerId> const& container, DeviceNode node)
    {
        return container ? container_key(*container) : node_key(node);
    }

    std::optional<PeripheralKind> kind_of_usage(std::optional<devices::HidUsage> const& usage)
    {
        if (!usage || usage->page != generic_desktop_page)
            return std::nullopt;
        if (usage->usage == mouse_usage)
            return PeripheralKind::Mouse;
        if (usage->usage == keyboard_usage)
            return PeripheralKind::Keyboard;
        return std::nullopt;
    }

    void read_hid_interface(devices::Devices& devices, DeviceNode interface, ScanFindings& findings)
    {
        // An interface with no device node, or whose usage is neither keyboard nor mouse, adds
        // nothing.
        auto const device = devices.interface_device(interface);
        if (!device)
            return;
        auto const kind = kind_of_usage(devices.hid_usage(interface));
        if (!kind)
            return;
        // One interface can add two candidates: the HID product string with the unfiltered HID
        // manufacturer, and the device's Plug and Play name.
        if (auto product = hid_text(devices, interface, devices::HidString::Product)) {
            findings.candidates.push_back({ device_key(device_container_id(devices, *device), *device),
                std::move(*product), hid_text(devices, interface, devices::HidString::Manufacturer),
                std::string(hid_source), std::nullopt, *kind });
        }
        if (auto candidate = pnp_name_candidate(devices, *device, *kind))
            findings.candidates.push_back(std::move(*candidate));
    }

    void walk_hid_interfaces(devices::Devices& devices, ScanBudget const& budget, ScanFindings& findings)
    {
        auto const listing = devices.open_hid_interfaces();
        // Unlike the class scans, a HID listing that cannot be opened leaves an issue.
        if (!listing) {
            findings.issues.emplace_back(hid_list_issue);
            return;
        }
        for (std::size_t index = 0; index < most_hid_interfaces; ++index) {
            if (budget.spent()) {
                findings.issues.emplace_back(slow_devices_issue);
                return;
            }
            auto const fetched = devices.fetch(*listing, index);
            // Any status but Fetched, whether the end of the list or a failure, ends the walk
            // without an issue.
            if (fetched.status != devices::FetchStatus::Fetched)
                return;
            read_hid_interface(devices, fetched.node, findings);
        }
        findings.issues.emplace_back(hid_limit_issue);
    }

}

std::optional<devices::ContainerId> usable_container(std::optional<devices::ContainerId> const& container)
{
    if (!container || std::ranges::all_of(*container, [](std::uint8_t byte) { return byte == 0; }))
        return std::nullopt;
    return container;
}

std::optional<devices::ContainerId> device_container_id(devices::Devices& devices, DeviceNode node)
{
    return usable_container(devices.container_id(node));
}

std::optional<PeripheralCandidate> pnp_name_candidate(devices::Devices& devices, DeviceNode node, PeripheralKind kind)
{
    auto const container = device_container_id(devices, node);
    auto const key = device_key(container, node);
    std::optional<PeripheralCandidate> held;
    // The manufacturer is read once per visited node and paired with that node's names. Every
    // candidate keeps the starting node's key, whichever ancestor gave its name.
    for (std::size_t visited = 1;; ++visited) {
        auto const manufacturer = filter_device_manufacturer(node_text(devices, node, NodeText::Manufacturer));
        for (auto const which : name_properties) {
            auto name = node_text(devices, node, which);
            if (!name || names_infrastructure(*name))
                continue;
            PeripheralCandidate candidate { key, std::move(*name), manufacturer, std::string(pnp_source), std::nullopt,
                kind };
            // The held candidate is replaced only when the new one outranks it; otherwise the
            // earlier node and the earlier property win.
            if (!held || outranks(candidate, *held))
                held = std::move(candidate);
        }
        // Without a container only the node itself is read. For example, if the node, its parent
        // and its grandparent share a container but the next parent does not, three nodes are
        // read. If four share it, the count stops the walk.
        if (!container || visited == most_walked_nodes)
            return held;
        auto const above = devices.parent(node);
        // A parent equal to the node stops the walk, so a self-loop in the tree cannot repeat
        // forever.
        if (!above || *above == node || device_container_id(devices, *above) != container)
            return held;
        node = *above;
    }
}

void scan_device_class(devices::Devices& devices, devices::DeviceClass device_class, PeripheralKind kind,
    ScanBudget const& budget, ScanFindings& findings)
{
    auto const listing = devices.open_class(device_class);
    if (!listing)
        return;
    for (std::size_t index = 0; index < most_class_devices; ++index) {
        if (budget.spent()) {
            findings.issues.emplace_back(slow_devices_issue);
            return;
        }
        auto const fetched = devices.fetch(*listing, index);
        // The end of the list is quiet, a failed fetch leaves class_fetch_issue, and any other
        // status is read as a node.
        if (fetched.status == devices::FetchStatus::NoMoreItems)
            return;
        if (fetched.status == devices::FetchStatus::Failed) {
            findings.issues.emplace_back(class_fetch_issue);
            return;
        }
        if (auto candidate = pnp_name_candidate(devices, fetched.node, kind))
            findings.candidates.push_back(std::move(*candidate));
    }
}

void enumerate_peripheral_devices(devices::Devices& devices, ScanBudget const& budget, ScanFindings& findings)
{
    // The three passes share one budget, so a slow HID walk can leave the class scans with none.
    walk_hid_interfaces(devices, budget, findings);
    scan_device_class(devices, devices::DeviceClass::Keyboard, PeripheralKind::Keyboard, budget, findings);
    scan_device_class(devices, devices::DeviceClass::Mouse, PeripheralKind::Mouse, budget, findings);
}

}
