/*
 * Runs the assistant's smoke-test self-check and ends the application with its verdict.
 * run_mini_self_check waits for both pages to report ready, then read_windows takes the ball's and
 * panel's geometry and style flags, checks that both windows start hidden, and shows and hides the
 * ball. read_windows stops at the first operation that fails, and that error becomes the failure
 * report. The panel is placed before its size is read. The hidden check runs before the
 * show-and-hide, so initial_hidden records the state before this code showed anything.
 */
#include "mini_smoke/self_check.h"

#include "common/window_labels.h"
#include "mini/assistant_windows.h"
#include "mini/mini_runtime.h"
#include "mini/mini_state.h"
#include "mini/placement.h"
#include "mini_smoke/self_check_report.h"
#include "platform/files/whole_file.h"
#include "platform/shell/app.h"
#include "platform/shell/window_operations.h"
#include "platform/shell/window_requests.h"

#include <chrono>
#include <thread>

namespace kavrion::mini_smoke {

namespace {

    // With 40 reads and 250 ms between them, the wait lasts at most about 10 s.
    constexpr int page_wait_reads = 40;
    constexpr auto page_wait_interval = std::chrono::milliseconds(250);
    constexpr std::uint8_t both_pages = mini::ball_page_ready | mini::other_page_ready;
    constexpr mode_t report_mode = 0644;

    // The wait never fails. After the last read it returns anyway, and self_check_passed then
    // fails on ready_pages if a page never reported.
    void wait_for_pages(mini::Runtime const& runtime)
    {
        for (int read = 0; read < page_wait_reads; ++read) {
            // Other bits are masked off, so extra flags neither end nor prolong the wait.
            if ((runtime.ready_pages.load() & both_pages) == both_pages)
                return;
            std::this_thread::sleep_for(page_wait_interval);
        }
    }

    // Read once the window system has taken what went before, so that what the window manager did
    // in answer shows.
    Result<bool> ask_after_sync(shell::Runtime& runtime, std::string_view label, shell::WindowQuery query)
    {
        if (auto synced = shell::sync_with_window_system(runtime); !synced)
            return synced.error();
        return shell::ask_window(runtime, label, query);
    }

    Result<bool> initially_hidden(shell::Runtime& runtime)
    {
        auto const ball = shell::ask_window(runtime, mini_ball_label, shell::WindowQuery::IsVisible);
        // A failed query returns its error. A visible ball yields false without asking about the
        // panel.
        if (!ball || *ball)
            return ball ? Result<bool>(false) : ball.error();
        auto const panel = shell::ask_window(runtime, mini_panel_label, shell::WindowQuery::IsVisible);
        if (!panel)
            return panel.error();
        // True only when the panel is hidden as well.
        return !*panel;
    }

    // Shows and hides the ball once and leaves it hidden.
    Result<void> show_and_hide_ball(shell::Runtime& runtime, SelfCheckReadings& readings)
    {
        if (auto shown = shell::carry_out_window(runtime, mini_ball_label, shell::WindowRequest::Show); !shown)
            return shown;
        auto const visible = ask_after_sync(runtime, mini_ball_label, shell::WindowQuery::IsVisible);
        if (!visible)
            return visible.error();
        // Focus is asked right after the synced visibility read, with no further sync.
        auto const focused = shell::ask_window(runtime, mini_ball_label, shell::WindowQuery::HasFocus);
        if (!focused)
            return focused.error();
        if (auto hidden = shell::carry_out_window(runtime, mini_ball_label, shell::WindowRequest::Hide); !hidden)
            return hidden;
        auto const still_visible = ask_after_sync(runtime, mini_ball_label, shell::WindowQuery::IsVisible);
        if (!still_visible)
            return still_visible.error();
        // The readings are written only once all four window steps have succeeded. On any error
        // they keep their defaults, and the caller discards them.
        readings.shown_visible = *visible;
        readings.shown_focused = *focused;
        readings.hidden_visible = *still_visible;
        return {};
    }

    Result<SelfCheckReadings> read_windows(shell::App& app, mini::Runtime const& assistant)
    {
        shell::Runtime& runtime = app.runtime();
        // Both windows must be found before anything is read. A missing one ends the check with
        // its error.
        for (auto label : { mini_ball_label, mini_panel_label }) {
            if (auto window = mini::mini_window_by_label(app, label); !window)
                return window.error();
        }
        SelfCheckReadings readings;
        auto const ball = shell::window_geometry(runtime, mini_ball_label);
        if (!ball)
            return ball.error();
        // This scale is the only one read, and self_check_passed uses it for both the ball's and
        // the panel's expected sizes.
        readings.scale = ball->scale;
        readings.ball_size = ball->inner;

        // Placement comes first so that the panel's size is the one it has once placed.
        if (auto placed = mini::place_mini_panel(app); !placed)
            return placed.error();
        auto const panel = shell::window_geometry(runtime, mini_panel_label);
        if (!panel)
            return panel.error();
        readings.panel_size = panel->inner;

        auto const ball_flags = mini::read_window_style_flags(app, mini_ball_label);
        if (!ball_flags)
            return ball_flags.error();
        readings.ball_flags = style_flags_json(*ball_flags);
        auto const panel_flags = mini::read_window_style_flags(app, mini_panel_label);
        if (!panel_flags)
            return panel_flags.error();
        readings.panel_flags = style_flags_json(*panel_flags);

        auto const hidden = initially_hidden(runtime);
        if (!hidden)
            return hidden.error();
        readings.initial_hidden = *hidden;
        if (auto lifecycle = show_and_hide_ball(runtime, readings); !lifecycle)
            return lifecycle.error();

        // Read after the show and hide, so a page that became ready during them still counts.
        readings.ready_pages = assistant.ready_pages.load();
        // Not a Result: a missing workbench is simply recorded as false.
        readings.workbench_present = shell::window_exists(runtime, main_window_label);
        return readings;
    }

    // Written in place: the start-up code reads the report back from this path once the loop ends.
    // Failures are not retried; with no report there (nor without the application's files) the exit
    // code is 1 all the same.
    void write_report(shell::App& app, std::filesystem::path const& path, std::string const& text)
    {
        auto const files = app.state<files::Files>();
        if (!files)
            return;
        (void)files->make_folders(path.parent_path());
        (void)files::write_file_flushed(*files, path, text, report_mode);
    }

}

void run_mini_self_check(shell::App& app, std::filesystem::path const& report_path)
{
    std::string report;
    bool passed = false;
    // Without the assistant runtime, the wait and the readings are skipped, the report carries the
    // error, and passed stays false.
    if (auto const assistant = mini::mini_runtime(app); !assistant) {
        report = failure_report(assistant.error().text());
    } else {
        wait_for_pages(**assistant);
        auto const readings = read_windows(app, **assistant);
        // Passing needs both successful readings and every condition of self_check_passed.
        passed = readings && self_check_passed(*readings);
        report = readings ? success_report(*readings) : failure_report(readings.error().text());
    }
    write_report(app, report_path, report);
    app.exit(passed ? 0 : 1);
}

}
