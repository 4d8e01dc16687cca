/*
 * Computes the card's screen rectangle and applies it to the window. card_rect scales the logical
 * size to each display and fits it to that display's work area. It then picks a display: the one
 * holding a point just inside the saved corner, else the first non-primary display, else the first
 * one listed. place_mini_card reads the display list and the saved position, then moves and
 * resizes the window, in that order.
 */
#include "mini_card/card_placement.h"

#include "common/window_labels.h"
#include "mini/placement_math.h"
#include "platform/shell/app.h"
#include "platform/shell/window_operations.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace kavrion::mini_card {

namespace {

    // By CardSize, in its order.
    constexpr std::array<shell::LogicalSize, 3> card_sizes { { { 420, 372 }, { 560, 456 }, { 760, 584 } } };
    constexpr double default_margin = 24;
    // A saved corner counts for the display that holds the point this far right of and below it.
    constexpr std::int32_t corner_probe = 16;

    // A scaled length larger than the work area's width or height is cut down to it, and a result
    // of 0 becomes 1.
    std::uint32_t fitted_length(double logical, double scale, std::uint32_t room)
    {
        return std::max<std::uint32_t>(1, std::min(mini::scaled_length<std::uint32_t>(logical, scale), room));
    }

    ScreenSize card_size_on(displays::Display const& display, shell::LogicalSize size)
    {
        auto const& work = display.work_area.size;
        return { fitted_length(size.width, display.scale, work.width),
            fitted_length(size.height, display.scale, work.height) };
    }

    // Widened to 64 bits before adding, so a corner near the int32 maximum saturates instead of
    // overflowing.
    std::int32_t probe(std::int32_t coordinate)
    {
        return mini::saturating_cast<std::int32_t>(std::int64_t { coordinate } + corner_probe);
    }

    // Half-open test: a point on the right or bottom edge lies outside. The edges are summed in 64
    // bits so origin plus size cannot overflow.
    bool holds(ScreenRect const& area, std::int32_t x, std::int32_t y)
    {
        std::int64_t const left = area.origin.x;
        std::int64_t const top = area.origin.y;
        return x >= left && x < left + area.size.width && y >= top && y < top + area.size.height;
    }

    // Held between low and high; low wins when the two cross.
    std::int64_t held(std::int64_t value, std::int64_t low, std::int64_t high)
    {
        return std::max(low, std::min(value, high));
    }

    ScreenPoint point(std::int64_t x, std::int64_t y)
    {
        return { mini::saturating_cast<std::int32_t>(x), mini::saturating_cast<std::int32_t>(y) };
    }

    // Clamps the saved corner so that the whole card stays inside the work area. The size keeps
    // its fitted value and only the corner moves.
    ScreenRect at_saved_corner(displays::Display const& display, Position saved, ScreenSize size)
    {
        auto const& work = display.work_area;
        std::int64_t const right = std::int64_t { work.origin.x } + work.size.width - size.width;
        std::int64_t const bottom = std::int64_t { work.origin.y } + work.size.height - size.height;
        return { point(held(saved.x, work.origin.x, right), held(saved.y, work.origin.y, bottom)), size };
    }

    // Rounds toward negative infinity: -5 gives -3, where -5 / 2 would give -2.
    std::int64_t floor_half(std::int64_t value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

    // The right edge sits the scaled margin in from the work area, but never left of it. On the
    // primary display the top sits at most the margin below the top; on other displays the card is
    // centred vertically. E.g. work area 1920x1040 at 0,0, card 630x558, margin 24: x = 1920 - 630
    // - 24 = 1266; primary y = min(482, 24) = 24, other y = 241.
    ScreenRect at_default_place(displays::Display const& display, ScreenSize size)
    {
        auto const& work = display.work_area;
        std::int64_t const margin = mini::scaled_length<std::int32_t>(default_margin, display.scale);
        std::int64_t const x = std::max<std::int64_t>(
            work.origin.x, std::int64_t { work.origin.x } + work.size.width - size.width - margin);
        std::int64_t const spare_height = std::int64_t { work.size.height } - size.height;
        std::int64_t const y
            = work.origin.y + (display.primary ? std::min(spare_height, margin) : floor_half(spare_height));
        return { point(x, y), size };
    }

}

// Indexes the table by the enum's value, so only values below 3 are valid.
shell::LogicalSize card_logical_size(CardSize size) { return card_sizes[static_cast<std::size_t>(size)]; }

Result<ScreenRect> card_rect(
    std::span<displays::Display const> displays, std::optional<Position> saved, shell::LogicalSize size)
{
    // A saved corner counts only when its probe point lies in some display's work area; otherwise
    // the default place is used.
    if (saved) {
        auto const x = probe(saved->x);
        auto const y = probe(saved->y);
        auto const found = std::ranges::find_if(displays, [&](auto const& d) { return holds(d.work_area, x, y); });
        if (found != displays.end())
            return at_saved_corner(*found, *saved, card_size_on(*found, size));
    }
    // The first non-primary display is taken, else the first listed one. An empty list reaches the
    // error below.
    auto chosen = std::ranges::find_if(displays, [](auto const& d) { return !d.primary; });
    if (chosen == displays.end())
        chosen = displays.begin();
    if (chosen == displays.end())
        return Error(no_display_text);
    return at_default_place(*chosen, card_size_on(*chosen, size));
}

Result<void> place_mini_card(shell::App& app, CardState& card)
{
    auto const facility = app.state<displays::Displays>();
    // A missing display facility and a failed listing both end in no_display_text.
    auto const listed = facility ? facility->list() : Result<std::vector<displays::Display>>(Error(""));
    if (!listed)
        return Error(no_display_text);
    std::optional<Position> saved;
    {
        // The position is copied and its lock is released before the state lock and the window
        // work below.
        auto position = card.position.lock();
        if (!position)
            return Error(card_position_unavailable_text);
        saved = **position;
    }
    // The size comes from a snapshot that takes the state lock alone, after the position lock was
    // dropped.
    auto const rect = card_rect(*listed, saved, card_logical_size(snapshot_card_state(card).size));
    if (!rect)
        return rect.error();
    // A failed move returns before any resize is attempted.
    if (!shell::move_window(app.runtime(), mini_card_label, rect->origin))
        return Error(not_moved_text);
    if (!shell::resize_window(app.runtime(), mini_card_label, rect->size))
        return Error(not_resized_text);
    return {};
}

}
