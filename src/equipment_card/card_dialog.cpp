#include "equipment_card/card_dialog.h"

#include "equipment_card/card_path.h"
#include "equipment_card/card_rules.h"
#include "platform/folders/folders.h"
#include "platform/shell/runtime.h"
#include "tasks/one_shot.h"

namespace kavrion::equipment_card {

namespace {

    using save_dialog::ReplaceChoice;
    using save_dialog::SaveChoice;

    save_dialog::SaveDialogRequest card_dialog_request(std::string const& owner_window)
    {
        return { .owner_window = owner_window,
            .title = std::string(save_dialog_text::title),
            .folder = folders::pictures_folder().value_or(std::filesystem::path()),
            .suggested_name = std::string(save_dialog_text::suggested_name),
            .filter_name = std::string(save_dialog_text::filter_name),
            .filter_pattern = std::string(save_dialog_text::filter_pattern) };
    }

    // Shows one dialog on the main thread and waits for its answer: nothing when it could not be
    // handed to the main thread or went unanswered.
    template<typename Answer, typename Show>
    std::optional<Answer> answer_on_main(shell::Runtime& runtime, Show show)
    {
        tasks::OneShot<Answer> answer;
        bool const posted = runtime.post([show = std::move(show), sender = answer.sender()] {
            show([sender](Answer const& given) { sender.send(given); });
        });
        if (!posted)
            return std::nullopt;
        return answer.receive();
    }

    std::optional<save_dialog::SaveDialogOutcome> ask_where(
        shell::Runtime& runtime, save_dialog::SaveDialog& dialog, save_dialog::SaveDialogRequest request)
    {
        return answer_on_main<save_dialog::SaveDialogOutcome>(
            runtime, [&dialog, request = std::move(request)](auto done) { dialog.show(request, std::move(done)); });
    }

    std::optional<ReplaceChoice> ask_to_replace(
        shell::Runtime& runtime, save_dialog::SaveDialog& dialog, save_dialog::ReplaceQuestion question)
    {
        return answer_on_main<ReplaceChoice>(runtime,
            [&dialog, question = std::move(question)](auto done) { dialog.ask_replace(question, std::move(done)); });
    }

    // The dialog asked about the name as the user typed it. When ".png" was added to it and something
    // is at the completed name, nothing replaces that before the user has been asked about it too.
    bool needs_own_question(files::Files& files, std::filesystem::path const& typed, std::filesystem::path const& path)
    {
        return path != typed && files.status(path).kind != files::EntryKind::Missing;
    }

}

Result<std::optional<std::filesystem::path>> equipment_card_pick_path(
    shell::Runtime& runtime, save_dialog::SaveDialog& dialog, files::Files& files, std::string const& owner_window)
{
    auto request = card_dialog_request(owner_window);
    for (;;) {
        auto const outcome = ask_where(runtime, dialog, request);
        if (!outcome || outcome->choice == SaveChoice::Failed)
            return Error(card_text::dialog_failed);
        if (outcome->choice == SaveChoice::Cancelled)
            return std::optional<std::filesystem::path>();
        auto path = with_default_extension(outcome->path);
        if (!fits_dialog_buffer(path))
            return Error(card_text::name_too_long);
        if (auto const checked = equipment_card_check_path(files, path); !checked)
            return checked.error();
        if (!needs_own_question(files, outcome->path, path))
            return std::optional<std::filesystem::path>(std::move(path));
        auto const choice = ask_to_replace(runtime, dialog, { owner_window, path });
        if (!choice || *choice == ReplaceChoice::Failed)
            return Error(card_text::dialog_failed);
        if (*choice == ReplaceChoice::Replace)
            return std::optional<std::filesystem::path>(std::move(path));
        // As when the dialog's own question is cancelled: the user chooses again, from the name
        // that was kept.
        request.folder = path.parent_path();
        request.suggested_name = path.filename().string();
    }
}

}
