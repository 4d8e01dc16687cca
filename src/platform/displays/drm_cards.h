#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kavrion::displays {

// A graphics card of the kernel's display drivers (/sys/class/drm/cardN).
struct DrmCard {
    std::optional<std::uint16_t> vendor; // PCI ids; none for a card that is no PCI device
    std::optional<std::uint16_t> device;
    std::vector<std::vector<std::uint8_t>> connector_edids; // of its connectors with a monitor
};

// The cards in number order.
std::vector<DrmCard> list_drm_cards(std::filesystem::path const& drm_class = "/sys/class/drm");

}
