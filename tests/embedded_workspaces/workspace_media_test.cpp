/*
 * Checks how pausing and resuming workspace media follows the main window. Pausing marks the main
 * window hidden and sends the pause script only to views recorded as visible. Resuming clears that
 * mark and sends the resume script, except to a view opened under an older login, which is paused
 * and hidden instead. The training cases check that a running presentation is ended before any
 * pause script is sent.
 */
#include "embedded_workspaces/media_scripts.h"
#include "embedded_workspaces/training_presentation.h"
#include "embedded_workspaces/training_stage.h"
#include "embedded_workspaces/workspace_media.h"
#include "embedded_workspaces/workspace_stage.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::embedded_workspaces;

namespace {

struct WorkspaceMedia : kavrion::testing::WorkspaceStage {
    // Kept as strings so that expected Script entries can be compared with == against what the
    // views were handed.
    std::string const pause { media_pause_script };
    std::string const resume { media_resume_script };

    void SetUp() override
    {
        WorkspaceStage::SetUp();
        // Two views marked visible (as a failed show may leave them) and one hidden.
        open("full-tools", "/crosshairs", true);
        open("full-community", "/community");
        open("full-maps", "/maps", true);
    }
};

TEST_F(WorkspaceMedia, AHiddenMainWindowPausesOnlyTheVisibleViewsAndHidesNone)
{
    // Only the two views marked visible get the pause script, and hidden full-community gets none.
    // The expected order, maps before tools, is by id.
    pause_all_workspace_media(app());
    EXPECT_TRUE(view_record().main_window_hidden);
    EXPECT_EQ(scripts(), (std::vector<Script> { { "workspace-full-maps", pause }, { "workspace-full-tools", pause } }));
    EXPECT_TRUE(visible("full-maps"));
    // Pausing leaves both views shown, so only their media stops and the views themselves stay
    // where they were.
    EXPECT_TRUE(visible("full-tools"));

    resume_workspace_media(app());
    EXPECT_FALSE(view_record().main_window_hidden);
    // Skips the two pause scripts, so only the scripts sent by the resume are compared.
    EXPECT_EQ(scripts_since(2),
        (std::vector<Script> { { "workspace-full-maps", resume }, { "workspace-full-tools", resume } }));
}

TEST_F(WorkspaceMedia, AViewWhoseLoginChangedIsHiddenPausedInsteadOfResumedAndStaysMarked)
{
    // full-tools now carries the previous login generation, so the resume treats it as stale.
    outdate_login("full-tools");
    pause_all_workspace_media(app());
    resume_workspace_media(app());
    EXPECT_EQ(scripts_since(2),
        (std::vector<Script> { { "workspace-full-maps", resume }, { "workspace-full-tools", pause } }));
    EXPECT_TRUE(visible("full-maps"));
    EXPECT_FALSE(visible("full-tools"));
    EXPECT_TRUE(view_record().workspaces.at("full-tools").visible);
}

TEST_F(WorkspaceMedia, OnlyAFailedHideIsReported)
{
    // A refused Evaluate makes the pause script fail, yet the call succeeds and the view still
    // ends hidden; only the hide step's failure is returned.
    views().refuse("workspace-full-maps", Operation::Evaluate, "the page is gone");
    EXPECT_TRUE(pause_and_hide_workspace_view(app(), "workspace-full-maps").ok());
    EXPECT_FALSE(visible("full-maps"));

    views().refuse("workspace-full-tools", Operation::Hide, "the view cannot be hidden");
    auto const hidden = pause_and_hide_workspace_view(app(), "workspace-full-tools");
    ASSERT_FALSE(hidden.ok());
    EXPECT_EQ(hidden.error().text(), "the view cannot be hidden");
    // The pause script was still handed over before the hide was refused.
    EXPECT_EQ(scripts().back(), (Script { "workspace-full-tools", pause }));
}

TEST_F(WorkspaceMedia, AnUnavailableStateLeavesTheMarkAndTheViewsAlone)
{
    // With the views state poisoned, neither call can read or change the visible marks, so no
    // script reaches any view.
    kavrion::testing::poison(registry->views);
    pause_all_workspace_media(app());
    resume_workspace_media(app());
    EXPECT_TRUE(scripts().empty());
}

using TrainingMedia = kavrion::testing::TrainingStage;

TEST_F(TrainingMedia, TheMainWindowsPauseEndsThePresentationBeforeAnyMediaIsPaused)
{
    present();
    pause_all_workspace_media(app());
    // Pausing ends the presentation as part of the same call, so no separate step is needed.
    EXPECT_FALSE(presenting());
    auto const handed = views().scripts();
    ASSERT_EQ(handed.size(), 2U);
    // Index 0 being the exit script shows the presentation ended before the pause reached the
    // page.
    EXPECT_EQ(handed[0].text, exit_fullscreen_script);
    EXPECT_EQ(handed[1].text, media_pause_script);
}

TEST_F(TrainingMedia, HidingTheTrainingViewEndsItsPresentationFirst)
{
    present();
    ASSERT_TRUE(pause_and_hide_workspace_view(app(), label()).ok());
    EXPECT_FALSE(presenting());
    // The training view is hidden after its presentation has ended.
    EXPECT_FALSE(views().view(label())->visible);
    EXPECT_EQ(view_bounds(), (shell::LogicalRect { 0, 44, 800, 600 })) << "its own rectangle given back";
}

}
