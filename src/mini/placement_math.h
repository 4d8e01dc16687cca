#pragma once

// The arithmetic of the ball's and the panel's places, in physical pixels. Every intermediate is a
// 64-bit signed integer; results are converted back with one saturating conversion.

#include "common/screen_geometry.h"
#include "platform/displays/displays.h"

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <utility>

namespace kavrion::mini {

// The panel's size in logical pixels, and the gap between it and the ball.
inline constexpr double panel_logical_width = 360;
inline constexpr double panel_logical_height = 520;
inline constexpr double panel_logical_gap = 12;
// The ball keeps this far from the work area's edges (logical pixels).
inline constexpr double ball_logical_margin = 8;
// Where a ball without a saved position starts: this far from the right edge (physical pixels, not
// scaled) and this far down the work area.
inline constexpr std::int64_t default_ball_right_inset = 24;
inline constexpr double default_ball_height_fraction = 0.68;

// To an integer type: a fraction truncated toward zero, a value beyond the type's range held at its
// limit, not-a-number counted as 0.
template<std::integral To, typename From>
To saturating_cast(From value)
{
    constexpr To lowest = std::numeric_limits<To>::min();
    constexpr To highest = std::numeric_limits<To>::max();
    if constexpr (std::floating_point<From>) {
        if (std::isnan(value))
            return 0;
        if (value <= static_cast<From>(lowest))
            return lowest;
        if (value >= static_cast<From>(highest))
            return highest;
        return static_cast<To>(value);
    } else {
        if (std::cmp_less(value, lowest))
            return lowest;
        if (std::cmp_greater(value, highest))
            return highest;
        return static_cast<To>(value);
    }
}

// A logical length at a scale, rounded to the nearest pixel with halves away from zero.
template<std::integral To>
To scaled_length(double logical, double scale)
{
    return saturating_cast<To>(std::round(logical * scale));
}

// The ball on the work area: kept a margin inside it and, when snapping, moved to the nearer side
// (a ball whose centre is exactly on the middle goes right). Snapping never moves it up or down.
ScreenPoint snap_ball_position(ScreenRect ball, ScreenRect work_area, std::int32_t margin, bool snap);

std::int32_t ball_margin(double scale);

// Towards the bottom right of the work area, before the margin is applied.
ScreenPoint default_ball_position(ScreenRect work_area, std::uint32_t ball_width);

// Beside the ball (right of it when it fits, else left), bottom edges in line, held inside the work
// area; the panel is at most as large as the work area.
ScreenRect panel_rect(ScreenRect ball, ScreenRect work_area, double scale);

// The display that holds most of the window (the one under its corner when it has no area), else the
// primary display; none when neither exists.
std::optional<displays::Display> display_of_window(ScreenRect window, std::span<displays::Display const> displays);
std::optional<displays::Display> primary_display(std::span<displays::Display const> displays);

}
