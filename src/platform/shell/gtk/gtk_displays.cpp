/*
 * Lists the monitors GDK knows by running read_monitors on the runtime's main thread through
 * result_on_main and handing back its result. Each monitor's geometry and work area are turned
 * from GDK's scaled units into physical pixels with its own scale factor. The primary monitor is
 * marked by comparing pointers with GDK's primary.
 */
#include "platform/shell/gtk/gtk_displays.h"

#include "platform/shell/on_main.h"

#include <algorithm>
#include <gtk/gtk.h>

namespace kavrion::shell {

namespace {

    // GDK counts in units of the monitor's scale factor.
    ScreenRect physical(GdkRectangle const& area, int scale)
    {
        // Sizes below zero are clamped before the unsigned cast. For example, an area at (10, 20)
        // sized 1920×1080 at scale 2 becomes (20, 40) sized 3840×2160.
        return { { area.x * scale, area.y * scale },
            { static_cast<std::uint32_t>(std::max(0, area.width * scale)),
                static_cast<std::uint32_t>(std::max(0, area.height * scale)) } };
    }

    Result<std::vector<displays::Display>> read_monitors()
    {
        GdkDisplay* display = gdk_display_get_default();
        if (!display)
            return Error("no display is open");
        // This can be null when no primary is set, and then no monitor is marked primary.
        GdkMonitor* primary = gdk_display_get_primary_monitor(display);
        std::vector<displays::Display> monitors;
        for (int i = 0, count = gdk_display_get_n_monitors(display); i < count; ++i) {
            GdkMonitor* monitor = gdk_display_get_monitor(display, i);
            GdkRectangle geometry {};
            GdkRectangle work_area {};
            gdk_monitor_get_geometry(monitor, &geometry);
            gdk_monitor_get_workarea(monitor, &work_area);
            // A reported scale below 1 is taken as 1, so no area shrinks to nothing.
            int const scale = std::max(1, gdk_monitor_get_scale_factor(monitor));
            monitors.push_back({ physical(geometry, scale), physical(work_area, scale), static_cast<double>(scale),
                monitor == primary });
        }
        return monitors;
    }

    class GdkDisplays final : public displays::Displays {
    public:
        explicit GdkDisplays(Runtime& runtime)
            : m_runtime(runtime)
        {
        }

        Result<std::vector<displays::Display>> list() override
        {
            return result_on_main<std::vector<displays::Display>>(m_runtime, read_monitors);
        }

    private:
        Runtime& m_runtime;
    };

}

std::shared_ptr<displays::Displays> make_gdk_displays(Runtime& runtime)
{
    return std::make_shared<GdkDisplays>(runtime);
}

}
