// The real client's diagnostics panel under Xvfb: a signed-in user opens "设备诊断", the overview reads
// this display, a run samples and draws its chart, and "提前结束" ends it with a report. The panel's
// controls are found by their colours along fixed columns of the 1440 × 940 window, since the
// overview's height follows the machine's own texts.

#include "gui/pixel_colours.h"
#include "gui/signed_in_client.h"

#include <cstdlib>
#include <optional>

using namespace kavrion::testing;
using namespace kavrion::testing::signed_in;

namespace {

constexpr Point diagnostics_entry { 80, 407 };
// The column through the right-aligned run buttons, the column through the chart's first ten seconds,
// and the finish button's distance from the mark button's centre.
constexpr int run_buttons_column = 1330;
constexpr int mark_button_column = 1130;
constexpr int chart_column = 432;
constexpr int finish_offset = 130;
// Enough wheel steps to reach either end of the panel.
constexpr int panel_scroll = 15;
constexpr int panel_top = 100;
constexpr int panel_bottom = 930;
// The primary buttons' fill, the same in both themes.
constexpr unsigned long primary_fill = 0xd82f46;

class ClientDiagnostics : public SignedInClient {
protected:
    // The centre of the first run of the primary fill down the column.
    std::optional<Point> primary_button(int column)
    {
        for (int y = panel_top; y < panel_bottom; ++y) {
            if (m_display.pixel(m_window.id, column, y) != primary_fill)
                continue;
            int bottom = y;
            while (bottom < panel_bottom && m_display.pixel(m_window.id, column, bottom) == primary_fill)
                ++bottom;
            return Point { column, (y + bottom) / 2 };
        }
        return std::nullopt;
    }

    int reddish_pixels(int column)
    {
        int count = 0;
        for (int y = panel_top; y < panel_bottom; ++y)
            count += is_reddish(m_display.pixel(m_window.id, column, y)) ? 1 : 0;
        return count;
    }

    // Wheel steps over the panel: positive down, negative up.
    void scroll(int steps)
    {
        xdotool({ "mousemove", "--sync", std::to_string(m_window.x + 800), std::to_string(m_window.y + 500) });
        for (int step = 0; step < std::abs(steps); ++step)
            xdotool({ "click", steps > 0 ? "5" : "4" });
    }
};

}

TEST_F(ClientDiagnostics, RunsAnAnalysisAndEndsItEarlyWithAReport)
{
    std::unique_ptr<ChildProcess> client;
    ASSERT_TRUE(start_signed_in(client));

    click(diagnostics_entry);
    std::optional<Point> start;
    ASSERT_TRUE(eventually([&] { return primary_button(run_buttons_column).has_value(); }))
        << "the panel shows no start button";
    shot("diagnostics-ready", 4000ms);

    // The chart lies below the window's fold while the run's controls stand above it. Its column is
    // counted before the run: once the run is under way, a busy machine may take longer than the
    // column's ten seconds to scroll down to it, and the line would already be there.
    scroll(panel_scroll);
    ASSERT_TRUE(eventually([&] { return !primary_button(run_buttons_column).has_value(); }))
        << "the panel did not scroll down";
    auto const empty_chart = reddish_pixels(chart_column);
    scroll(-panel_scroll);
    ASSERT_TRUE(eventually([&] { return (start = primary_button(run_buttons_column)).has_value(); }))
        << "the panel did not scroll back up";

    click(*start);
    std::optional<Point> mark;
    ASSERT_TRUE(eventually([&] { return (mark = primary_button(mark_button_column)).has_value(); }))
        << "the run did not start";
    click(*mark);

    scroll(panel_scroll);
    ASSERT_TRUE(eventually([&] { return reddish_pixels(chart_column) > empty_chart; }))
        << "the chart drew no samples";
    shot("diagnostics-sampling", 500ms);
    scroll(-panel_scroll);

    ASSERT_TRUE(eventually([&] { return (mark = primary_button(mark_button_column)).has_value(); }));
    click({ mark->x + finish_offset, mark->y });
    EXPECT_TRUE(eventually([&] { return primary_button(run_buttons_column).has_value(); })) << "the run did not end";
    scroll(panel_scroll / 2);
    shot("diagnostics-partial");
}
