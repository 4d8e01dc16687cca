/*
 * Drives the training settings read end to end on a staged training page. The ReadBack fixture
 * takes the busy flag, posts query_training_settings to the program's main loop and waits for the
 * one-shot answer. Meanwhile the fixture's views return a scripted evaluation reply. The tests
 * check four things: a saved reply turned into preferences; unavailable answers when the page,
 * login session or workspace changed or the script failed; an unanswered channel when the view is
 * gone; and which URLs count as training pages. Every read must leave the busy flag cleared.
 */
#include "embedded_workspaces/training_stage.h"
#include "training_preferences/training_query.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::training_preferences;
using namespace std::chrono_literals;
using kavrion::testing::training_page;

namespace {

// Plays the diagnostics command's side: sets the busy flag, hands the read to the main thread and
// waits for the answer at most 3 s.
struct ReadBack : kavrion::testing::TrainingStage {
    // Busy flag shared with the request. Each test expects it false again after a read, so the
    // request must release it whether it was answered or dropped.
    std::atomic<bool> in_progress { false };

    TrainingQueryRequest request(tasks::OneShot<TrainingPreferences>& answer, std::uint64_t session)
    {
        // try_take must succeed here, because each read builds one request and the flag is clear
        // beforehand. The guard goes into the request, so the flag stays set while the request is
        // alive.
        return { &app(), session, generation, answer.sender(), *tasks::BusyGuard::try_take(in_progress) };
    }

    // after runs on the main thread right after the query, before the script's answer arrives.
    std::optional<TrainingPreferences> read(
        std::uint64_t session = first_login_generation, std::function<void()> const& after = [] {})
    {
        tasks::OneShot<TrainingPreferences> answer;
        // The request is built in the init-capture, on the test thread, at the moment on_loop is
        // called. The query and then the after callback run later on the main thread.
        program.on_loop([&, sent = request(answer, session)]() mutable {
            query_training_settings(std::move(sent));
            after();
        });
        // An empty optional means no answer arrived within 3 s or the channel closed; the
        // view-closed test relies on this.
        auto received = answer.receive_within(3s);
        program.settle(); // the mark is cleared once the answer is sent
        return received;
    }
};

TEST_F(ReadBack, AnswersTheSavedSettingsOfTheTrainingPage)
{
    load(training_page("/training/sensitivity"));
    // The evaluation reply is scripted for this view's label before the read, so the query
    // receives it as the page's answer.
    views().answer_evaluations(label(), std::string(R"({"dpi":800,"sensitivity":0.45,"state":"saved"})"));
    auto const answer = read();
    ASSERT_TRUE(answer);
    // The page's integer dpi comes back as 800.0, and state saved maps to source saved-training.
    EXPECT_EQ(serialize_training_preferences(*answer),
        R"({"dpi":800.0,"sensitivity":0.45,"source":"saved-training","reason":null})");
    EXPECT_FALSE(in_progress);
    ASSERT_FALSE(views().scripts().empty());
    // The last script the view evaluated must be exactly the training query.
    EXPECT_EQ(views().scripts().back().text, training_query_script());
}

TEST_F(ReadBack, AnswersUnavailableWhenAnythingChanged)
{
    struct Case {
        char const* name;
        char const* page;
        std::uint64_t session;
        bool reopened_meanwhile;
        Result<std::string> script_answer;
        std::string_view reason;
    };
    std::string const saved = R"({"dpi":800,"sensitivity":null,"state":"saved"})";
    // The first three rows keep a saved reply and must still be refused: a page outside the
    // training workspaces, a session one generation old, and a reopen between the query and the
    // reply. Only the last two differ in the reply itself.
    Case const cases[] = {
        { "another workspace's page", "/maps", login_generation, false, saved, training_reason::changed },
        { "an older login", "/aim-duel", login_generation - 1, false, saved, training_reason::changed },
        { "reopened while the script ran", "/aim-duel", login_generation, true, saved, training_reason::changed },
        { "the script could not run", "/aim-duel", login_generation, false, Error("no"), training_reason::not_run },
        { "the page's verdict", "/aim-demo", login_generation, false,
            std::string(R"({"dpi":null,"sensitivity":null,"state":"blocked"})"), training_reason::changed },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Reopening at the start of every case gives each row a fresh generation, so a reopen from
        // an earlier row does not leak into the next.
        generation = reopen();
        load(training_page(c.page));
        views().answer_evaluations(label(), c.script_answer);
        // after runs right after the query on the main thread, so a reopen there lands while the
        // script reply is still pending.
        auto const answer = read(c.session, [&] {
            if (c.reopened_meanwhile)
                reopen();
        });
        ASSERT_TRUE(answer);
        EXPECT_EQ(*answer, unavailable_preferences(c.reason));
        EXPECT_FALSE(in_progress);
    }
}

TEST_F(ReadBack, WithoutTheViewTheChannelClosesUnanswered)
{
    load(training_page());
    // Closing the view before the read leaves the query nothing to evaluate.
    ASSERT_TRUE(views().close(label()));
    // The channel closes without any answer, rather than with an unavailable one.
    EXPECT_FALSE(read());
    EXPECT_FALSE(in_progress);
}

TEST_F(ReadBack, TrainingPagesAreTheTrainingWorkspacesOnTheOfficialHosts)
{
    struct Case {
        char const* name;
        std::string url;
        bool training;
    };
    // Paths under /training and /aim-duel count and /maps does not. The legacy host counts but its
    // www form does not. A user name or a non-default port disqualifies even the primary host.
    Case const cases[] = {
        { "duel", training_page("/aim-duel"), true },
        { "below /training", training_page("/training/a/b?x=1"), true },
        { "maps", training_page("/maps"), false },
        { "legacy host", "https://" + std::string(deployment::legacy_host) + "/preaim", true },
        { "www host", "https://" + std::string(deployment::legacy_www_host) + "/preaim", false },
        { "user name", "https://u@" + std::string(deployment::primary_host) + "/preaim", false },
        { "other port", "https://" + std::string(deployment::primary_host) + ":8443/preaim", false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(is_training_workspace_url(parse_url(c.url).value()), c.training);
    }
}

}
