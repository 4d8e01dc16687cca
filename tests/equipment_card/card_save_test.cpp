// The card's save called as the studio page calls it, with the save dialog's fake.
#include "device_diagnostics/diagnostics_stage.h"
#include "equipment_card/card_pictures.h"
#include "equipment_card/equipment_card_commands.h"
#include "images/png_decoder.h"
#include "platform/save_dialog/fake_save_dialog.h"
#include "support/file_text.h"
#include "support/temporary_folder.h"

#include <future>

using namespace kavrion;
using namespace kavrion::testing;
using save_dialog::SaveChoice;

namespace {

constexpr std::string_view busy_text = "图片保存窗口已经打开，请先完成或取消保存";
constexpr std::string_view gone_text = "登录状态已变化，图片未保存";

struct CardSave : DiagnosticsStage {
    std::shared_ptr<save_dialog::FakeSaveDialog> dialog = std::make_shared<save_dialog::FakeSaveDialog>();
    TemporaryFolder folder;

    CardSave()
        : DiagnosticsStage(commands::CommandTable { equipment_card::equipment_card_commands() })
    {
    }

    void SetUp() override
    {
        DiagnosticsStage::SetUp();
        app().states().manage(std::shared_ptr<save_dialog::SaveDialog>(dialog));
    }

    HeadlessApp::Reply save(std::string const& arguments = card())
    {
        return program.call("main", "diagnostics_save_equipment_card", arguments);
    }
    std::future<HeadlessApp::Reply> save_later()
    {
        return std::async(std::launch::async, [this] { return save(); });
    }

    static std::string card()
    {
        static std::string const made = R"({"dataUrl":")"
            + png_data_url(solid_png(equipment_card::card_limit::width, equipment_card::card_limit::height)) + R"("})";
        return made;
    }
};

TEST_F(CardSave, SavesWhereTheUserChoseAndAddsTheExtension)
{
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
    ASSERT_EQ(requests.size(), 1u);
    auto const& asked = requests.front();
    EXPECT_EQ(asked.owner_window, "main");
    EXPECT_EQ(asked.title, "保存装备图片");
    EXPECT_EQ(asked.suggested_name, "Kavrion-我的桌面装备.png");
    EXPECT_EQ(asked.filter_name, "PNG 图片");
    EXPECT_EQ(asked.filter_pattern, "*.png");
}

TEST_F(CardSave, AnswersTheDialogsOtherOutcomes)
{
    struct Case {
        char const* name;
        save_dialog::SaveDialogOutcome outcome;
        bool resolved;
        std::string text;
    };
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
    auto const reply
        = save(R"({"dataUrl":")" + png_data_url(solid_png(equipment_card::card_limit::width, 4)) + R"("})");
    EXPECT_FALSE(reply.resolved);
    EXPECT_EQ(reply.text, "装备卡片必须是 1080 × 1440 图片");
    EXPECT_TRUE(dialog->requests().empty());
}

TEST_F(CardSave, OneSaveAtATimeWhileTheDialogIsOpen)
{
    dialog->hold();
    dialog->answer({ SaveChoice::Cancelled, {} });
    auto first = save_later();
    ASSERT_TRUE(within_a_while([&] { return dialog->is_open(); }));
    auto const second = save();
    EXPECT_FALSE(second.resolved);
    EXPECT_EQ(second.text, busy_text);
    dialog->release();
    EXPECT_EQ(first.get().text, R"({"saved":false,"fileName":null})");
    EXPECT_TRUE(within_a_while([&] { return save().text != busy_text; })) << "the flag is cleared after the save";
}

TEST_F(CardSave, ASignOutWhileTheDialogIsOpenWritesNothing)
{
    dialog->hold();
    dialog->answer({ SaveChoice::Chosen, folder / "card.png" });
    auto first = save_later();
    ASSERT_TRUE(within_a_while([&] { return dialog->is_open(); }));
    sign_out();
    dialog->release();
    auto const reply = first.get();
    EXPECT_FALSE(reply.resolved);
    EXPECT_EQ(reply.text, gone_text);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}
