/*
 * Reads the playback endpoints within the scan budget and turns each headphone or headset endpoint
 * into one candidate. When an endpoint has a usable container, the media-class devices are
 * searched for the best "pnp" candidate in that container. name_endpoint then chooses between that
 * adapter, the endpoint's interface name, its endpoint name and a fixed fallback. Each candidate
 * is keyed by its container when there is one, else by its name, so endpoints that share a key
 * merge in the report. Each call reports at most one problem, as an issue string rather than an
 * error.
 */
#include "equipment_detection/headphone_scan.h"

#include "equipment_detection/device_enumeration.h"
#include "equipment_detection/device_text.h"
#include "equipment_detection/peripheral_names.h"

#include <algorithm>

namespace kavrion::equipment_detection {

namespace {

    // User-facing issue texts; only one of them is returned per audio_endpoint_scan call.
    constexpr auto unfinished_issue = "耳机信息读取尚未完成，可稍后刷新";
    constexpr auto no_service_issue = "耳机设备信息暂时不可用";
    constexpr auto listing_issue = "播放设备信息暂时不可用";
    constexpr auto slow_endpoints_issue = "部分耳机设备响应较慢，可稍后刷新";
    constexpr auto endpoint_limit_issue = "音频设备数量较多，已限制单次读取范围";

    constexpr auto fallback_endpoint_name = "耳机输出";

    // Per-scan caps: 32 endpoints read, 64 media devices per container search, and 256 UTF-16
    // units per endpoint text.
    constexpr std::size_t most_endpoints = 32;
    constexpr std::size_t most_media_devices = 64;
    constexpr std::size_t endpoint_text_units = 256;

    bool is_headphone_form(std::optional<std::uint32_t> form_factor)
    {
        // An empty optional never equals either constant, so an endpoint whose form factor is
        // unknown is skipped.
        return form_factor == audio::headphones_form_factor || form_factor == audio::headset_form_factor;
    }

    // The name, maker, source and override of one endpoint's candidate, by the first row that fits.
    PeripheralCandidate name_endpoint(std::optional<PeripheralCandidate> adapter,
        std::optional<std::string> interface_name, std::optional<std::string> endpoint_name,
        std::optional<std::string> manufacturer)
    {
        auto const generic = std::optional<std::string>(generic_identification);
        auto const audio = std::string(audio_source);
        // Rows in order: an adapter with a model name, then the interface name (judged later by
        // its own text), then the adapter forced generic, then the endpoint name forced generic,
        // then the fallback. For example, an adapter with a generic name loses to an interface
        // name that is present.
        if (adapter && candidate_identification(*adapter) == model_identification)
            return *adapter;
        if (interface_name)
            return { {}, std::move(*interface_name), std::move(manufacturer), audio, std::nullopt };
        // An adapter reaching this row has no model name. The override makes the report treat it
        // as generic and skip the colour lookup.
        if (adapter) {
            adapter->identification_override = generic;
            return *adapter;
        }
        if (endpoint_name)
            return { {}, std::move(*endpoint_name), std::move(manufacturer), audio, generic };
        return { {}, fallback_endpoint_name, std::move(manufacturer), audio, generic };
    }

    std::optional<devices::ContainerId> endpoint_container_id(audio::EndpointProperties const& properties)
    {
        return usable_container(properties.container);
    }

}

std::optional<std::string> endpoint_text_property(std::optional<std::u16string> const& text)
{
    // A text of 256 units or more is rejected; at most 255 units fit, leaving room for a
    // terminating zero.
    if (!text || text->size() >= endpoint_text_units)
        return std::nullopt;
    // The buffer is zero-filled, so at least one zero unit always follows the copied text.
    std::u16string buffer(endpoint_text_units, u'\0');
    std::ranges::copy(*text, buffer.begin());
    return device_text_from_utf16(buffer, endpoint_text_units);
}

std::optional<PeripheralCandidate> media_adapter_for_container(
    devices::Devices& devices, devices::ContainerId const& container, ScanBudget const& budget)
{
    // If the media class cannot be listed, no adapter is returned and the endpoint is named from
    // its own text.
    auto const listing = devices.open_class(devices::DeviceClass::Media);
    if (!listing)
        return std::nullopt;
    std::optional<PeripheralCandidate> held;
    // The walk stops at 64 devices, when the budget is spent, or at the first fetch whose status
    // is not Fetched.
    for (std::size_t index = 0; index < most_media_devices && !budget.spent(); ++index) {
        auto const fetched = devices.fetch(*listing, index);
        if (fetched.status != devices::FetchStatus::Fetched)
            break;
        if (device_container_id(devices, fetched.node) != container)
            continue;
        auto candidate = pnp_name_candidate(devices, fetched.node, PeripheralKind::Headphones);
        // Because outranks needs a strictly higher score, the earliest device wins a tie.
        if (candidate && (!held || outranks(*candidate, *held)))
            held = std::move(candidate);
    }
    return held;
}

std::optional<std::string> audio_endpoint_scan(audio::AudioEndpoints& endpoints, devices::Devices& devices,
    ScanBudget const& budget, std::vector<PeripheralCandidate>& candidates)
{
    // The listing is given only what remains of the shared budget.
    auto const listing = endpoints.list(budget.left());
    if (listing.status == audio::ListingStatus::ServiceUnavailable)
        return no_service_issue;
    if (listing.status == audio::ListingStatus::ListingFailed)
        return listing_issue;
    for (std::size_t index = 0; index < std::min(listing.count, most_endpoints); ++index) {
        if (budget.spent())
            return slow_endpoints_issue;
        auto const properties = endpoints.endpoint(index);
        // Endpoints whose properties cannot be read are skipped without an issue.
        if (!properties || !is_headphone_form(properties->form_factor))
            continue;
        auto const container = endpoint_container_id(*properties);
        // The adapter search draws on the same budget, so a slow search can trigger the
        // slow-endpoints issue at the next index.
        auto adapter = container ? media_adapter_for_container(devices, *container, budget) : std::nullopt;
        auto candidate = name_endpoint(std::move(adapter), endpoint_text_property(properties->interface_name),
            endpoint_text_property(properties->endpoint_name),
            filter_device_manufacturer(endpoint_text_property(properties->manufacturer)));
        // Two endpoints in one container share a key and become one item. Without a container, the
        // key is the name's lowercase letters and digits, so "Head Set" and "head-set" both become
        // "audio:headset".
        candidate.key = container ? container_key(*container) : audio_key(candidate.name);
        candidate.kind = PeripheralKind::Headphones;
        candidates.push_back(std::move(candidate));
    }
    // This is reached only when the loop ends normally; if the budget runs out first, the
    // slow-endpoints issue is returned instead.
    if (listing.count > most_endpoints)
        return endpoint_limit_issue;
    return std::nullopt;
}

void scan_headphones(
    audio::AudioEndpoints& endpoints, devices::Devices& devices, ScanBudget const& budget, ScanFindings& findings)
{
    // Checked before listing, so a device stage that used up the budget does not start the
    // endpoint listing.
    if (budget.spent()) {
        findings.issues.emplace_back(unfinished_issue);
        return;
    }
    if (auto issue = audio_endpoint_scan(endpoints, devices, budget, findings.candidates))
        findings.issues.push_back(std::move(*issue));
}

}
