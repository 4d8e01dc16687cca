#pragma once

#include "platform/displays/display_configuration.h"
#include "platform/displays/xrandr_outputs.h"

#include <filesystem>

namespace kavrion::displays {

// A graphics card as the adapters describe it.
struct GraphicsCard {
    std::string description;
    std::vector<std::vector<std::uint8_t>> connector_edids;
};

// The configuration Windows would report for these outputs and cards: one adapter
// "\\.\DISPLAYn" per output in the server's order, attached when the output drives a CRTC, the
// primary one the server's primary output when that is attached, else the first attached; each
// described by the card whose connector shows the output's EDID, else by the first card; one
// monitor per output, named by it and active when attached; one path per attached output, its
// monitor named by the EDID. Cards that drive no output follow as adapters not attached. Without
// an X display there are no outputs and no configuration.
DisplayReading assemble_display_reading(
    std::optional<std::vector<XOutput>> const& outputs, std::vector<GraphicsCard> const& cards);

struct XrandrSources {
    std::filesystem::path drm_class = "/sys/class/drm";
    std::filesystem::path pci_ids = "/usr/share/misc/pci.ids";
};

// The configuration of the X server named by DISPLAY and of the kernel's graphics cards, read on
// the calling thread over a connection of its own.
class XrandrDisplayConfiguration final : public DisplayConfiguration {
public:
    explicit XrandrDisplayConfiguration(XrandrSources sources = {});
    DisplayReading read() override;

private:
    XrandrSources m_sources;
};

}
