/*
 * Checks the pass rule and the JSON text of the mini window self-check. `passing` builds the
 * readings of a healthy run at a given scale. Each test starts from those readings, changes one of
 * them, and then checks `self_check_passed`, `expected_pixels`, `success_report` or
 * `failure_report`. Because every pass-rule case breaks exactly one condition of a passing
 * baseline, each false verdict pins that one condition. The report tests compare whole texts, so
 * any change to key order, indentation or number form shows up as a mismatch.
 */
#include "mini_smoke/self_check_report.h"

#include <functional>
#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::mini_smoke;

namespace {

// What a healthy run reads at a scale.
SelfCheckReadings passing(double scale = 1)
{
    // Sizes come from the same `expected_pixels` the rule uses. At scale 1.5, for example, the
    // ball is 72 by 72 and the panel 540 by 780.
    auto const px = [scale](double logical) { return expected_pixels(logical, scale); };
    // `ready_pages` is a bit set. With 1 the report says ballIpcReady true and panelIpcReady
    // false, so 1 marks the ball page and 2 the panel page, and 3 marks both.
    return {
        .scale = scale,
        .ball_size = { px(48), px(48) },
        .panel_size = { px(360), px(520) },
        .ball_flags
        = style_flags_json({ .app_window = true, .no_activate = true, .tool_window = true, .topmost = true }),
        .panel_flags = style_flags_json({ .foreground = true, .tool_window = true }),
        .initial_hidden = true,
        .shown_visible = true,
        .shown_focused = false,
        .hidden_visible = false,
        .ready_pages = 3,
        .workbench_present = true,
    };
}

}

// The cases mark the edges of the rule: the flags and field in the second case don't change the
// verdict, while the sizes, visibility, focus, both page bits and the checked flags each do.
TEST(SelfCheckPassRule, FailsWhenAnyOneConditionFails)
{
    struct Case {
        char const* name;
        // `change` edits a fresh copy of the baseline, so one case's edit never reaches the next.
        std::function<void(SelfCheckReadings&)> change;
        bool passed;
    };
    Case const cases[] = {
        { "all well", [](SelfCheckReadings&) {}, true },
        { "flags the rule ignores",
            [](SelfCheckReadings& r) {
                // The ball's appWindow and foreground, the panel's topMost and workbench_present
                // all lie outside the rule, so the verdict stays true.
                r.ball_flags["appWindow"] = false;
                r.ball_flags["foreground"] = true;
                r.panel_flags["topMost"] = true;
                r.workbench_present = false;
            },
            true },
        { "ball one pixel too narrow", [](SelfCheckReadings& r) { r.ball_size.width = 47; }, false },
        { "ball one pixel too tall", [](SelfCheckReadings& r) { r.ball_size.height = 49; }, false },
        { "a window visible at the start", [](SelfCheckReadings& r) { r.initial_hidden = false; }, false },
        { "ball not visible after the show", [](SelfCheckReadings& r) { r.shown_visible = false; }, false },
        { "ball still visible after the hide", [](SelfCheckReadings& r) { r.hidden_visible = true; }, false },
        { "ball took the focus", [](SelfCheckReadings& r) { r.shown_focused = true; }, false },
        { "panel page never asked", [](SelfCheckReadings& r) { r.ready_pages = 1; }, false },
        { "ball page never asked", [](SelfCheckReadings& r) { r.ready_pages = 2; }, false },
        { "ball may be activated", [](SelfCheckReadings& r) { r.ball_flags["noActivate"] = false; }, false },
        { "ball in the taskbar", [](SelfCheckReadings& r) { r.ball_flags["toolWindow"] = false; }, false },
        { "ball not above", [](SelfCheckReadings& r) { r.ball_flags["topMost"] = false; }, false },
        { "ball flag as text", [](SelfCheckReadings& r) { r.ball_flags["topMost"] = "true"; }, false },
        { "ball flag as number", [](SelfCheckReadings& r) { r.ball_flags["noActivate"] = 1; }, false },
        { "ball flag missing", [](SelfCheckReadings& r) { r.ball_flags.erase("toolWindow"); }, false },
        { "panel cannot take the focus", [](SelfCheckReadings& r) { r.panel_flags["noActivate"] = true; }, false },
        { "panel in the taskbar", [](SelfCheckReadings& r) { r.panel_flags["toolWindow"] = false; }, false },
        { "panel forced into the taskbar", [](SelfCheckReadings& r) { r.panel_flags["appWindow"] = true; }, false },
        { "panel flag as text", [](SelfCheckReadings& r) { r.panel_flags["appWindow"] = "false"; }, false },
        { "panel too narrow", [](SelfCheckReadings& r) { r.panel_size.width = 359; }, false },
        { "panel too short", [](SelfCheckReadings& r) { r.panel_size.height = 519; }, false },
        { "sizes of another scale", [](SelfCheckReadings& r) { r.scale = 2; }, false },
    };
    // The baseline is rebuilt on each pass, so a failure comes from that case's edit alone.
    for (auto const& c : cases) {
        // The trace puts the case name on any failing expectation.
        SCOPED_TRACE(c.name);
        auto readings = passing();
        c.change(readings);
        // The last case, scale 2 with 48-pixel sizes, fails because 2 expects a 96-pixel ball.
        EXPECT_EQ(self_check_passed(readings), c.passed);
    }
}

// Scaled sizes are rounded, not truncated. With passing(scale) the rule must accept each row,
// which shows it compares against the readings' own scale.
TEST(SelfCheckPassRule, ExpectsPhysicalPixelsOfTheBallsScale)
{
    struct Case {
        double scale;
        std::uint32_t ball;
        std::uint32_t panel_width;
        std::uint32_t panel_height;
    };
    Case const cases[] = {
        { 1, 48, 360, 520 }, { 1.25, 60, 450, 650 }, { 1.5, 72, 540, 780 }, { 2, 96, 720, 1040 },
        { 1.0625, 51, 383, 553 }, // 382.5 and 552.5: halves go away from zero
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(expected_pixels(48, c.scale), c.ball);
        EXPECT_EQ(expected_pixels(360, c.scale), c.panel_width);
        EXPECT_EQ(expected_pixels(520, c.scale), c.panel_height);
        EXPECT_TRUE(self_check_passed(passing(c.scale)));
    }
    // 48 times 1e12 does not fit in 32 bits, so the result is clamped to the largest uint32. A
    // negative scale clamps to 0.
    EXPECT_EQ(expected_pixels(48, 1e12), 4294967295u);
    EXPECT_EQ(expected_pixels(48, -1), 0u);
}

// The report keeps the measured values even when the run fails, and with `ready_pages` set to 1
// only the ball's IPC flag is true.
TEST(SelfCheckReport, SuccessFormIsPrettyWithSortedKeys)
{
    auto readings = passing(1.5);
    // A ball height of 70 against the 72 expected at 1.5 is enough to turn `passed` false.
    readings.ball_size = { 72, 70 };
    readings.ready_pages = 1;
    // Keys are sorted at every depth with two-space indents. ballDoesNotFocus is the negation of
    // shown_focused, and showHideLifecycle is true because the ball was visible after the show and
    // not after the hide.
    EXPECT_EQ(success_report(readings), R"({
  "autostartWritten": false,
  "ballDoesNotFocus": true,
  "ballFlags": {
    "appWindow": true,
    "foreground": false,
    "noActivate": true,
    "toolWindow": true,
    "topMost": true
  },
  "ballIpcReady": true,
  "ballSize": {
    "height": 70,
    "width": 72
  },
  "clientVersion": "0.7.6",
  "hotkeysRegistered": false,
  "initialHidden": true,
  "panelFlags": {
    "appWindow": false,
    "foreground": true,
    "noActivate": false,
    "toolWindow": true,
    "topMost": false
  },
  "panelIpcReady": false,
  "panelSize": {
    "height": 780,
    "width": 540
  },
  "passed": false,
  "scaleFactor": 1.5,
  "settingsWritten": false,
  "showHideLifecycle": true,
  "trayCreated": false,
  "workbenchPresent": true
})");
}

TEST(SelfCheckReport, ScaleIsAlwaysANumberAndTheLifecycleNeedsBothHalves)
{
    auto readings = passing();
    // At scale 1 the value is written as 1.0, so readers always get a floating-point number.
    EXPECT_NE(success_report(readings).find("\"scaleFactor\": 1.0,"), std::string::npos);
    EXPECT_NE(success_report(readings).find("\"passed\": true,"), std::string::npos);
    // One half of the lifecycle failing, here the ball still visible after the hide, is enough to
    // make showHideLifecycle false.
    readings.hidden_visible = true;
    EXPECT_NE(success_report(readings).find("\"showHideLifecycle\": false,"), std::string::npos);
}

TEST(SelfCheckReport, FailureFormHoldsOnlyTheErrorAndPassed)
{
    // The failure form has only two keys in sorted order. Chinese text is written as is, while
    // quotes and the newline are escaped.
    EXPECT_EQ(failure_report("窗口暂时不可用"), "{\n  \"error\": \"窗口暂时不可用\",\n  \"passed\": false\n}");
    EXPECT_EQ(
        failure_report("a \"quoted\"\ntext"), "{\n  \"error\": \"a \\\"quoted\\\"\\ntext\",\n  \"passed\": false\n}");
}
