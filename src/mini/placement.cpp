/*
 * Moves and sizes the ball and panel windows. It reads their geometry from the shell, picks a
 * display from the list the Displays facility gives, and leaves the pixel arithmetic to
 * placement_math. place_mini_ball clamps or snaps the ball, records the result in saved_position,
 * saves when asked, then re-places an open panel so the panel follows the ball. All coordinates
 * are the physical pixels that window_geometry reports.
 */
#include "mini/placement.h"

#include "common/window_labels.h"
#include "mini/assistant_windows.h"
#include "mini/mini_runtime.h"
#include "mini/mini_state.h"
#include "mini/placement_math.h"
#include "mini/settings_file.h"
#include "platform/displays/displays.h"
#include "platform/shell/app.h"
#include "platform/shell/window_operations.h"

namespace kavrion::mini {

namespace {

    // Without the facility there is no display to place a window on.
    Result<std::vector<displays::Display>> list_displays(shell::App& app)
    {
        // A missing facility gives an empty list, which display_of turns into no_display_text and
        // move_ball_to_default_position into a no-op.
        auto const facility = app.state<displays::Displays>();
        if (!facility)
            return std::vector<displays::Display> {};
        return facility->list();
    }

    Result<displays::Display> display_of(shell::App& app, ScreenRect window)
    {
        auto const listed = list_displays(app);
        if (!listed)
            return listed.error();
        auto display = display_of_window(window, *listed);
        if (!display)
            return Error(no_display_text);
        return *display;
    }

}

Result<void> move_ball_to_default_position(shell::App& app)
{
    auto const listed = list_displays(app);
    if (!listed)
        return listed.error();
    auto const primary = primary_display(*listed);
    // No primary display, which includes an empty list, counts as success and leaves the ball
    // where the window system put it.
    if (!primary)
        return {};
    auto const ball = shell::window_geometry(app.runtime(), mini_ball_label);
    if (!ball)
        return ball.error();
    // The ball's current outer width is used, so its right edge lands default_ball_right_inset
    // pixels inside the work area's right side.
    return shell::move_window(
        app.runtime(), mini_ball_label, default_ball_position(primary->work_area, ball->outer.size.width));
}

Result<void> place_mini_ball(shell::App& app, bool save)
{
    auto const runtime = mini_runtime(app);
    if (!runtime)
        return runtime.error();
    // The ball must exist before its geometry is read; asking for it can create both assistant
    // windows.
    if (auto ball = mini_window_by_label(app, mini_ball_label); !ball)
        return ball.error();
    // One snapshot supplies both snap_to_edge and panel_open for the rest of this call.
    auto const snapshot = snapshot_mini_state(**runtime);
    auto const ball = shell::window_geometry(app.runtime(), mini_ball_label);
    if (!ball)
        return ball.error();
    auto const display = display_of(app, ball->outer);
    if (!display)
        return display.error();

    auto const placed = snap_ball_position(
        ball->outer, display->work_area, ball_margin(display->scale), snapshot.settings.snap_to_edge);
    if (auto moved = shell::move_window(app.runtime(), mini_ball_label, placed); !moved)
        return moved;
    {
        // saved_position is written before the optional save because save_mini_settings reads the
        // position back from here into the file.
        auto saved = (*runtime)->saved_position.lock();
        if (!saved)
            return Error(position_unavailable_text);
        **saved = records::mini::SavedPosition { placed.x, placed.y };
    }
    if (save) {
        if (auto written = save_mini_settings(app); !written)
            return written;
    }
    // The panel is moved along only when the snapshot taken above had it open.
    if (snapshot.panel_open)
        return place_mini_panel(app);
    return {};
}

Result<void> place_mini_panel(shell::App& app)
{
    // Both windows must exist; a request for either one can create both.
    for (auto label : { mini_ball_label, mini_panel_label }) {
        if (auto window = mini_window_by_label(app, label); !window)
            return window.error();
    }
    auto const ball = shell::window_geometry(app.runtime(), mini_ball_label);
    if (!ball)
        return ball.error();
    auto const display = display_of(app, ball->outer);
    if (!display)
        return display.error();
    // The ball's display is used for the panel as well, so the panel is fitted into that display's
    // work area.
    ScreenRect const panel = panel_rect(ball->outer, display->work_area, display->scale);
    if (auto moved = shell::move_window(app.runtime(), mini_panel_label, panel.origin); !moved)
        return moved;
    return shell::resize_window(app.runtime(), mini_panel_label, panel.size);
}

Result<void> resize_mini_ball(shell::App& app, std::string_view ball_size)
{
    auto const ball = shell::window_geometry(app.runtime(), mini_ball_label);
    if (!ball)
        return ball.error();
    // The size from mini_ball_size_px is logical and scaled by the ball's own scale. For example,
    // a logical side of 40 at scale 2 gives an 80-pixel square.
    auto const side = scaled_length<std::uint32_t>(mini_ball_size_px(ball_size), ball->scale);
    return shell::resize_window(app.runtime(), mini_ball_label, { side, side });
}

bool is_mini_window_foreground(shell::App& app)
{
    auto const foreground = shell::foreground_window(app.runtime());
    // Only the two assistant labels count; any other window, or no foreground window, gives false.
    return foreground == mini_ball_label || foreground == mini_panel_label;
}

}
