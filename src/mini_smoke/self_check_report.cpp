/*
 * Judges the self-check's readings and renders the report file's JSON text. self_check_passed
 * compares the ball's and panel's pixel sizes, expected at the measured scale, with the readings,
 * and it also requires certain style flags, the visibility sequence and both ready bits.
 * success_report repeats that verdict under "passed" next to the raw readings. failure_report
 * holds only the error. Both pass through pretty, which sorts every object's keys.
 */
#include "mini_smoke/self_check_report.h"

#include "mini/assistant_windows.h"
#include "mini/mini_runtime.h"
#include "mini/placement_math.h"
#include "records/json_writer.h"
#include "records/mini_records.h"
#include "records/record_writer.h"
#include "site/app_identity.h"

namespace kavrion::mini_smoke {

namespace {

    using records::JsonValue;

    // The ball the check expects has the side of the default settings' size, which this mode uses.
    double expected_ball_side() { return mini::mini_ball_size_px(records::mini::MiniSettings {}.ball_size); }

    // Only a JSON boolean counts: a text "true" or a number does not.
    bool flag_is(JsonValue const& flags, char const* key, bool wanted)
    {
        // A non-object never matches, so a flag expected to be false fails too when the flags are
        // missing.
        if (!flags.is_object())
            return false;
        auto const found = flags.find(key);
        // A missing key fails whether true or false is wanted.
        return found != flags.end() && found->is_boolean() && found->get<bool>() == wanted;
    }

    bool has_size(ScreenSize size, double logical_width, double logical_height, double scale)
    {
        // Width and height must both equal the rounded value exactly. For example, 100 logical
        // pixels at scale 1.5 expect 150.
        return size.width == expected_pixels(logical_width, scale)
            && size.height == expected_pixels(logical_height, scale);
    }

    JsonValue size_json(ScreenSize size) { return { { "height", size.height }, { "width", size.width } }; }

    // Every object's keys in byte order, as the report's readers expect.
    std::string pretty(JsonValue const& report)
    {
        records::JsonWriter writer(records::Layout::Pretty);
        records::write_any(writer, report, records::MemberOrder::ByKey);
        return writer.take();
    }

}

JsonValue style_flags_json(shell::WindowStyleFlags const& flags)
{
    return {
        { "appWindow", flags.app_window },
        { "foreground", flags.foreground },
        { "noActivate", flags.no_activate },
        { "toolWindow", flags.tool_window },
        { "topMost", flags.topmost },
    };
}

std::uint32_t expected_pixels(double logical, double scale)
{
    return mini::scaled_length<std::uint32_t>(logical, scale);
}

bool self_check_passed(SelfCheckReadings const& readings)
{
    // The same two ready bits the wait in the self-check looks for.
    auto const both_pages = mini::ball_page_ready | mini::other_page_ready;
    double const side = expected_ball_side();
    // The ball is square, with both sides the default side. It must not take focus and must be
    // noActivate, toolWindow and topMost. The panel must be toolWindow but neither noActivate nor
    // appWindow.
    return has_size(readings.ball_size, side, side, readings.scale) && readings.initial_hidden && readings.shown_visible
        && !readings.hidden_visible && !readings.shown_focused && (readings.ready_pages & both_pages) == both_pages
        && flag_is(readings.ball_flags, "noActivate", true) && flag_is(readings.ball_flags, "toolWindow", true)
        && flag_is(readings.ball_flags, "topMost", true) && flag_is(readings.panel_flags, "noActivate", false)
        && flag_is(readings.panel_flags, "toolWindow", true) && flag_is(readings.panel_flags, "appWindow", false)
        && has_size(readings.panel_size, mini::panel_logical_width, mini::panel_logical_height, readings.scale);
}

std::string success_report(SelfCheckReadings const& readings)
{
    // autostartWritten, hotkeysRegistered, settingsWritten and trayCreated are fixed false.
    // "passed" is recomputed from the same readings, so it always agrees with self_check_passed.
    return pretty({
        { "autostartWritten", false },
        { "ballDoesNotFocus", !readings.shown_focused },
        { "ballFlags", readings.ball_flags },
        { "ballIpcReady", (readings.ready_pages & mini::ball_page_ready) != 0 },
        { "ballSize", size_json(readings.ball_size) },
        { "clientVersion", site::version_text },
        { "hotkeysRegistered", false },
        { "initialHidden", readings.initial_hidden },
        { "panelFlags", readings.panel_flags },
        { "panelIpcReady", (readings.ready_pages & mini::other_page_ready) != 0 },
        { "panelSize", size_json(readings.panel_size) },
        { "passed", self_check_passed(readings) },
        { "scaleFactor", readings.scale },
        { "settingsWritten", false },
        { "showHideLifecycle", readings.shown_visible && !readings.hidden_visible },
        { "trayCreated", false },
        { "workbenchPresent", readings.workbench_present },
    });
}

// Holds only the error and "passed" set to false.
std::string failure_report(std::string_view error) { return pretty({ { "error", error }, { "passed", false } }); }

}
