/*
 * Checks that a RevealLatch lets the main window be shown at most once across
 * reveal_main_window_once, reveal_after_delay and concurrent callers. A latch marked as a hidden
 * launch suppresses every reveal.
 */
#include "desktop/reveal.h"
#include "support/headless_app.h"
#include "support/windows.h"

#include <gtest/gtest.h>
#include <latch>

using kavrion::testing::create_window;
using namespace kavrion;
using kavrion::testing::HeadlessApp;

namespace {

shell::Builder hidden_main_window()
{
    shell::Builder builder;
    builder.setup(create_window({ .label = "main", .url = "index.html", .visible = false }));
    return builder;
}

}

TEST(Reveal, ExactlyOneOfTwoConcurrentCallersShowsTheWindow)
{
    auto builder = hidden_main_window();
    HeadlessApp program(builder);
    RevealLatch latch;
    // Both threads wait here, then call together.
    std::latch start(2);
    auto reveal = [&] {
        start.arrive_and_wait();
        reveal_main_window_once(program.app(), latch);
    };
    std::thread a(reveal);
    std::thread b(reveal);
    a.join();
    b.join();
    program.settle();
    // Only one show and focus pair, despite two callers.
    EXPECT_EQ(program.runtime().requests(), (std::vector<std::string> { "main:show", "main:focus" }));
    EXPECT_TRUE(program.runtime().window("main")->visible);
}

TEST(Reveal, AHiddenLaunchNeverShowsTheWindow)
{
    auto builder = hidden_main_window();
    HeadlessApp program(builder);
    RevealLatch latch;
    latch.launched_hidden = true;
    reveal_main_window_once(program.app(), latch);
    // The delayed reveal also respects the hidden launch.
    reveal_after_delay(program.app(), std::chrono::milliseconds(1), latch);
    program.settle();
    EXPECT_TRUE(program.runtime().requests().empty());
    EXPECT_FALSE(latch.main_window_revealed);
}

TEST(Reveal, TheDelayedRevealDoesNothingAfterAnEarlierOne)
{
    auto builder = hidden_main_window();
    HeadlessApp program(builder);
    RevealLatch latch;
    reveal_main_window_once(program.app(), latch);
    reveal_after_delay(program.app(), std::chrono::milliseconds(1), latch);
    program.settle();
    // 2 is the first reveal's show and focus; the delayed one adds nothing.
    EXPECT_EQ(program.runtime().requests().size(), 2u);
}

TEST(Reveal, WithoutAMainWindowTheLatchStaysSet)
{
    shell::Builder builder;
    HeadlessApp program(builder);
    RevealLatch latch;
    reveal_main_window_once(program.app(), latch);
    // With no main window the latch is still set, and no requests are made.
    EXPECT_TRUE(latch.main_window_revealed);
    EXPECT_TRUE(program.runtime().requests().empty());
}
