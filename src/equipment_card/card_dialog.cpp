#include "equipment_card/card_dialog.h"

#include "equipment_card/card_path.h"
#include "equipment_card/card_rules.h"
#include "platform/shell/runtime.h"
#include "tasks/one_shot.h"

namespace kavrion::equipment_card {

namespace {

    save_dialog::SaveDialogRequest card_dialog_request(std::string const& owner_window)
    {
        return { owner_window, std::string(save_dialog_text::title), std::string(save_dialog_text::suggested_name),
            std::string(save_dialog_text::filter_name), std::string(save_dialog_text::filter_pattern) };
    }

    // Nothing when the dialog could not be handed to the main thread or went unanswered.
    std::optional<save_dialog::SaveDialogOutcome> ask(
        shell::Runtime& runtime, save_dialog::SaveDialog& dialog, save_dialog::SaveDialogRequest request)
    {
        tasks::OneShot<save_dialog::SaveDialogOutcome> answer;
        bool const posted = runtime.post([&dialog, request = std::move(request), sender = answer.sender()] {
            dialog.show(request, [sender](save_dialog::SaveDialogOutcome const& outcome) { sender.send(outcome); });
        });
        if (!posted)
            return std::nullopt;
        return answer.receive();
    }

}

Result<std::optional<std::filesystem::path>> equipment_card_pick_path(
    shell::Runtime& runtime, save_dialog::SaveDialog& dialog, files::Files& files, std::string const& owner_window)
{
    auto const outcome = ask(runtime, dialog, card_dialog_request(owner_window));
    if (!outcome || outcome->choice == save_dialog::SaveChoice::Failed)
        return failure(card_text::dialog_failed);
    if (outcome->choice == save_dialog::SaveChoice::Cancelled)
        return std::optional<std::filesystem::path>();
    auto path = with_default_extension(outcome->path);
    if (!fits_dialog_buffer(path))
        return failure(card_text::name_too_long);
    if (auto const checked = equipment_card_check_path(files, path); !checked)
        return checked.error();
    return std::optional<std::filesystem::path>(std::move(path));
}

}
