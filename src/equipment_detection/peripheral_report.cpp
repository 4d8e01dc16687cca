/*
 * Turns one scan's findings into the report. Candidates merge per kind and key, keeping the
 * higher-scoring one. A key that has both a keyboard and a mouse entry is cut to one kind when its
 * best name is a model and combined_device_kind decides; otherwise it is marked ambiguous. The map
 * is then walked in kind-and-key order to number up to 16 items per list. Stage issues and derived
 * hints are sorted, deduplicated and capped at 8.
 */
#include "equipment_detection/peripheral_report.h"

#include "equipment_detection/combined_devices.h"
#include "equipment_detection/name_colour.h"
#include "equipment_detection/peripheral_names.h"
#include "local_files/text_filters.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace kavrion::equipment_detection {

namespace {

    constexpr auto unidentified_hint = "部分外设只提供通用名称或接收器信息，具体型号可手动补充";
    constexpr auto combined_hint = "部分复合外设同时提供键盘和鼠标接口，请确认实际设备类别";
    constexpr auto no_keyboard_or_mouse_hint = "未读取到可用的键鼠型号，可手动填写";
    constexpr auto analogue_headphone_hint = "3.5mm 模拟耳机无法通过声卡获取具体型号，可手动填写耳机品牌和型号";

    constexpr std::size_t most_items_per_list = 16;
    constexpr std::size_t most_issues = 8;

    // Where a colour was found, by the source of the name it was found in.
    constexpr auto hid_colour_source = "hid-product-name";
    constexpr auto pnp_colour_source = "pnp-product-name";
    constexpr auto audio_colour_source = "audio-adapter-name";

    // Ordered by kind, then by the key's bytes.
    using CandidateMap = std::map<std::pair<PeripheralKind, std::string>, PeripheralCandidate>;

    CandidateMap merge(std::vector<PeripheralCandidate>& candidates)
    {
        CandidateMap map;
        for (auto& candidate : candidates) {
            // The first candidate for a place is copied in. Later ones replace it only with a
            // strictly higher score: a "pnp" name with a maker (1) yields to a "hid" name without
            // one (2).
            auto const [at, added] = map.try_emplace({ candidate.kind, candidate.key }, candidate);
            if (!added && outranks(candidate, at->second))
                at->second = std::move(candidate);
        }
        return map;
    }

    // Drops the keyboard or the mouse entry of devices that offer both, where the best name tells
    // which they are; returns the keys it cannot tell.
    std::set<std::string> decide_combined_devices(CandidateMap& map)
    {
        std::set<std::string> ambiguous;
        // Keys are collected before any erase, so the map is not changed while it is being walked.
        std::vector<std::string> keys;
        for (auto const& [place, candidate] : map) {
            if (place.first == PeripheralKind::Keyboard && map.contains({ PeripheralKind::Mouse, place.second }))
                keys.push_back(place.second);
        }
        for (auto const& key : keys) {
            auto const& keyboard = map.at({ PeripheralKind::Keyboard, key });
            auto const& mouse = map.at({ PeripheralKind::Mouse, key });
            // On equal scores the keyboard entry is the one judged.
            auto const& best = outranks(mouse, keyboard) ? mouse : keyboard;
            // With a generic or receiver name, both entries stay and the key is not marked
            // ambiguous.
            if (candidate_identification(best) != model_identification)
                continue;
            auto const kind = combined_device_kind(best);
            if (!kind)
                ambiguous.insert(key);
            else
                map.erase(
                    { *kind == PeripheralKind::Keyboard ? PeripheralKind::Mouse : PeripheralKind::Keyboard, key });
        }
        return ambiguous;
    }

    char const* colour_source_of(std::string_view source)
    {
        if (source == hid_source)
            return hid_colour_source;
        if (source == pnp_source)
            return pnp_colour_source;
        // Any source other than "hid" or "pnp" counts as an audio name.
        return audio_colour_source;
    }

    // The maker goes before a model name that does not already hold it.
    std::string shown_name(PeripheralCandidate const& candidate, std::string_view identification)
    {
        if (identification != model_identification || !candidate.manufacturer)
            return candidate.name;
        // The makers are compared by letters and digits only. For maker "Ab Co", the name "ABCO
        // K5" is kept as it is, while "K5" becomes "Ab Co K5".
        auto const maker = local_files::keep_alnum_lowercase(*candidate.manufacturer);
        if (local_files::keep_alnum_lowercase(candidate.name).find(maker) != std::string::npos)
            return candidate.name;
        return *candidate.manufacturer + " " + candidate.name;
    }

    records::PeripheralItem item_of(PeripheralCandidate const& candidate, std::size_t position, bool ambiguous)
    {
        records::PeripheralItem item;
        // Positions are 1-based within each list, so the second mouse gets "mouse-2".
        item.id = std::string(peripheral_kind_name(candidate.kind)) + "-" + std::to_string(position);
        item.identification = ambiguous ? std::string(ambiguous_identification) : candidate_identification(candidate);
        item.name = shown_name(candidate, item.identification);
        item.manufacturer = candidate.manufacturer;
        // Ambiguous items count as identified, so on their own they raise only the combined hint,
        // not the unidentified one.
        item.identified
            = item.identification == model_identification || item.identification == ambiguous_identification;
        item.source = candidate.source;
        // Names that carry an override (the fallback or a forced generic) get no colour.
        if (!candidate.identification_override)
            item.color = name_colour(candidate.name);
        if (item.color)
            item.color_source = colour_source_of(candidate.source);
        return item;
    }

    std::vector<records::PeripheralItem>& list_of(records::PeripheralReport& report, PeripheralKind kind)
    {
        // Headphones falls through to the return after the switch, as does any value outside the
        // three kinds.
        switch (kind) {
        case PeripheralKind::Keyboard:
            return report.keyboards;
        case PeripheralKind::Mouse:
            return report.mice;
        case PeripheralKind::Headphones:
            break;
        }
        return report.headphones;
    }

    bool any_unidentified(std::vector<records::PeripheralItem> const& items)
    {
        return std::ranges::any_of(items, [](auto const& item) { return !item.identified; });
    }

    std::vector<std::string> hints_for(records::PeripheralReport const& report, bool any_ambiguous)
    {
        std::vector<std::string> hints;
        if (any_unidentified(report.keyboards) || any_unidentified(report.mice) || any_unidentified(report.headphones))
            hints.emplace_back(unidentified_hint);
        if (any_ambiguous)
            hints.emplace_back(combined_hint);
        if (report.keyboards.empty() && report.mice.empty())
            hints.emplace_back(no_keyboard_or_mouse_hint);
        // This hint is raised both when no headphones were found and when any listed headphone
        // lacks a model.
        if (report.headphones.empty() || any_unidentified(report.headphones))
            hints.emplace_back(analogue_headphone_hint);
        return hints;
    }

}

records::PeripheralReport assemble_peripheral_report(ScanFindings findings)
{
    auto map = merge(findings.candidates);
    auto const ambiguous = decide_combined_devices(map);
    records::PeripheralReport report;
    for (auto const& [place, candidate] : map) {
        auto& list = list_of(report, candidate.kind);
        // Items past 16 in a list are dropped without a hint, and they are dropped in key order.
        if (list.size() < most_items_per_list)
            list.push_back(item_of(candidate, list.size() + 1, ambiguous.contains(place.second)));
    }
    auto issues = std::move(findings.issues);
    std::ranges::move(hints_for(report, !ambiguous.empty()), std::back_inserter(issues));
    // Sorting by byte value loses stage order, but it lets unique remove every duplicate, not only
    // adjacent ones.
    std::ranges::sort(issues);
    issues.erase(std::unique(issues.begin(), issues.end()), issues.end());
    // The cap applies after sorting, so which issues survive depends on their byte order.
    issues.resize(std::min(issues.size(), most_issues));
    report.issues = std::move(issues);
    return report;
}

}
