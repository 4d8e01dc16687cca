/*
 * Pure arithmetic for placing the mini windows, with no access to the shell or its state.
 * Rectangles are widened into Box values before any sum or difference is taken, and results go
 * back to 32-bit points through point's saturating conversion. placement.cpp feeds these functions
 * window geometry and display lists and applies what they return.
 */
#include "mini/placement_math.h"

#include <algorithm>

namespace kavrion::mini {

namespace {

    struct Box {
        std::int64_t x;
        std::int64_t y;
        std::int64_t width;
        std::int64_t height;
    };

    Box box(ScreenRect rect) { return { rect.origin.x, rect.origin.y, rect.size.width, rect.size.height }; }

    ScreenPoint point(std::int64_t x, std::int64_t y)
    {
        return { saturating_cast<std::int32_t>(x), saturating_cast<std::int32_t>(y) };
    }

    // Length of the intersection of two spans, or 0 when they are apart. For example, 0..100 and
    // 80..200 give 100 − 80 = 20.
    std::int64_t overlap(std::int64_t start, std::int64_t length, std::int64_t other_start, std::int64_t other_length)
    {
        return std::max<std::int64_t>(
            0, std::min(start + length, other_start + other_length) - std::max(start, other_start));
    }

    // The test is half-open: a point on the right or bottom edge is outside. A point on a border
    // shared by two displays therefore matches just one of them.
    bool holds_point(ScreenRect area, ScreenPoint at)
    {
        Box const a = box(area);
        return at.x >= a.x && at.x < a.x + a.width && at.y >= a.y && at.y < a.y + a.height;
    }

}

ScreenPoint snap_ball_position(ScreenRect ball, ScreenRect work_area, std::int32_t margin, bool snap)
{
    Box const b = box(ball);
    Box const w = box(work_area);
    std::int64_t const m = margin;
    std::int64_t const min_x = w.x + m;
    // max keeps the range non-empty when the ball plus both margins is wider than the work area;
    // clamp then yields min_x, the left margin.
    std::int64_t const max_x = std::max(min_x, w.x + w.width - b.width - m);
    std::int64_t const min_y = w.y + m;
    std::int64_t const max_y = std::max(min_y, w.y + w.height - b.height - m);
    // Example: work area x 0..1920, ball 64 wide at x 1500, margin 8. With snapping, centre 1532
    // is not left of 960, so x becomes 1920 − 64 − 8 = 1848. Without snapping, x stays 1500.
    std::int64_t const x
        = snap ? (b.x + b.width / 2 < w.x + w.width / 2 ? min_x : max_x) : std::clamp(b.x, min_x, max_x);
    return point(x, std::clamp(b.y, min_y, max_y));
}

std::int32_t ball_margin(double scale) { return scaled_length<std::int32_t>(ball_logical_margin, scale); }

ScreenPoint default_ball_position(ScreenRect work_area, std::uint32_t ball_width)
{
    Box const w = box(work_area);
    // For a work area 1040 high, 1040 × 0.68 = 707.2 is truncated to 707 pixels below its top.
    std::int64_t const down
        = saturating_cast<std::int32_t>(static_cast<double>(w.height) * default_ball_height_fraction);
    // ball_width converts to the 64-bit type of the sum, so a ball wider than the work area gives
    // a negative x rather than a wrapped one.
    return point(w.x + w.width - ball_width - default_ball_right_inset, w.y + down);
}

ScreenRect panel_rect(ScreenRect ball, ScreenRect work_area, double scale)
{
    std::uint32_t const width
        = std::min(scaled_length<std::uint32_t>(panel_logical_width, scale), work_area.size.width);
    std::uint32_t const height
        = std::min(scaled_length<std::uint32_t>(panel_logical_height, scale), work_area.size.height);
    std::int64_t const gap = scaled_length<std::int32_t>(panel_logical_gap, scale);
    Box const b = box(ball);
    Box const w = box(work_area);
    std::int64_t const right = b.x + b.width + gap;
    // The panel goes right of the ball when all of it fits. Otherwise its right edge is gap pixels
    // left of the ball; clamping follows.
    std::int64_t const x = right + width <= w.x + w.width ? right : b.x - gap - width;
    // Bottom edges are aligned, so the panel extends upward from the ball's bottom.
    std::int64_t const y = b.y + b.height - height;
    return { point(std::clamp(x, w.x, std::max(w.x, w.x + w.width - width)),
                 std::clamp(y, w.y, std::max(w.y, w.y + w.height - height))),
        { width, height } };
}

std::optional<displays::Display> display_of_window(ScreenRect window, std::span<displays::Display const> displays)
{
    Box const v = box(window);
    std::optional<displays::Display> best;
    std::int64_t best_area = 0;
    for (auto const& display : displays) {
        Box const d = box(display.bounds);
        // Overlap area on both axes. Only a strictly larger area replaces the best so far, so on a
        // tie the earlier display in the list wins.
        std::int64_t const area = overlap(v.x, v.width, d.x, d.width) * overlap(v.y, v.height, d.y, d.height);
        if (area > best_area) {
            best = display;
            best_area = area;
        }
    }
    // A window with zero width or height overlaps nothing, so its origin picks the display
    // instead.
    if (!best && (v.width == 0 || v.height == 0)) {
        for (auto const& display : displays) {
            if (holds_point(display.bounds, window.origin))
                return display;
        }
    }
    // A window that touches no display falls back to the primary display.
    return best ? best : primary_display(displays);
}

std::optional<displays::Display> primary_display(std::span<displays::Display const> displays)
{
    for (auto const& display : displays) {
        if (display.primary)
            return display;
    }
    return std::nullopt;
}

}
