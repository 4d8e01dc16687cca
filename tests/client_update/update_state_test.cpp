#include "client_update/update_setters.h"
#include "update_app.h"

#include <limits>
#include <stdexcept>

namespace kavrion::client_update {
namespace {

    using testing::UpdateAppTest;

    constexpr std::string_view start_snapshot
        = R"({"stage":"idle","currentVersion":"0.7.6","version":null,"notes":null,"downloadedBytes":0,)"
          R"("totalBytes":null,"errorCode":null,"failedAction":null,"lastCheckedAt":null,"revision":0})";

    updater::UpdateOffer offer(std::optional<std::string> notes = "修复")
    {
        return { .version = "0.8.0",
            .notes = std::move(notes),
            .url = "https://app.kavrion.example/k.AppImage",
            .signature = "c2ln" };
    }

    using StateTest = UpdateAppTest;

    TEST_F(StateTest, StartsIdleWithEveryKeyInOrder)
    {
        EXPECT_EQ(update_snapshot_to_json(default_update_state()), start_snapshot);
        EXPECT_EQ(call("client_update_status").text, start_snapshot);
        EXPECT_TRUE(events().empty());
    }

    TEST_F(StateTest, EachSetterRaisesTheRevisionOnceAndTellsTheMainWindow)
    {
        ASSERT_TRUE(update_state_set_checking(app(), *state));
        auto const checked = update_state_set_checked(app(), *state, offer());
        ASSERT_TRUE(checked);
        EXPECT_EQ(checked->revision, 2u);
        EXPECT_EQ(checked->stage, "available");
        EXPECT_EQ(checked->version, "0.8.0");
        auto const sent = events();
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0]["revision"], 1);
        EXPECT_EQ(sent[1].dump(), update_snapshot_to_json(*checked));
        EXPECT_EQ((*state->data.lock())->pending->download_limit, download_limit);
    }

    TEST_F(StateTest, TheRevisionStaysAtTheLargestValue)
    {
        constexpr auto largest = std::numeric_limits<std::uint64_t>::max();
        (*state->data.lock())->snapshot.revision = largest;
        auto const restored = update_state_restore_package(app(), *state, { 1, 2 });
        ASSERT_TRUE(restored);
        EXPECT_EQ(restored->revision, largest);
        EXPECT_EQ(events().size(), 1u); // sent although nothing the page sees changed
    }

    TEST_F(StateTest, APoisonedStateChangesNothingAndSendsNothing)
    {
        try {
            auto data = state->data.lock();
            throw std::runtime_error("a holder fails");
        } catch (std::runtime_error const&) {
        }
        auto const set = update_state_set_error(app(), *state, "check", "check_failed");
        ASSERT_FALSE(set);
        EXPECT_EQ(set.error().text(), "update_state_unavailable");
        EXPECT_EQ(call("client_update_status").text, "update_state_unavailable");
        EXPECT_EQ(call("client_update_check", R"({"manual":true})").text, "update_state_unavailable");
        EXPECT_TRUE(events().empty());
    }

    TEST_F(StateTest, NotesAreCutToTheirFirstCharactersWithoutSplittingOne)
    {
        std::string notes;
        for (std::size_t i = 0; i < notes_limit_chars; ++i)
            notes += "é";
        std::string const kept = notes;
        notes += "😀"; // character 4001, four bytes
        auto const checked = update_state_set_checked(app(), *state, offer(notes));
        ASSERT_TRUE(checked);
        EXPECT_EQ(checked->notes, kept);
    }

    TEST_F(StateTest, AFindingAfterNothingLeavesVersionAndNotesEmpty)
    {
        ASSERT_TRUE(update_state_set_checked(app(), *state, offer()));
        ASSERT_TRUE(update_state_set_checking(app(), *state));
        auto const checked
            = update_state_set_checked(app(), *state, std::nullopt, std::chrono::system_clock::time_point {});
        ASSERT_TRUE(checked);
        EXPECT_EQ(checked->stage, "up_to_date");
        EXPECT_EQ(checked->version, std::nullopt);
        EXPECT_EQ(checked->notes, std::nullopt);
        EXPECT_EQ(checked->last_checked_at, 0u);
        EXPECT_FALSE((*state->data.lock())->pending);
        auto const before_1970 = update_state_set_checked(
            app(), *state, std::nullopt, std::chrono::system_clock::time_point {} - std::chrono::seconds(1));
        EXPECT_EQ(before_1970->last_checked_at, std::nullopt);
    }

}
}
