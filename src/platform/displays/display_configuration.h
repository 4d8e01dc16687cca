#pragma once

// The display configuration as Windows describes it: display adapters by index, each with its
// monitors and current mode, and the active display paths with the names of their sources and
// monitors. Texts are UTF-16 as the system fills its fixed buffers; readers clean them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kavrion::displays {

// StateFlags of an adapter.
inline constexpr std::uint32_t attached_to_desktop = 0x1;
inline constexpr std::uint32_t primary_device = 0x4;
inline constexpr std::uint32_t mirroring_driver = 0x8;
// StateFlags of a monitor.
inline constexpr std::uint32_t monitor_active = 0x1;
inline constexpr std::uint32_t monitor_attached = 0x2;

struct DisplayDevice {
    std::u16string device_name; // "\\.\DISPLAY1", "\\.\DISPLAY1\Monitor0"
    std::u16string device_string; // the adapter's or the monitor's description
    std::uint32_t state_flags = 0;
    bool operator==(DisplayDevice const&) const = default;
};

// The current settings of an adapter's output; 0 where unknown (a frequency of 0 or 1 is the
// hardware's default).
struct DisplayMode {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t frequency = 0;
    bool operator==(DisplayMode const&) const = default;
};

struct Adapter {
    DisplayDevice device;
    std::vector<DisplayDevice> monitors;
    std::optional<DisplayMode> current_mode; // none when the settings cannot be read
    bool operator==(Adapter const&) const = default;
};

// One active display path; a name is none when the system could not give it.
struct DisplayPath {
    std::optional<std::u16string> source_device_name; // the adapter's DeviceName
    std::optional<std::u16string> monitor_friendly_name;
    bool operator==(DisplayPath const&) const = default;
};

struct PathConfiguration {
    std::vector<DisplayPath> paths;
    std::uint32_t mode_count = 0;
    bool operator==(PathConfiguration const&) const = default;
};

struct DisplayReading {
    std::optional<PathConfiguration> configuration; // none when it cannot be queried
    std::vector<Adapter> adapters; // in index order
    bool operator==(DisplayReading const&) const = default;
};

// Reads the configuration afresh. Blocking; any thread but the main one.
class DisplayConfiguration {
public:
    virtual ~DisplayConfiguration() = default;
    virtual DisplayReading read() = 0;
};

}
