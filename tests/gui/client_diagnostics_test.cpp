// The real client's diagnostics panel under Xvfb: a signed-in user opens "设备诊断", the overview reads
// this display, a run samples and draws its chart, and "提前结束" ends it with a report. The panel's
// controls are found by their colours along fixed columns of the 1440 × 940 window, since the
// overview's height follows the machine's own texts; every search reads one picture of the panel, so
// that a panel still scrolling cannot mix two of its positions.

#include "gui/pixel_colours.h"
#include "gui/signed_in_client.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

using namespace kavrion::testing;
using namespace kavrion::testing::signed_in;

namespace {

constexpr Point diagnostics_entry { 80, 407 };
// The column through the right-aligned run buttons, the column through the mark button, and the
// finish button's distance from the mark button's centre.
constexpr int run_buttons_column = 1330;
constexpr int mark_button_column = 1130;
constexpr int finish_offset = 130;
// The part of the window the panel's searches read.
constexpr int panel_left = 200;
constexpr int panel_right = 1400;
constexpr int panel_top = 100;
constexpr int panel_bottom = 930;
// The chart's drawing while a run samples: from its left end to its right, and its rows counted from
// the mark button's top. Nothing in it is red but the samples' line and the last sample's dot.
constexpr int chart_left = 241;
constexpr int chart_right = 1376;
constexpr int chart_top_below_mark = 271;
constexpr int chart_bottom_below_mark = 449;
// How far one wheel step scrolls the panel in this window, and the steps down to the report.
constexpr int wheel_step = 95;
constexpr int report_scroll = 7;
// The primary buttons' fill, the same in both themes.
constexpr unsigned long primary_fill = 0xd82f46;

// The rows [top, bottom) of a stretch of one colour down a column.
struct Span {
    int top;
    int bottom;
};

// One picture of the panel's part of the window.
class PanelPicture {
public:
    explicit PanelPicture(X11Picture picture)
        : m_picture(std::move(picture))
    {
    }

    // The first stretch of the primary fill down the column.
    std::optional<Span> primary_span(int column) const
    {
        for (int y = panel_top; y < panel_bottom; ++y) {
            if (m_picture.pixel(column, y) != primary_fill)
                continue;
            int bottom = y;
            while (bottom < panel_bottom && m_picture.pixel(column, bottom) == primary_fill)
                ++bottom;
            return Span { y, bottom };
        }
        return std::nullopt;
    }

    bool has_reddish(int left, int top, int right, int bottom) const
    {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (is_reddish(m_picture.pixel(x, y)))
                    return true;
        return false;
    }

private:
    X11Picture m_picture;
};

class ClientDiagnostics : public SignedInClient {
protected:
    PanelPicture picture()
    {
        return PanelPicture(
            m_display.picture(m_window.id, panel_left, panel_top, panel_right - panel_left, panel_bottom - panel_top));
    }

    std::optional<Span> primary_span(int column) { return picture().primary_span(column); }

    // The centre of the first button of the primary fill down the column.
    std::optional<Point> primary_button(int column)
    {
        auto const span = primary_span(column);
        return span ? std::optional<Point>({ column, (span->top + span->bottom) / 2 }) : std::nullopt;
    }

    bool mark_button_at(int top) { return primary_span(mark_button_column).value_or(Span {}).top == top; }

    // Whether one picture shows the mark button and below it the chart's drawing with red in it.
    bool chart_shows_samples()
    {
        auto const panel = picture();
        auto const mark = panel.primary_span(mark_button_column);
        return mark && mark->top + chart_bottom_below_mark <= panel_bottom
            && panel.has_reddish(
                chart_left, mark->top + chart_top_below_mark, chart_right, mark->top + chart_bottom_below_mark);
    }

    // Wheel steps over the panel, positive down and negative up, in one xdotool run after the pointer's
    // move; not "--sync", which waits about 15 seconds when the pointer is already there.
    void scroll(int steps)
    {
        if (steps == 0)
            return;
        xdotool({ "mousemove", std::to_string(m_window.x + 800), std::to_string(m_window.y + 500), "click", "--repeat",
            std::to_string(std::abs(steps)), steps > 0 ? "5" : "4" });
    }
};

}

TEST_F(ClientDiagnostics, RunsAnAnalysisAndEndsItEarlyWithAReport)
{
    std::unique_ptr<ChildProcess> client;
    ASSERT_TRUE(start_signed_in(client));

    click(diagnostics_entry);
    std::optional<Point> start;
    ASSERT_TRUE(eventually([&] { return (start = primary_button(run_buttons_column)).has_value(); }))
        << "the panel shows no start button";
    shot("diagnostics-ready", 4000ms);

    // The run ends itself after 60 seconds: up to "提前结束" the wheel is given only the steps the chart
    // needs, and the panel is read where they bring it to rest, since a busy machine takes seconds to
    // follow them.
    click(*start);
    std::optional<Span> mark;
    ASSERT_TRUE(eventually([&] { return (mark = primary_span(mark_button_column)).has_value(); }))
        << "the run did not start";
    Point const mark_centre { mark_button_column, (mark->top + mark->bottom) / 2 };
    click(mark_centre);

    // The chart lies below the window's fold, the run's controls above it.
    int const steps = std::max(0, (mark->top + chart_bottom_below_mark - panel_bottom + wheel_step - 1) / wheel_step);
    scroll(steps);
    ASSERT_TRUE(eventually([&] { return mark_button_at(mark->top - steps * wheel_step); }))
        << "the panel did not scroll down to the chart";
    ASSERT_TRUE(eventually([&] { return chart_shows_samples(); })) << "the chart drew no samples";
    shot("diagnostics-sampling", 500ms);
    // A step more than it went down: the panel stops at its top.
    scroll(-(steps + 1));
    ASSERT_TRUE(eventually([&] { return mark_button_at(mark->top); })) << "the panel did not scroll back up";

    click({ mark_centre.x + finish_offset, mark_centre.y });
    EXPECT_TRUE(eventually([&] { return primary_button(run_buttons_column).has_value(); })) << "the run did not end";
    scroll(report_scroll);
    shot("diagnostics-partial");
}
