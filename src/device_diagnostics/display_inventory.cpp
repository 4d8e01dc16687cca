/*
 * Builds the list of graphics adapters and desktop displays from one display reading. The path
 * configuration is first reduced to pairs of source device name and monitor name. Each adapter
 * then adds its name to the GPU list once and, if it is attached to the desktop, adds one display.
 * A display is named from a matching path where there is one, else from its first active monitor.
 * Any name or mode that cannot be read becomes a numbered issue, and an empty GPU or display list
 * adds an issue of its own.
 */
#include "device_diagnostics/display_inventory.h"

#include "device_diagnostics/system_text.h"

#include <algorithm>
#include <fmt/format.h>
#include <span>

namespace kavrion::device_diagnostics {

namespace {

    // Buffer sizes of the system's records, in UTF-16 units.
    constexpr std::size_t device_name_units = 32;
    constexpr std::size_t device_string_units = 128;
    constexpr std::size_t friendly_name_units = 64;

    // How much of the configuration is examined.
    constexpr std::size_t most_paths = 64;
    constexpr std::size_t most_modes = 256;
    constexpr std::size_t most_adapters = 64;
    constexpr std::size_t most_monitors = 32;
    constexpr std::uint32_t lowest_refresh = 2; // 0 and 1 stand for the hardware's default

    // The {} is replaced with the display's 1-based position in the inventory's display list.
    constexpr std::string_view unnamed_display_issue = "显示输出 {} 的设备名称暂不可用";
    constexpr std::string_view incomplete_mode_issue = "显示输出 {} 的分辨率或刷新率未能完整读取";
    constexpr std::string_view no_adapters_issue = "显卡适配器信息暂不可用";
    constexpr std::string_view no_displays_issue = "当前会话的显示设备信息暂不可用";

    struct ConfiguredName {
        std::string source;
        std::string monitor;
    };

    char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

    bool equal_ignoring_ascii_case(std::string_view a, std::string_view b)
    {
        return std::ranges::equal(a, b, [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
    }

    // Returns no names when the configuration is missing or out of bounds. For example, 65 paths,
    // or a mode count of 0, gives an empty list, and every display then falls back to its
    // monitor's name with no issue.
    std::vector<ConfiguredName> configured_names(std::optional<displays::PathConfiguration> const& configuration)
    {
        std::vector<ConfiguredName> names;
        if (!configuration || configuration->paths.empty() || configuration->paths.size() > most_paths
            || configuration->mode_count == 0 || configuration->mode_count > most_modes)
            return names;
        for (auto const& path : configuration->paths) {
            // A path missing either name cannot pair the two, so it is skipped rather than
            // half-filled.
            if (!path.source_device_name || !path.monitor_friendly_name)
                continue;
            auto source = clean_system_text(*path.source_device_name, device_name_units);
            auto monitor = clean_system_text(*path.monitor_friendly_name, friendly_name_units);
            if (source && monitor)
                names.push_back({ std::move(*source), std::move(*monitor) });
        }
        return names;
    }

    std::optional<std::string> active_monitor_name(displays::Adapter const& adapter)
    {
        // Looks at no more than 32 monitors per adapter, and the first active one wins, even if
        // its name cannot be cleaned and gives nullopt.
        auto const monitors = std::span(adapter.monitors).first(std::min(adapter.monitors.size(), most_monitors));
        for (auto const& monitor : monitors) {
            if (monitor.state_flags & displays::monitor_active)
                return clean_system_text(monitor.device_string, device_string_units);
        }
        return std::nullopt;
    }

    std::optional<std::string> display_name(
        displays::Adapter const& adapter, std::vector<ConfiguredName> const& configured)
    {
        // Device names are matched without regard to ASCII case, so a path naming "\\.\DISPLAY1"
        // matches an adapter named "\\.\display1".
        if (auto const source = clean_system_text(adapter.device.device_name, device_name_units)) {
            auto const found = std::ranges::find_if(configured,
                [&](ConfiguredName const& name) { return equal_ignoring_ascii_case(name.source, *source); });
            if (found != configured.end())
                return found->monitor;
        }
        return active_monitor_name(adapter);
    }

    void add_gpu(std::vector<GpuInfo>& gpus, std::string name)
    {
        // Removes duplicate names without regard to case: two adapters reporting "Example GPU" and
        // "EXAMPLE gpu" give one entry, keeping the first spelling.
        bool const known
            = std::ranges::any_of(gpus, [&](GpuInfo const& gpu) { return equal_ignoring_ascii_case(gpu.name, name); });
        if (!known)
            gpus.push_back({ std::move(name) });
    }

    std::string numbered(std::string_view issue, std::size_t number)
    {
        // The issue texts are not literal arguments, so their format is checked when the call
        // runs.
        return fmt::format(fmt::runtime(issue), number);
    }

    DiagnosticsDisplay describe_display(displays::Adapter const& adapter, std::vector<ConfiguredName> const& configured)
    {
        DiagnosticsDisplay display;
        display.is_primary = (adapter.device.state_flags & displays::primary_device) != 0;
        display.name = display_name(adapter, configured);
        if (auto const& mode = adapter.current_mode) {
            // A width or height of 0 counts as not read and leaves the field empty.
            if (mode->width != 0)
                display.width = mode->width;
            if (mode->height != 0)
                display.height = mode->height;
            // A frequency of 0 or 1 leaves refresh_hz empty, so the display gets the
            // incomplete-mode issue. For example, a mode of 1920x1080 at 1 Hz keeps its size but
            // has no refresh rate.
            if (mode->frequency >= lowest_refresh)
                display.refresh_hz = mode->frequency;
        }
        return display;
    }

}

DisplayInventory inventory_displays(displays::DisplayReading const& reading)
{
    DisplayInventory inventory;
    auto const configured = configured_names(reading.configuration);
    auto const adapters = std::span(reading.adapters).first(std::min(reading.adapters.size(), most_adapters));
    for (auto const& adapter : adapters) {
        // A mirroring driver is neither counted as a GPU nor listed as a display.
        if (adapter.device.state_flags & displays::mirroring_driver)
            continue;
        if (auto name = clean_system_text(adapter.device.device_string, device_string_units))
            add_gpu(inventory.gpus, std::move(*name));
        // An adapter that is not attached to the desktop still counts as a GPU but adds no
        // display.
        if (!(adapter.device.state_flags & displays::attached_to_desktop))
            continue;
        auto display = describe_display(adapter, configured);
        // Numbered before the push, so the first display kept is 1 even when adapters before it
        // were skipped.
        auto const number = inventory.displays.size() + 1;
        if (!display.name)
            inventory.issues.push_back(numbered(unnamed_display_issue, number));
        if (!display.width || !display.height || !display.refresh_hz)
            inventory.issues.push_back(numbered(incomplete_mode_issue, number));
        inventory.displays.push_back(std::move(display));
    }
    // These two issues come after the per-display issues.
    if (inventory.gpus.empty())
        inventory.issues.emplace_back(no_adapters_issue);
    if (inventory.displays.empty())
        inventory.issues.emplace_back(no_displays_issue);
    return inventory;
}

}
