/*
 * Checks fit_bounds over a table of requested rectangles, client sizes and scales. The client size
 * is divided by the scale to give logical pixels. A rectangle is accepted only if all four numbers
 * are finite, x is not negative, y is at least 44, and its top-left corner lies strictly inside
 * the logical area; its far edges are then clipped to that area. Every refusal gives the same
 * error text.
 */
#include "embedded_workspaces/workspace_bounds.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace kavrion;
using kavrion::records::Bounds;

namespace {

// Used to show that a NaN or infinite value in any of the four fields is refused.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

TEST(FitWorkspaceBounds, AcceptsOnlyARectangleBelowTheTitleAreaAndClipsItToTheClientArea)
{
    struct Case {
        char const* name;
        Bounds asked;
        double inner_width;
        double inner_height;
        double scale;
        std::optional<Bounds> fitted; // none: refused
    };
    // Clipped case: 1800 by 1200 physical pixels at scale 1.5 give 1200 by 800 logical, so from
    // (100, 50) the width clips to 1100 and the height to 750. A width or height of 0.5 is refused
    // when asked, yet the right-edge case may clip down to 0.5.
    Case const cases[] = {
        { "clipped at scale 1.5", { 100, 50, 2000, 2000 }, 1800, 1200, 1.5, Bounds { 100, 50, 1100, 750 } },
        { "the whole area below the title", { 0, 44, 1200, 756 }, 1800, 1200, 1.5, Bounds { 0, 44, 1200, 756 } },
        { "a corner half a pixel from the right edge", { 1199.5, 44, 300, 300 }, 1200, 800, 1,
            Bounds { 1199.5, 44, 0.5, 300 } },
        { "y 43.5", { 0, 43.5, 100, 100 }, 1200, 800, 1, std::nullopt },
        { "x -0.5", { -0.5, 44, 100, 100 }, 1200, 800, 1, std::nullopt },
        { "width 0.5", { 0, 44, 0.5, 100 }, 1200, 800, 1, std::nullopt },
        { "height 0.5", { 0, 44, 100, 0.5 }, 1200, 800, 1, std::nullopt },
        { "x NaN", { nan, 44, 100, 100 }, 1200, 800, 1, std::nullopt },
        { "y NaN", { 0, nan, 100, 100 }, 1200, 800, 1, std::nullopt },
        { "width NaN", { 0, 44, nan, 100 }, 1200, 800, 1, std::nullopt },
        { "height NaN", { 0, 44, 100, nan }, 1200, 800, 1, std::nullopt },
        { "x infinite", { infinity, 44, 100, 100 }, 1200, 800, 1, std::nullopt },
        { "y infinite", { 0, infinity, 100, 100 }, 1200, 800, 1, std::nullopt },
        { "width infinite", { 0, 44, infinity, 100 }, 1200, 800, 1, std::nullopt },
        { "height infinite", { 0, 44, 100, -infinity }, 1200, 800, 1, std::nullopt },
        { "a client area 44 high", { 0, 44, 100, 100 }, 1200, 44, 1, std::nullopt },
        { "a client area of no width", { 0, 44, 100, 100 }, 0, 800, 1, std::nullopt },
        { "a scale of zero", { 0, 44, 100, 100 }, 1200, 800, 0, std::nullopt },
        { "the corner on the right edge", { 1200, 44, 100, 100 }, 1200, 800, 1, std::nullopt },
        { "the corner on the bottom edge", { 0, 800, 100, 100 }, 1200, 800, 1, std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // The client width and height are physical pixels; the scale converts them to logical
        // ones.
        auto const fitted = embedded_workspaces::fit_bounds(c.asked, c.inner_width, c.inner_height, c.scale);
        ASSERT_EQ(fitted.ok(), c.fitted.has_value());
        // The refusal text is the same whichever field is wrong.
        if (c.fitted)
            EXPECT_EQ(*fitted, *c.fitted);
        else
            EXPECT_EQ(fitted.error().text(), "工作区尺寸无效");
    }
}

}
