/*
 * Runs each offline command through the headless application as the main window and the three
 * assistant windows would call it, over a store holding lineup 7 with its detail, step image 0 and
 * a preview. The tests fix which window may call what, and the order of refusals: argument
 * parsing, then the caller window, then the values. They also cover the defaults of optional
 * arguments, the size limit on a reconcile list and that a panel's events arrive before the reply.
 * Finally they check the texts returned when a file change throws.
 */
#include "mini/mini_caller.h"
#include "mini_offline/mini_offline_commands.h"
#include "mini_offline/offline_app.h"
#include "mini_offline/offline_reading.h"

namespace kavrion::testing {
namespace {

    using namespace mini_offline;
    using Texts = std::vector<std::string>;
    using Queue = std::vector<SaveRequest>;

    // The content of every stored image file of lineup 7; image reads must return exactly these
    // bytes as a bytes reply.
    std::string const png = std::string("\x89PNG\r\n\x1a\n", 8) + "pixels";

    // Lineup 7, a favourite with its detail, a preview and step image 0.
    class OfflineCommandsTest : public OfflineAppFixture {
    protected:
        void SetUp() override
        {
            // detail_bytes 8 matches the eight characters of {"id":7} written below, and both
            // image sizes match png.size().
            auto entry = stored_entry(7, Origin::Favorite, fixture_now_ms);
            entry.detail_bytes = 8;
            entry.images = { { 0, png.size(), "image/png" } };
            entry.preview = StoredImage { 0, png.size(), "image/png" };
            store({ entry });
            write_file_text(copy_folder(root, 7) / detail_file_name, R"({"id":7})");
            write_file_text(copy_folder(root, 7) / "0.img", png);
            write_file_text(copy_folder(root, 7) / preview_file_name, png);
            start();
        }

        HeadlessApp::Reply call(char const* window, char const* command, std::string const& arguments)
        {
            return program->call(window, command, arguments);
        }
    };

    // Builds {"published":[item,item,...]} with count copies of item, to probe the reconcile size
    // limit.
    std::string published_list(std::size_t count, char const* item)
    {
        std::string list = R"({"published":[)";
        for (std::size_t i = 0; i < count; ++i)
            list += (i == 0 ? "" : ",") + std::string(item);
        return list + "]}";
    }

    // Each command goes to all four windows. Main is refused as not an assistant window, the panel
    // is always served, and the card only where card_allowed is set. A served reply is JSON,
    // except for image reads, which return raw bytes.
    TEST_F(OfflineCommandsTest, EachCommandAnswersTheAssistantWindowsItServes)
    {
        struct Case {
            char const* command;
            char const* arguments;
            bool card_allowed;
            char const* reply_start; // of the panel's and the card's reply; empty for raw bytes
        };
        // In this order, so that the store still holds lineup 7 until the last.
        Case const cases[] = {
            { "offline_status", "{}", true, R"({"available":true,"entries":[{"id":7,)" },
            { "offline_save", R"({"lineupId":9,"origin":"card"})", true, R"({"available":true,)" },
            { "offline_remove", R"({"lineupId":8})", false, R"({"available":true,)" },
            { "offline_unfavorite", R"({"lineupId":8})", false, R"({"available":true,)" },
            { "offline_reconcile", R"({"published":[[7],{"id":9,"updatedAtIso":"x"}]})", false,
                R"({"available":true,)" },
            { "offline_read_detail", R"({"lineupId":7})", true, R"({"entry":{"abilityId":)" },
            { "offline_read_image", R"({"lineupId":7})", true, "" },
            { "offline_cancel", "{}", false, R"({"available":true,)" },
            { "offline_clear", "{}", false, R"({"available":true,"entries":[],"queue":[])" },
        };
        for (auto const& c : cases) {
            for (auto const* window : { "main", "mini-ball", "mini-card", "mini-panel" }) {
                SCOPED_TRACE(std::string(c.command) + " from " + window);
                auto const reply = call(window, c.command, c.arguments);
                std::string const name = window;
                // The panel is served for every command; the card for status, save, read detail
                // and read image only.
                bool const served = name == "mini-panel" || (name == "mini-card" && c.card_allowed);
                EXPECT_EQ(reply.resolved, served) << reply.text;
                if (name == "main") {
                    EXPECT_EQ(reply.text, mini::not_mini_caller_text);
                } else if (!served) {
                    EXPECT_EQ(reply.text, window_not_allowed_text);
                } else if (*c.reply_start == '\0') {
                    EXPECT_EQ(reply.form, shell::ReplyForm::Bytes);
                    EXPECT_EQ(reply.text, png);
                } else {
                    EXPECT_EQ(reply.form, shell::ReplyForm::Json);
                    EXPECT_TRUE(reply.text.starts_with(c.reply_start)) << reply.text;
                }
            }
        }
    }

    // Each call breaks a rule, and the text shows which check ran first. A malformed id from a
    // window that may not remove still gets the argument parser's error, while id 0 from the card
    // gets the window refusal, not the id text. A card save with any other origin is refused even
    // for lineup 0. Step 40 is out of range, while step 39 is valid but not stored.
    TEST_F(OfflineCommandsTest, ArgumentsComeFirstThenTheWindowThenTheValues)
    {
        CallCase const cases[] = {
            { "a malformed id from a window the command refuses", "mini-card", "offline_remove", R"({"lineupId":"7"})",
                false, "" },
            { "id 0 from the panel", "mini-panel", "offline_remove", R"({"lineupId":0})", false, "点位编号无效" },
            { "id 0 from the card, which may not remove", "mini-card", "offline_remove", R"({"lineupId":0})", false,
                "这个窗口不能管理离线点位" },
            { "the card saving a favourite", "mini-card", "offline_save", R"({"lineupId":7,"origin":"favorite"})",
                false, "副屏点位卡只能重新下载临时副本" },
            { "the card saving a manual copy of lineup 0", "mini-card", "offline_save",
                R"({"lineupId":0,"origin":{"manual":null}})", false, "副屏点位卡只能重新下载临时副本" },
            { "image of lineup 0, step 99", "mini-panel", "offline_read_image", R"({"lineupId":0,"index":99})", false,
                "点位编号无效" },
            { "step 40", "mini-card", "offline_read_image", R"({"lineupId":7,"index":40})", false, "步骤编号无效" },
            { "step 39 is looked for", "mini-card", "offline_read_image", R"({"lineupId":7,"index":39})", false,
                "这张步骤图没有保存到本机" },
            { "a published item with another key", "mini-panel", "offline_reconcile",
                R"({"published":[{"id":7,"title":"x"}]})", false, "" },
            { "a detail not stored", "mini-card", "offline_read_detail", R"({"lineupId":8})", false,
                "这个点位还没有保存到本机" },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            auto const reply = call(c.window, c.command, c.arguments);
            EXPECT_FALSE(reply.resolved);
            // An empty expected text stands for any argument parsing error, which begins with
            // "invalid args" and a backquote.
            if (*c.text == '\0')
                EXPECT_TRUE(reply.text.starts_with("invalid args `")) << reply.text;
            else
                EXPECT_EQ(reply.text, c.text);
        }
        // None of the refused calls changed the stored entries or queued a save.
        EXPECT_EQ(entries_of(*offline).size(), 1u);
        EXPECT_EQ(queue(), Queue {});
    }

    // A missing or null index reads step 0, the same as an explicit index 0.
    TEST_F(OfflineCommandsTest, TheImageIndexMayBeLeftOutOrNull)
    {
        for (auto const* arguments :
            { R"({"lineupId":7})", R"({"lineupId":7,"index":null})", R"({"lineupId":7,"index":0})" }) {
            SCOPED_TRACE(arguments);
            auto const reply = call("mini-card", "offline_read_image", arguments);
            EXPECT_EQ(reply.form, shell::ReplyForm::Bytes);
            EXPECT_EQ(reply.text, png);
        }
    }

    TEST_F(OfflineCommandsTest, RepairLeftOutOrNullIsNoRepair)
    {
        // A missing or null repair queues the save with repair false; only true sets it.
        for (auto const* arguments :
            { R"({"lineupId":9,"origin":"favorite"})", R"({"lineupId":10,"origin":"favorite","repair":null})",
                R"({"lineupId":11,"origin":"favorite","repair":true})" })
            EXPECT_TRUE(call("mini-panel", "offline_save", arguments).resolved) << arguments;
        EXPECT_EQ(queue(),
            (Queue {
                { 9, Origin::Favorite, false }, { 10, Origin::Favorite, false }, { 11, Origin::Favorite, true } }));
        EXPECT_EQ(events(), (Texts { "queued 9", "queued 10", "queued 11" }));
    }

    // 20001 copies of [1] are refused whole with catalogue_too_large_text and leave lineup 7
    // stored. 20000 are reconciled, and since 7 is not among them, its copy is dropped.
    TEST_F(OfflineCommandsTest, AListOfMoreThan20000PublishedLineupsIsNotReconciled)
    {
        auto const refused = call("mini-panel", "offline_reconcile", published_list(20'001, "[1]"));
        EXPECT_EQ(refused.text, catalogue_too_large_text);
        EXPECT_EQ(entries_of(*offline).size(), 1u);

        auto const reconciled = call("mini-panel", "offline_reconcile", published_list(20'000, "[1]"));
        EXPECT_TRUE(reconciled.resolved) << reconciled.text;
        EXPECT_EQ(entries_of(*offline).size(), 0u);
    }

    TEST_F(OfflineCommandsTest, TheEventsOfAnOperationArriveBeforeItsReply)
    {
        // A waiting request for 9 gives clear something to cancel besides removing 7. The three
        // events must already be emitted when the reply comes back.
        offline->lists.lock().value()->queue.push_back({ 9, Origin::Card, false });
        auto const reply = call("mini-panel", "offline_clear", "{}");
        ASSERT_TRUE(reply.resolved) << reply.text;
        // Read as the reply arrives: nothing more has run on the main thread since.
        EXPECT_EQ(panel_events(), (Texts { "cancelled 9", "removed 7", "reset 0" }));
    }

    TEST_F(OfflineCommandsTest, ALostOperationIsAnsweredWithItsOwnText)
    {
        // From here on every file change throws, so the remove cannot finish and is answered with
        // operation_lost_text.
        files->before_change([](auto, auto const&) { throw std::runtime_error("the disk went away"); });
        EXPECT_EQ(call("mini-panel", "offline_remove", R"({"lineupId":7})").text, operation_lost_text);
        // It stopped holding the lock: the store stays unavailable for changes, but tells its status.
        EXPECT_EQ(call("mini-panel", "offline_cancel", "{}").text, state_unavailable_text);
        EXPECT_TRUE(call("mini-panel", "offline_status", "{}").resolved);
        // No state event reached the panel, neither for the remove that threw nor for the refused
        // cancel.
        EXPECT_EQ(events(), Texts {});
    }

    TEST_F(OfflineCommandsTest, ALostDetailReadIsAnsweredWithItsOwnText)
    {
        // With opened_at set far from the fixture's now and every file change throwing, reading
        // 7's detail must fail with detail_lost_text rather than return the detail.
        offline->lists.lock().value()->entries.front().opened_at = 1;
        files->before_change([](auto, auto const&) { throw std::runtime_error("the disk went away"); });
        EXPECT_EQ(call("mini-card", "offline_read_detail", R"({"lineupId":7})").text, detail_lost_text);
    }

}
}
