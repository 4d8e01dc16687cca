/*
 * Builds a Devices object from a JSON fixture. The constructor numbers the named nodes from 1, and
 * HID interfaces take the numbers after them by position. Opening a list encodes each entry as a
 * string that fetch later turns back into a node number, spending that entry's delay. Every
 * per-node query finds the node's JSON object through entry_of and reads one field from it.
 * Unknown names throw through the JSON and map accessors.
 */
#include "platform/devices/fake/fixture_devices.h"

#include <cctype>
#include <stdexcept>
#include <string>

namespace kavrion::devices {

namespace {

    constexpr std::string_view hid_entry = "hid:";
    constexpr std::string_view node_entry = "node:";
    // A listing entry is this failing marker, "node:" followed by a node name, or "hid:" followed
    // by a position in the list.
    constexpr std::string_view failing_entry = "fails";

    // Indexed by the enumerator's value, so these arrays must stay in the order of DeviceClass and
    // NodeText.
    constexpr char const* class_keys[] = { "keyboardClass", "mouseClass", "mediaClass" };
    constexpr char const* text_keys[]
        = { "manufacturer", "busReportedDescription", "friendlyName", "deviceDescription" };

    std::optional<std::u16string> text_at(nlohmann::json const& object, char const* key)
    {
        // A null text reads as missing, and text that is not valid UTF-8 also comes back as
        // nothing.
        if (!object.contains(key) || object[key].is_null())
            return std::nullopt;
        return utf16_from_utf8(object[key].get<std::string>());
    }

    std::chrono::milliseconds delay_of(nlohmann::json const& object)
    {
        // A missing delay means 0 ms.
        return std::chrono::milliseconds(object.value("delayMs", 0));
    }

    // Only an object with "fails": true fails; a string entry never does.
    bool fails(nlohmann::json const& entry) { return entry.is_object() && entry.value("fails", false); }

}

FixtureDevices::FixtureDevices(nlohmann::json const& fixture, SpendTime spend)
    : m_fixture(fixture)
    , m_spend(std::move(spend))
{
    // Makes sure "nodes" exists, so that the later const lookups of it can index it.
    if (!m_fixture.contains("nodes"))
        m_fixture["nodes"] = nlohmann::json::array();
    for (auto const& node : m_fixture["nodes"]) {
        // Numbers follow array order from 1, so 0 is never handed out.
        auto const number = static_cast<DeviceNode>(m_numbers.size() + 1);
        if (!m_numbers.emplace(node.at("name").get<std::string>(), number).second)
            throw std::invalid_argument("two fixture nodes of one name");
    }
}

std::optional<DeviceListing> FixtureDevices::listing(char const* key) const
{
    // A missing list opens as empty, while a null list cannot be opened at all.
    if (!m_fixture.contains(key))
        return DeviceListing {};
    if (m_fixture[key].is_null())
        return std::nullopt;
    DeviceListing listing;
    auto const& entries = m_fixture[key];
    for (std::size_t index = 0; index < entries.size(); ++index) {
        auto const& entry = entries[index];
        if (fails(entry))
            listing.entries.emplace_back(failing_entry);
        else if (entry.is_string())
            listing.entries.push_back(std::string(node_entry) + entry.get<std::string>());
        else
            listing.entries.push_back(std::string(hid_entry) + std::to_string(index));
    }
    return listing;
}

std::optional<DeviceListing> FixtureDevices::open_hid_interfaces() { return listing("hidInterfaces"); }

std::optional<DeviceListing> FixtureDevices::open_class(DeviceClass device_class)
{
    return listing(class_keys[static_cast<std::size_t>(device_class)]);
}

FetchedEntry FixtureDevices::fetch(DeviceListing const& listing, std::size_t index)
{
    // Going past the end is not counted as a fetch.
    if (index >= listing.entries.size())
        return { FetchStatus::NoMoreItems };
    // Counted before the failure check, so failing entries count too.
    ++m_fetches;
    std::string_view const entry = listing.entries[index];
    if (entry == failing_entry)
        return { FetchStatus::Failed };
    DeviceNode node = 0;
    if (entry.starts_with(hid_entry))
        node = static_cast<DeviceNode>(m_numbers.size() + 1 + std::stoul(std::string(entry.substr(hid_entry.size()))));
    else
        node = m_numbers.at(std::string(entry.substr(node_entry.size())));
    // The delay is spent only for entries actually fetched, and only when a clock was given.
    if (m_spend)
        m_spend(delay_of(*entry_of(node)));
    return { FetchStatus::Fetched, node };
}

nlohmann::json const* FixtureDevices::entry_of(DeviceNode node) const
{
    auto const& nodes = m_fixture["nodes"];
    // Node numbers 1 to N map to nodes[number − 1].
    if (node >= 1 && node <= nodes.size())
        return &nodes[node - 1];
    auto const interface = node - nodes.size() - 1;
    // The node > size test keeps the wrapped unsigned difference from being used for node 0.
    if (node > nodes.size() && m_fixture.contains("hidInterfaces") && interface < m_fixture["hidInterfaces"].size())
        return &m_fixture["hidInterfaces"][interface];
    return nullptr;
}

std::optional<DeviceNode> FixtureDevices::interface_device(DeviceNode interface)
{
    auto const* entry = entry_of(interface);
    if (!entry || !entry->contains("device"))
        return std::nullopt;
    // The "device" name must be one of the nodes, or at throws.
    return m_numbers.at(entry->at("device").get<std::string>());
}

std::optional<HidUsage> FixtureDevices::hid_usage(DeviceNode interface)
{
    auto const* entry = entry_of(interface);
    if (!entry || !entry->contains("usagePage") || !entry->contains("usage"))
        return std::nullopt;
    return HidUsage { entry->at("usagePage").get<std::uint16_t>(), entry->at("usage").get<std::uint16_t>() };
}

std::optional<std::u16string> FixtureDevices::hid_string(DeviceNode interface, HidString which)
{
    auto const* entry = entry_of(interface);
    return entry ? text_at(*entry, which == HidString::Product ? "product" : "manufacturer") : std::nullopt;
}

std::optional<ContainerId> FixtureDevices::container_id(DeviceNode node)
{
    auto const* entry = entry_of(node);
    if (!entry || !entry->contains("container"))
        return std::nullopt;
    return container_id_from_guid(entry->at("container").get<std::string>());
}

std::optional<std::u16string> FixtureDevices::node_text(DeviceNode node, NodeText which)
{
    auto const* entry = entry_of(node);
    return entry ? text_at(*entry, text_keys[static_cast<std::size_t>(which)]) : std::nullopt;
}

std::optional<DeviceNode> FixtureDevices::parent(DeviceNode node)
{
    auto const* entry = entry_of(node);
    if (!entry || !entry->contains("parent"))
        return std::nullopt;
    // A parent name that is not among the nodes throws.
    return m_numbers.at(entry->at("parent").get<std::string>());
}

ContainerId container_id_from_guid(std::string_view guid)
{
    // Hex digit pairs of the text in the order they are written, and where each lands in memory:
    // the first three groups are little-endian numbers, the last eight bytes stand as written.
    constexpr std::size_t memory_order[] = { 3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15 };
    std::string digits;
    for (char const c : guid) {
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits += c;
        else if (c != '{' && c != '}' && c != '-')
            throw std::invalid_argument("not a GUID");
    }
    if (digits.size() != 32)
        throw std::invalid_argument("not a GUID");
    ContainerId container {};
    for (std::size_t pair = 0; pair < container.size(); ++pair)
        container[memory_order[pair]] = static_cast<std::uint8_t>(std::stoul(digits.substr(pair * 2, 2), nullptr, 16));
    return container;
}

}
