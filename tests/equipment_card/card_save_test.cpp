// The card's save called as the studio page calls it, with the save dialog's fake.
#include "device_diagnostics/diagnostics_stage.h"
#include "equipment_card/card_pictures.h"
#include "equipment_card/equipment_card_commands.h"
#include "images/png_decoder.h"
#include "platform/save_dialog/fake_save_dialog.h"
#include "support/environment.h"
#include "support/file_text.h"
#include "support/temporary_folder.h"

#include <fstream>
#include <future>

using namespace kavrion;
using namespace kavrion::testing;
using save_dialog::ReplaceChoice;
using save_dialog::SaveChoice;

namespace {

// Replies expected from the save command when a save dialog is already open and when the login
// changes before the write. They are compared character for character.
constexpr std::string_view busy_text = "图片保存窗口已经打开，请先完成或取消保存";
constexpr std::string_view gone_text = "登录状态已变化，图片未保存";

// A diagnostics stage whose command table holds only the equipment card commands, with the fake
// save dialog in place of the system one and a temporary folder to save into.
struct CardSave : DiagnosticsStage {
    // Shared so that the app and the test hold the same fake. Answers queued here are what the
    // command receives, and the requests and questions it records are read back here.
    std::shared_ptr<save_dialog::FakeSaveDialog> dialog = std::make_shared<save_dialog::FakeSaveDialog>();
    TemporaryFolder folder;

    CardSave()
        : DiagnosticsStage(commands::CommandTable { equipment_card::equipment_card_commands() })
    {
    }

    void SetUp() override
    {
        DiagnosticsStage::SetUp();
        // The fake is registered with the app's states after the stage's own SetUp, once per test.
        app().states().manage(std::shared_ptr<save_dialog::SaveDialog>(dialog));
    }

    // Calls the command as the studio page does, from the window named "main"; the default
    // argument is the full-size card.
    HeadlessApp::Reply save(std::string const& arguments = card())
    {
        return program.call("main", "diagnostics_save_equipment_card", arguments);
    }
    // Runs a save on another thread, so the test can act while the fake dialog is held open; get()
    // on the future waits for that save's reply.
    std::future<HeadlessApp::Reply> save_later()
    {
        return std::async(std::launch::async, [this] { return save(); });
    }

    static std::string card()
    {
        // Built once and reused: a solid 1080 × 1440 PNG as a data URL inside a {"dataUrl": ...}
        // object.
        static std::string const made = R"({"dataUrl":")"
            + png_data_url(solid_png(equipment_card::card_limit::width, equipment_card::card_limit::height)) + R"("})";
        return made;
    }
};

TEST_F(CardSave, SavesWhereTheUserChoseAndAddsTheExtension)
{
    // The user types a name without an extension. The file is written under that name with ".png"
    // added, and the reply gives the final name.
    dialog->answer({ SaveChoice::Chosen, folder / "我的装备" });
    auto const reply = save();
    ASSERT_TRUE(reply.resolved) << reply.text;
    EXPECT_EQ(reply.text, R"({"saved":true,"fileName":"我的装备.png"})");
    auto const written = file_text(folder / "我的装备.png");
    auto const picture
        = images::decode_png(std::span(reinterpret_cast<std::uint8_t const*>(written.data()), written.size()),
            { 1080, 1440, 1 << 21, 1 << 25, 1 << 25 });
    EXPECT_EQ(picture.failure, images::DecodeFailure::None);
    EXPECT_EQ(picture.image.width, 1080u);

    auto const requests = dialog->requests();
    // Exactly one dialog request, carrying the fixed title, suggested name and PNG filter.
    ASSERT_EQ(requests.size(), 1u);
    auto const& asked = requests.front();
    EXPECT_EQ(asked.owner_window, "main");
    EXPECT_EQ(asked.title, "保存装备图片");
    EXPECT_EQ(asked.suggested_name, "Kavrion-我的桌面装备.png");
    EXPECT_EQ(asked.filter_name, "PNG 图片");
    EXPECT_EQ(asked.filter_pattern, "*.png");
}

TEST_F(CardSave, StartsInThePicturesFolder)
{
    std::filesystem::create_directory(folder / "Bilder");
    // The environment is restored when this object goes out of scope. The config home points at a
    // path inside the temporary folder that the test never creates.
    ScopedEnvironment environment;
    environment.set("HOME", folder.path().string())
        .set("XDG_CONFIG_HOME", (folder / "config").string())
        .set("XDG_PICTURES_DIR", (folder / "Bilder").string());
    save();
    environment.unset("XDG_PICTURES_DIR");
    // With the pictures variable unset, the second dialog is expected to start in HOME instead.
    save();
    auto const requests = dialog->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].folder, folder / "Bilder");
    EXPECT_EQ(requests[1].folder, folder.path());
}

// The dialog asked about the name as typed; a name that ".png" completes is asked about before
// anything replaces the file there.
TEST_F(CardSave, ReplacesAFileOnlyWhenItsOwnNameWasConfirmed)
{
    struct Case {
        char const* name;
        std::vector<char const*> typed; // one for each dialog shown, below the folder; empty: cancelled
        ReplaceChoice replace;
        bool resolved;
        std::string text;
        bool replaced; // card.png holds the card afterwards
        std::size_t questions; // about card.png
    };
    // Trace of "kept and then cancelled": card is typed and card.png exists, so one question is
    // asked and answered Keep. The dialog then opens again at card.png, and the second answer
    // cancels, so the reply is saved:false and card.png keeps its prepared text. When ".png" was
    // typed, no question is asked, since the dialog already asked about that exact name, and the
    // file is replaced.
    Case const cases[] = {
        { "typed without the extension, replaced", { "card" }, ReplaceChoice::Replace, true,
            R"({"saved":true,"fileName":"card.png"})", true, 1 },
        { "typed without the extension, kept and then cancelled", { "card", "" }, ReplaceChoice::Keep, true,
            R"({"saved":false,"fileName":null})", false, 1 },
        { "typed without the extension, kept and then another name", { "card", "other" }, ReplaceChoice::Keep, true,
            R"({"saved":true,"fileName":"other.png"})", false, 1 },
        { "typed with the extension, which the dialog asked about", { "card.png" }, ReplaceChoice::Keep, true,
            R"({"saved":true,"fileName":"card.png"})", true, 0 },
        { "typed without the extension, nothing there", { "fresh" }, ReplaceChoice::Keep, true,
            R"({"saved":true,"fileName":"fresh.png"})", false, 0 },
        { "the question could not be shown", { "card" }, ReplaceChoice::Failed, false, "保存窗口未能打开，请重试",
            false, 1 },
    };
    // What card.png holds before each case; any other content afterwards means it was replaced.
    std::string const prepared = "prepared by the user";
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the folder so that names saved by earlier cases, such as fresh.png or other.png,
        // do not carry over.
        for (auto const& entry : std::filesystem::directory_iterator(folder.path()))
            std::filesystem::remove(entry.path());
        std::ofstream(folder / "card.png", std::ios::binary) << prepared;
        std::vector<save_dialog::SaveDialogOutcome> outcomes;
        // An empty entry stands for a cancelled dialog, any other for a file of that name in the
        // folder.
        for (char const* typed : c.typed)
            outcomes.push_back(*typed ? save_dialog::SaveDialogOutcome { SaveChoice::Chosen, folder / typed }
                                      : save_dialog::SaveDialogOutcome { SaveChoice::Cancelled, {} });
        dialog->answer_in_turn(outcomes);
        dialog->answer_replace(c.replace);
        // The fake keeps its records across cases, so the counts checked below are taken relative
        // to these.
        auto const requests_before = dialog->requests().size();
        auto const questions_before = dialog->questions().size();

        auto const reply = save();
        EXPECT_EQ(reply.resolved, c.resolved);
        EXPECT_EQ(reply.text, c.text);
        EXPECT_EQ(file_text(folder / "card.png") != prepared, c.replaced);

        auto const questions = dialog->questions();
        ASSERT_EQ(questions.size() - questions_before, c.questions);
        for (auto question = questions.begin() + questions_before; question != questions.end(); ++question) {
            EXPECT_EQ(question->owner_window, "main");
            EXPECT_EQ(question->path, folder / "card.png");
        }
        // After a kept file the dialog starts again at the name that was asked about.
        auto const requests = dialog->requests();
        // One dialog request for each typed entry. A second request must start in the same folder
        // with card.png suggested.
        ASSERT_EQ(requests.size() - requests_before, c.typed.size());
        if (c.typed.size() > 1) {
            EXPECT_EQ(requests.back().folder, folder.path());
            EXPECT_EQ(requests.back().suggested_name, "card.png");
        }
    }
}

TEST_F(CardSave, AnswersTheDialogsOtherOutcomes)
{
    struct Case {
        char const* name;
        save_dialog::SaveDialogOutcome outcome;
        bool resolved;
        std::string text;
    };
    // A folder named cards.png, chosen in the last case. It must stay empty and be the folder's
    // only entry afterwards, so no outcome wrote anything. A cancel resolves with saved:false,
    // while failures reject.
    std::filesystem::create_directory(folder / "cards.png");
    Case const cases[] = {
        { "cancelled", { SaveChoice::Cancelled, {} }, true, R"({"saved":false,"fileName":null})" },
        { "the dialog failed", { SaveChoice::Failed, {} }, false, "保存窗口未能打开，请重试" },
        { "a folder", { SaveChoice::Chosen, folder / "cards.png" }, false,
            "请选择普通 PNG 文件，不能覆盖文件夹或链接" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        dialog->answer(c.outcome);
        auto const reply = save();
        EXPECT_EQ(reply.resolved, c.resolved);
        EXPECT_EQ(reply.text, c.text);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder / "cards.png"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(CardSave, RefusesTheWrongPictureBeforeTheDialog)
{
    // A 1080 × 4 card is refused with the size text, and no dialog request is made.
    auto const reply
        = save(R"({"dataUrl":")" + png_data_url(solid_png(equipment_card::card_limit::width, 4)) + R"("})");
    EXPECT_FALSE(reply.resolved);
    EXPECT_EQ(reply.text, "装备卡片必须是 1080 × 1440 图片");
    EXPECT_TRUE(dialog->requests().empty());
}

TEST_F(CardSave, OneSaveAtATimeWhileTheDialogIsOpen)
{
    // The fake is held open before it answers, so the second save arrives while the first is still
    // waiting.
    dialog->hold();
    dialog->answer({ SaveChoice::Cancelled, {} });
    auto first = save_later();
    ASSERT_TRUE(within_a_while([&] { return dialog->is_open(); }));
    auto const second = save();
    EXPECT_FALSE(second.resolved);
    EXPECT_EQ(second.text, busy_text);
    dialog->release();
    EXPECT_EQ(first.get().text, R"({"saved":false,"fileName":null})");
    // Later saves must stop getting the busy text within a while after the first save finishes.
    EXPECT_TRUE(within_a_while([&] { return save().text != busy_text; })) << "the flag is cleared after the save";
}

TEST_F(CardSave, ASignOutWhileTheDialogIsOpenWritesNothing)
{
    dialog->hold();
    dialog->answer({ SaveChoice::Chosen, folder / "card.png" });
    auto first = save_later();
    ASSERT_TRUE(within_a_while([&] { return dialog->is_open(); }));
    // A sign-out while the dialog is open, with a file already chosen, must reject with gone_text
    // and leave the folder empty.
    sign_out();
    dialog->release();
    auto const reply = first.get();
    EXPECT_FALSE(reply.resolved);
    EXPECT_EQ(reply.text, gone_text);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}
