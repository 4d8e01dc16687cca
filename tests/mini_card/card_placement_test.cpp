/*
 * Checks where the card goes: a saved corner, pushed inside the display it belongs to, or
 * otherwise the right edge of the chosen display. Sizes are in logical units, scaled by that
 * display.
 */
#include "mini_card/card_placement.h"

#include <gtest/gtest.h>
#include <limits>

using namespace kavrion;
using namespace kavrion::mini_card;

namespace {

// The work area also stands as the display's bounds.
displays::Display display(ScreenRect work, double scale, bool primary) { return { work, work, scale, primary }; }

constexpr ScreenRect first_work { { 0, 0 }, { 1920, 1040 } };
constexpr ScreenRect second_work { { 1920, 0 }, { 1920, 1040 } };
constexpr std::int32_t int_max = std::numeric_limits<std::int32_t>::max();

}

TEST(CardPlacement, SavedCornerOrTheRightEdgeOfTheDisplayItBelongsTo)
{
    auto const medium = card_logical_size(CardSize::Medium);
    struct Case {
        char const* name;
        std::vector<displays::Display> displays;
        std::optional<Position> saved;
        shell::LogicalSize size;
        ScreenRect expected;
    };
    // Second display at scale 1.25: 560 by 456 becomes 700 by 570; x is 3840 minus 700 minus 30,
    // that is 3110; y centres to (1040 minus 570) over 2, that is 235. The corner 1900 is pushed
    // to 1920 minus 560, that is 1360. A 300-wide work area narrows the card to 300 and centres y
    // at 292. Near the largest coordinate, x is clamped to int_max minus 99 without overflow.
    Case const cases[] = {
        { "top right of the only display", { display(first_work, 1, true) }, std::nullopt, medium,
            { { 1336, 24 }, { 560, 456 } } },
        { "centred at the right of a second display",
            { display(first_work, 1, true), display(second_work, 1.25, false) }, std::nullopt, medium,
            { { 3110, 235 }, { 700, 570 } } },
        { "a saved corner pushed inside", { display(first_work, 1, true) }, Position { 1900, 100 }, medium,
            { { 1360, 100 }, { 560, 456 } } },
        { "a saved corner kept where the card fits", { display(first_work, 1, true) }, Position { 40, 60 },
            card_logical_size(CardSize::Small), { { 40, 60 }, { 420, 372 } } },
        { "a saved corner on no display", { display(first_work, 1, true) }, Position { 5000, 100 }, medium,
            { { 1336, 24 }, { 560, 456 } } },
        { "a work area narrower than the card", { display({ { 100, 0 }, { 300, 1040 } }, 1, false) }, std::nullopt,
            medium, { { 100, 292 }, { 300, 456 } } },
        { "no primary display: the first, centred", { display(first_work, 1, false), display(second_work, 1, false) },
            std::nullopt, medium, { { 1336, 292 }, { 560, 456 } } },
        { "a corner near the largest coordinate", { display({ { int_max - 99, 0 }, { 100, 1040 } }, 1, true) },
            Position { int_max - 5, 10 }, medium, { { int_max - 99, 10 }, { 100, 456 } } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const rect = card_rect(c.displays, c.saved, c.size);
        ASSERT_TRUE(rect) << rect.error().text();
        EXPECT_EQ(rect->origin.x, c.expected.origin.x);
        EXPECT_EQ(rect->origin.y, c.expected.origin.y);
        EXPECT_EQ(rect->size, c.expected.size);
    }
}

TEST(CardPlacement, WithoutADisplayThereIsNoPlace)
{
    // With no display, even a saved corner gives no place.
    auto const rect = card_rect({}, Position { 0, 0 }, card_logical_size(CardSize::Large));
    ASSERT_FALSE(rect);
    EXPECT_EQ(rect.error().text(), "显示器不可用");
}
