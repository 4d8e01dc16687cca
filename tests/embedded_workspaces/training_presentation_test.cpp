/*
 * Drives the training presentation functions against TrainingStage's headless main window and
 * checks three results: whether the training state holds a presentation, whether the main window
 * is fullscreen, and the training view's bounds. A presentation starts only when a view of the
 * current generation has been placed, shows a training page and the training workspace is active.
 * It then stretches the view over the whole window and makes the window fullscreen. Ending it, by
 * a toggle, an exact exit message, the page leaving fullscreen or a main-window close, brings back
 * the placed rectangle. The exit script runs once, except when the page itself left fullscreen.
 */
#include "embedded_workspaces/training_presentation.h"
#include "embedded_workspaces/training_stage.h"
#include "embedded_workspaces/training_window_state.h"
#include "platform/shell/window.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::embedded_workspaces;
using kavrion::testing::training_page;

namespace {

using Presentation = kavrion::testing::TrainingStage;
// The rectangle the stage places the view at; ending a presentation must bring the view back to
// it.
constexpr shell::LogicalRect placed { 0, 44, 800, 600 };
// The main window in logical pixels; a running presentation sizes the view to it.
constexpr shell::LogicalRect whole_window { 0, 0, 1440, 940 };

// on_training_window_event reacts only to events labelled "main", as FollowsTheMainWindow checks.
shell::WindowEvent main_event(shell::WindowEvent::Kind kind)
{
    shell::WindowEvent event { "main", kind };
    return event;
}

TEST_F(Presentation, StartsOnceATrainingPageOfAPlacedViewIsShown)
{
    // Shown before any page, and on "about:blank": the mark waits for the page's load report.
    on_training_workspace_shown(app(), "full-training");
    EXPECT_TRUE(place({ 0, 44, 800, 600 }).ok());
    load("about:blank");
    on_training_workspace_shown(app(), "full-training");
    EXPECT_FALSE(presenting());
    EXPECT_FALSE(main_fullscreen());

    load(training_page());
    // Stands in for the load report: given the workspace id and the parsed training URL, it finds
    // the mark left by the earlier show and starts.
    enter_training_presentation_if_pending(app(), "full-training", parse_url(training_page()).value());
    EXPECT_TRUE(presenting());
    EXPECT_TRUE(main_fullscreen());
    // The view now covers the whole 1440 by 940 logical window, not the placed 800 by 600.
    EXPECT_EQ(view_bounds(), whole_window);
    // Started once: a second load report finds no mark.
    EXPECT_FALSE(training->data.lock().value()->pending_generation);
}

TEST_F(Presentation, NeverStartsBeforeTheCurrentViewWasPlaced)
{
    load(training_page());
    on_training_workspace_shown(app(), "full-training");
    EXPECT_FALSE(presenting()) << "never placed";

    ASSERT_TRUE(place({ 0, 44, 800, 600 }).ok());
    generation = reopen(); // the rectangle is the older view's
    on_training_workspace_shown(app(), "full-training");
    EXPECT_FALSE(presenting()) << "placed under an older generation";

    // Nor on another workspace's page, nor while another workspace is active.
    ASSERT_TRUE(place({ 0, 44, 800, 600 }).ok());
    // "/maps" on the official host is not a training page, so the show leaves the presentation
    // off.
    load(training_page("/maps"));
    on_training_workspace_shown(app(), "full-training");
    EXPECT_FALSE(presenting());
    // With another workspace active, even a training path does not start it.
    registry->views.lock().value()->active_workspace = "full-maps";
    load(training_page("/training/reflex"));
    on_training_workspace_shown(app(), "full-training");
    EXPECT_FALSE(presenting());
}

TEST_F(Presentation, HoldsTheViewAgainstPlacementsAndGivesBackTheFirstRectangle)
{
    // Scale 2 over 2880 by 1880 physical pixels gives 1440 by 940 logical, which equals
    // whole_window.
    program.runtime().set_window("main", [](auto& window) { window.metrics = { 2, 2880, 1880 }; });
    present();
    EXPECT_EQ(view_bounds(), whole_window) << "physical pixels over the scale";

    // While presenting, a placement answers true but the view keeps the whole window; the toggle
    // below restores the first rectangle, not this one.
    auto const held = place({ 10, 50, 300, 300 });
    ASSERT_TRUE(held.ok());
    EXPECT_TRUE(*held);
    EXPECT_EQ(view_bounds(), whole_window);
    // Another view is never the presentation's.
    EXPECT_EQ(set_training_view_bounds(app(), "workspace-full-maps", { 1, 2, 3, 4 }).value(), false);

    // A toggle while presenting ends it, answers true and runs the exit-fullscreen script once.
    EXPECT_TRUE(toggle_training_presentation(app(), generation)) << "F11 while presenting";
    EXPECT_FALSE(presenting());
    EXPECT_EQ(view_bounds(), placed);
    EXPECT_FALSE(main_fullscreen());
    EXPECT_EQ(exit_scripts(), 1U);

    // A toggle never starts a presentation; it answers false and runs no second script.
    EXPECT_FALSE(toggle_training_presentation(app(), generation)) << "F11 while not presenting";
    EXPECT_EQ(exit_scripts(), 1U);
}

TEST_F(Presentation, OnlyTheExactExitRequestOfTheCurrentTrainingPageEndsIt)
{
    ASSERT_TRUE(register_training_presentation_handlers(app(), generation).ok());
    present();
    auto const channel = std::string(training_channel_name);
    std::string const exit_request = R"({"type":"kavrion-training-presentation","action":"exit"})";

    struct Case {
        char const* name;
        std::string text;
    };
    // Each is rejected: over the size limit, an extra or duplicate member, another action or type,
    // or text that is not JSON.
    Case const ignored[] = {
        { "129 bytes", exit_request + std::string(129 - exit_request.size(), ' ') },
        { "a third member", R"({"type":"kavrion-training-presentation","action":"exit","x":1})" },
        { "enter", R"({"type":"kavrion-training-presentation","action":"enter"})" },
        { "a repeated member", R"({"type":"kavrion-training-presentation","action":"exit","action":"exit"})" },
        { "not JSON", "exit" },
        { "another type", R"({"type":"kavrion","action":"exit"})" },
    };
    // Padding the exact request with spaces to 129 bytes keeps it valid JSON, so only the length
    // refuses the first case.
    for (auto const& c : ignored) {
        SCOPED_TRACE(c.name);
        views().post_message(label(), channel, c.text);
        // settle runs the posted message's handler before the check.
        program.settle();
        EXPECT_TRUE(presenting());
    }

    // From a page that is not a training page, then from a replaced view's handlers.
    load(training_page("/maps"));
    views().post_message(label(), channel, exit_request);
    program.settle();
    EXPECT_TRUE(presenting()) << "another workspace's page";
    load(training_page("/aim-duel/"));
    // The handlers were registered under this generation; it is kept so it can be made current
    // again below.
    auto const presented = generation;
    // The new generation makes the registered handlers belong to an older view, so they ignore the
    // request.
    generation = reopen();
    views().post_message(label(), channel, exit_request);
    program.settle();
    EXPECT_TRUE(presenting()) << "an older generation";
    EXPECT_EQ(exit_scripts(), 0U);

    generation = presented;
    {
        // Both the test's generation and the registry entry go back to presented, so the
        // registered handlers are current again.
        auto data = registry->data.lock();
        (*data)->workspaces["full-training"].generation = presented;
    }
    // Padded to exactly 128 bytes: at the limit it is accepted, and the /aim-duel/ page with its
    // trailing slash counts as a training page.
    views().post_message(label(), channel, exit_request + std::string(128 - exit_request.size(), ' '));
    program.settle();
    EXPECT_FALSE(presenting()) << "128 bytes";
    EXPECT_EQ(exit_scripts(), 1U);
}

TEST_F(Presentation, ThePagesOwnFullscreenStartsAndEndsIt)
{
    ASSERT_TRUE(register_training_presentation_handlers(app(), generation).ok());
    ASSERT_TRUE(place({ 0, 44, 800, 600 }).ok());
    load(training_page("/preaim"));

    // The page's own fullscreen starts the presentation without on_training_workspace_shown and
    // marks it page_fullscreen.
    views().page_fullscreen(label(), true);
    program.settle();
    ASSERT_TRUE(presenting());
    EXPECT_TRUE(training->data.lock().value()->presentation->page_fullscreen);
    EXPECT_EQ(view_bounds(), whole_window);

    // Leaving the page's fullscreen ends it and brings back the placed rectangle.
    views().page_fullscreen(label(), false);
    program.settle();
    EXPECT_FALSE(presenting());
    EXPECT_EQ(view_bounds(), placed);
    EXPECT_EQ(exit_scripts(), 0U) << "the page has left fullscreen already";
}

// The trainer's exit keys work without a click into it first, and once it ends the keys go to the
// main window's own page again, unless the user has gone to another window meanwhile.
TEST_F(Presentation, TakesTheKeyboardAndGivesItBackToTheMainPage)
{
    // The count of "main:focus-page" requests adds up over the whole test, so each check compares
    // a running total.
    auto const pages_focused = [&] {
        program.settle();
        auto const requests = program.runtime().requests();
        return std::count(requests.begin(), requests.end(), "main:focus-page");
    };
    // The main window is in the foreground, so ending may hand the keyboard back to its page.
    program.runtime().set_foreground("main");
    EXPECT_FALSE(views().view(label())->focused);
    present();
    // Starting moves keyboard focus into the training view.
    EXPECT_TRUE(views().view(label())->focused);
    EXPECT_EQ(pages_focused(), 0) << "the start leaves the keyboard in the view";
    EXPECT_TRUE(toggle_training_presentation(app(), generation));
    // Ending while main is foreground asks once for the main page's focus.
    EXPECT_EQ(pages_focused(), 1);

    // With no foreground window, the second end adds no request, so the total stays at 1.
    program.runtime().set_foreground(std::nullopt);
    present();
    EXPECT_TRUE(toggle_training_presentation(app(), generation));
    EXPECT_EQ(pages_focused(), 1) << "another window keeps the keyboard";
}

TEST_F(Presentation, FollowsTheMainWindow)
{
    present();
    // Scale 1 at 1000 by 700 physical pixels gives a logical window of 1000 by 700.
    program.runtime().set_window("main", [](auto& window) { window.metrics = { 1, 1000, 700 }; });
    on_training_window_event(app(), main_event(shell::WindowEvent::Kind::Moved));
    EXPECT_EQ(view_bounds(), whole_window) << "a move does nothing";
    // A resize fits the view to the window's new logical size.
    on_training_window_event(app(), main_event(shell::WindowEvent::Kind::Resized));
    EXPECT_EQ(view_bounds(), (shell::LogicalRect { 0, 0, 1000, 700 }));
    shell::WindowEvent other { "mini-ball", shell::WindowEvent::Kind::CloseRequested };
    on_training_window_event(app(), other);
    EXPECT_TRUE(presenting()) << "another window's event";

    // The main window's close request ends the presentation, as a toggle would.
    on_training_window_event(app(), main_event(shell::WindowEvent::Kind::CloseRequested));
    EXPECT_FALSE(presenting());
    EXPECT_EQ(view_bounds(), placed);
    EXPECT_EQ(exit_scripts(), 1U);
}

TEST_F(Presentation, TheFullscreenStateComesBackOnceTheWindowIsOnScreen)
{
    present();
    // Minimised, the toggle below answers false and changes nothing.
    program.runtime().set_window("main", [](auto& window) { window.minimized = true; });
    EXPECT_TRUE(toggle_training_presentation(app(), generation) == false) << "no start or end while minimised";
    // Exiting while minimised leaves the window fullscreen until
    // restore_main_window_after_presentation runs with the window back on screen.
    exit_training_presentation(app(), generation, ExitScript::Run);
    EXPECT_TRUE(main_fullscreen()) << "owed while minimised";
    EXPECT_EQ(training->data.lock().value()->restore_fullscreen, false);

    program.runtime().set_window("main", [](auto& window) { window.minimized = false; });
    // The owed change to the window's fullscreen state is made now that it is not minimised.
    restore_main_window_after_presentation(app());
    EXPECT_FALSE(main_fullscreen());
    EXPECT_FALSE(training->data.lock().value()->restore_fullscreen);
}

TEST_F(Presentation, AWindowFullscreenBeforeStaysFullscreen)
{
    // The window is already fullscreen before the start, so exiting leaves it fullscreen.
    program.runtime().set_window("main", [](auto& window) { window.fullscreen = true; });
    present();
    // Called with no generation, it still ends the presentation.
    exit_training_presentation(app(), std::nullopt, ExitScript::Run);
    EXPECT_TRUE(main_fullscreen());
    EXPECT_FALSE(training->data.lock().value()->restore_fullscreen);
}

TEST_F(Presentation, ClosingTheWorkspaceForgetsTheMarkAndTheRectangle)
{
    present();
    // Closing the workspace ends the presentation and clears both the stored rectangle and the
    // pending mark.
    leave_training_presentation_on_close(app(), "full-training");
    EXPECT_FALSE(presenting());
    EXPECT_FALSE(main_fullscreen());
    EXPECT_EQ(view_bounds(), placed);
    auto const data = *training->data.lock().value();
    EXPECT_FALSE(data.view_bounds);
    EXPECT_FALSE(data.pending_generation);

    // A later show finds no rectangle and so does not start.
    on_training_workspace_shown(app(), "full-training");
    EXPECT_FALSE(presenting()) << "the rectangle went with the close";
}

TEST_F(Presentation, HandlersAreRegisteredOnceOnTheViewsOwnChannel)
{
    // The first registration adds exactly one channel, the training channel.
    ASSERT_TRUE(register_training_presentation_handlers(app(), generation).ok());
    EXPECT_EQ(views().channels(label()), std::vector<std::string> { std::string(training_channel_name) });
    // Registering again on the same view fails at the message handler.
    EXPECT_EQ(register_training_presentation_handlers(app(), generation).error().text(),
        training_text::message_handler_failed);
    ASSERT_TRUE(views().close(label()));
    // With the view closed, registration fails at the fullscreen handler instead, and fitting
    // reports the view unavailable.
    EXPECT_EQ(register_training_presentation_handlers(app(), generation).error().text(),
        training_text::fullscreen_handler_failed);
    EXPECT_EQ(fit_training_view_to_main(app()).error().text(), training_text::view_unavailable);
}

}
