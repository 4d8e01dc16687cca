#pragma once

// One proposed name for one keyboard, mouse or headset, and how candidates for one device compare.

#include "platform/devices/devices.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavrion::equipment_detection {

// Ordered as the report lists them.
enum class PeripheralKind : std::uint8_t { Keyboard, Mouse, Headphones };

// "keyboard", "mouse" or "headphones": the kind as item ids spell it.
std::string_view peripheral_kind_name(PeripheralKind kind);

// Where a candidate's name came from.
inline constexpr std::string_view hid_source = "hid"; // the HID product string
inline constexpr std::string_view pnp_source = "pnp"; // the device's Plug and Play properties
inline constexpr std::string_view audio_source = "audio"; // the audio endpoint

// How far a name identifies its device.
inline constexpr std::string_view model_identification = "model";
inline constexpr std::string_view generic_identification = "generic";
inline constexpr std::string_view receiver_identification = "receiver";
inline constexpr std::string_view ambiguous_identification = "ambiguous";

struct PeripheralCandidate {
    std::string key; // the physical device: equal keys of one kind are one device
    std::string name;
    std::optional<std::string> manufacturer;
    std::string source;
    std::optional<std::string> identification_override;
    PeripheralKind kind = PeripheralKind::Keyboard;

    bool operator==(PeripheralCandidate const&) const = default;
};

// The key forms: the container id's bytes in memory order, a device instance number, or an audio
// endpoint's name.
std::string container_key(devices::ContainerId const& container);
std::string node_key(devices::DeviceNode node);
std::string audio_key(std::string_view name);

// 0 to 7: a named model counts most, then a HID product string, then a known maker. A later
// candidate replaces a held one only with a strictly higher score.
int candidate_score(PeripheralCandidate const& candidate);
bool outranks(PeripheralCandidate const& newcomer, PeripheralCandidate const& held);

}
