/*
 * Checks the placement arithmetic of the floating ball and its panel: where a released ball
 * settles inside a work area, the scaled margin and the default spot, the panel's rectangle beside
 * the ball, and which display holds a window. Each test runs a table of cases under SCOPED_TRACE,
 * so a failure names its case, and every expected value can be traced by hand from the rectangles
 * given.
 */
#include "mini/placement_math.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace kavrion;
using namespace kavrion::mini;

namespace {

// With a 48-pixel ball and margin 8, x may run from 8 to 1920 − 48 − 8 = 1864 and y from 8 to 1080
// − 48 − 8 = 1024.
constexpr ScreenRect full_hd { { 0, 0 }, { 1920, 1080 } };

ScreenRect square(std::int32_t x, std::int32_t y, std::uint32_t side) { return { { x, y }, { side, side } }; }

}

TEST(BallPlacement, ClampsIntoTheWorkAreaAndSnapsToTheNearerSide)
{
    struct Case {
        char const* name;
        ScreenRect ball;
        ScreenRect work_area;
        std::int32_t margin;
        bool snap;
        ScreenPoint expected;
    };
    // The middle of full_hd is x 960: at 936 the centre 936 + 24 = 960 goes right to 1864, and at
    // 935 the centre 959 goes left to 8. On the left display the centre −76 lies right of that
    // area's middle −640, so x becomes 0 − 48 − 8 = −56; on the second display the centre 2030
    // lies left of 3200, so x becomes 1920 + 12.
    Case const cases[] = {
        { "centre exactly on the middle goes right", square(936, 500, 48), full_hd, 8, true, { 1864, 500 } },
        { "one pixel left of the middle goes left", square(935, 500, 48), full_hd, 8, true, { 8, 500 } },
        { "snapping never moves it vertically", square(1500, 300, 48), full_hd, 8, true, { 1864, 300 } },
        { "above the top is clamped down", square(1500, -200, 48), full_hd, 8, true, { 1864, 8 } },
        { "below the bottom is clamped up", square(10, 5000, 48), full_hd, 8, true, { 8, 1024 } },
        { "not snapping: half outside the left edge", square(-24, 500, 48), full_hd, 8, false, { 8, 500 } },
        { "not snapping: inside the margins stays", square(700, 400, 48), full_hd, 8, false, { 700, 400 } },
        { "not snapping: beyond the right edge", square(1900, 400, 48), full_hd, 8, false, { 1864, 400 } },
        { "narrower than ball and margins, snapping", square(30, 50, 48), { { 0, 0 }, { 60, 500 } }, 8, true,
            { 8, 50 } },
        { "narrower than ball and margins, not snapping", square(30, 50, 48), { { 0, 0 }, { 60, 500 } }, 8, false,
            { 8, 50 } },
        { "second display right of the first", square(2000, 100, 60), { { 1920, 0 }, { 2560, 1400 } }, 12, true,
            { 1932, 100 } },
        { "display left of the primary", square(-100, 100, 48), { { -1280, 0 }, { 1280, 1024 } }, 8, true,
            { -56, 100 } },
        { "far corners do not overflow", square(std::numeric_limits<std::int32_t>::max(), 0, 48),
            { { std::numeric_limits<std::int32_t>::max() - 100, 0 }, { 4294967295u, 4294967295u } }, 8, false,
            { std::numeric_limits<std::int32_t>::max(), 8 } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(snap_ball_position(c.ball, c.work_area, c.margin, c.snap), c.expected);
    }
}

TEST(BallPlacement, MarginAndDefaultPositionFollowTheirRounding)
{
    struct Case {
        double scale;
        std::int32_t margin;
    };
    // ball_margin is 8 × scale rounded; NaN gives 0, and a product beyond int32 gives its maximum
    // rather than wrapping.
    Case const cases[] = { { 1, 8 }, { 1.25, 10 }, { 1.5, 12 }, { 1.75, 14 }, { 1.0625, 9 } /* 8.5 rounds up */,
        { std::nan(""), 0 }, { 1e300, std::numeric_limits<std::int32_t>::max() } };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(ball_margin(c.scale), c.margin);
    }

    // 24 physical pixels from the right whatever the scale; y = wy + trunc(wh × 0.68).
    EXPECT_EQ(default_ball_position(full_hd, 48), (ScreenPoint { 1848, 734 }));
    // x = 1920 + 2560 − 84 − 24 = 4372, and y adds trunc(1399 × 0.68) = trunc(951.32) to the
    // area's top of 40.
    EXPECT_EQ(default_ball_position({ { 1920, 40 }, { 2560, 1399 } }, 84), (ScreenPoint { 4372, 40 + 951 }));
}

TEST(PanelPlacement, SitsBesideTheBallBottomAlignedInsideTheWorkArea)
{
    struct Case {
        char const* name;
        ScreenRect ball;
        ScreenRect work_area;
        double scale;
        ScreenRect expected;
    };
    // At scale 1 the panel is 360 × 520, 12 pixels from the ball, with bottoms aligned: a ball at
    // x 8 ends at 56, so the panel starts at 68 with its top at 734 + 48 − 520 = 262. Near the
    // right edge it goes left to 1864 − 12 − 360 = 1492, and near the top the negative 56 − 520 is
    // clamped to 0.
    Case const cases[] = {
        { "right of the ball", square(8, 734, 48), full_hd, 1, { { 68, 262 }, { 360, 520 } } },
        { "left of a ball near the right edge", square(1864, 734, 48), full_hd, 1, { { 1492, 262 }, { 360, 520 } } },
        { "pushed down near the top", square(8, 8, 48), full_hd, 1, { { 68, 0 }, { 360, 520 } } },
        { "scale 1.25: 450 × 650, gap 15", square(1000, 800, 60), { { 0, 0 }, { 2400, 1350 } }, 1.25,
            { { 1075, 210 }, { 450, 650 } } },
        { "scale 1.5: 540 × 780, gap 18", square(1000, 900, 72), { { 0, 0 }, { 2880, 1620 } }, 1.5,
            { { 1090, 192 }, { 540, 780 } } },
        { "work area smaller than the panel", square(8, 8, 48), { { 0, 0 }, { 300, 400 } }, 1,
            { { 0, 0 }, { 300, 400 } } },
        { "work area not at the origin", square(3800, 1300, 48), { { 1920, 40 }, { 1920, 1360 } }, 1,
            { { 3428, 828 }, { 360, 520 } } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(panel_rect(c.ball, c.work_area, c.scale), c.expected);
    }
}

TEST(DisplayChoice, TheDisplayHoldingMostOfTheWindowElseThePrimary)
{
    using displays::Display;
    Display const left { { { 0, 0 }, { 1920, 1080 } }, { { 0, 0 }, { 1920, 1040 } }, 1, false };
    Display const right { { { 1920, 0 }, { 2560, 1440 } }, { { 1920, 0 }, { 2560, 1400 } }, 1.5, true };
    std::vector const both { left, right };

    // 1900 to 1948 puts 20 columns on left and 28 on right; at 1890 the split is 30 to 18, so left
    // wins.
    EXPECT_EQ(display_of_window(square(1900, 100, 48), both), right) << "28 of 48 columns on the right";
    EXPECT_EQ(display_of_window(square(1890, 100, 48), both), left);
    EXPECT_EQ(display_of_window(square(-5000, -5000, 48), both), right) << "off every display: the primary";
    std::vector const no_primary { left };
    EXPECT_EQ(display_of_window(square(-5000, -5000, 48), no_primary), std::nullopt);
    EXPECT_EQ(display_of_window(square(10, 10, 48), std::vector<Display> {}), std::nullopt);
}
