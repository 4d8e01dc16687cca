/*
 * Builds the key strings that tell physical devices apart, and scores candidates so a stronger
 * name for the same device can replace a weaker one.
 */
#include "equipment_detection/peripheral_candidate.h"

#include "equipment_detection/peripheral_names.h"
#include "local_files/text_filters.h"

#include <array>

namespace kavrion::equipment_detection {

namespace {

    // Indexed by the enum's value, so this order must match PeripheralKind; at() throws for a
    // value outside the three.
    constexpr std::array<std::string_view, 3> kind_names { "keyboard", "mouse", "headphones" };

    constexpr int model_score = 4;
    constexpr int hid_score = 2;
    constexpr int manufacturer_score = 1;

}

std::string_view peripheral_kind_name(PeripheralKind kind) { return kind_names.at(static_cast<std::size_t>(kind)); }

std::string container_key(devices::ContainerId const& container)
{
    // Each element becomes two lowercase hex digits, separated by ", ": bytes 0x1A and 0x02 give
    // "container:[1a, 02]".
    constexpr std::string_view digits = "0123456789abcdef";
    std::string key = "container:[";
    for (std::size_t at = 0; at < container.size(); ++at) {
        if (at > 0)
            key += ", ";
        key += digits[container[at] >> 4];
        key += digits[container[at] & 0xF];
    }
    key += ']';
    return key;
}

std::string node_key(devices::DeviceNode node) { return "node:" + std::to_string(node); }

std::string audio_key(std::string_view name) { return "audio:" + local_files::keep_alnum_lowercase(name); }

// Scores add up independently: a model name with a HID source and a maker scores 4 + 2 + 1 = 7,
// and a generic "pnp" name with no maker scores 0.
int candidate_score(PeripheralCandidate const& candidate)
{
    int score = 0;
    if (candidate_identification(candidate) == model_identification)
        score += model_score;
    if (candidate.source == hid_source)
        score += hid_score;
    if (candidate.manufacturer)
        score += manufacturer_score;
    return score;
}

bool outranks(PeripheralCandidate const& newcomer, PeripheralCandidate const& held)
{
    // A strict comparison: on equal scores, the held candidate stays.
    return candidate_score(newcomer) > candidate_score(held);
}

}
