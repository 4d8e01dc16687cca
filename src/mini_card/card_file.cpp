/*
 * Loads the card's size, page-key mode and position from its JSON file at start-up and writes them
 * back on request. card_file describes that file to the shared record-file helpers: the size cap,
 * links followed, the parse and write functions and the error texts. make_card_state builds the
 * shared CardState from what was read and turns off a key mode that clashes with the summon
 * hotkey. save_mini_card_settings later snapshots that state under save_lock and writes it.
 * Without a file path nothing is read or written.
 */
#include "mini_card/card_file.h"

#include "platform/files/record_file.h"
#include "platform/folders/folders.h"
#include "platform/shell/app.h"
#include "site/app_identity.h"

#include <algorithm>

namespace kavrion::mini_card {

namespace {

    constexpr std::string_view save_unavailable_text = "卡片设置暂时不可用";
    constexpr std::string_view folder_missing_text = "设置目录不可用";
    constexpr std::string_view folder_not_created_text = "无法创建设置目录";
    constexpr std::string_view not_saved_text = "无法保存卡片设置";
    constexpr std::string_view not_written_text = "无法写入卡片设置";
    constexpr std::string_view not_replaced_text = "无法更新卡片设置";

    // Whatever keeps the file from being read gives the defaults: the loading texts are never shown.
    constexpr files::RecordFile<records::mini_card::SavedCard> card_file {
        .max_bytes = max_card_file_bytes,
        .links = files::FileLinks::Follow,
        .read = records::mini_card::saved_card_from_text,
        .write = records::mini_card::write_saved_card_json,
        .texts = {
            .not_regular_file = save_unavailable_text,
            .too_large = save_unavailable_text,
            .unreadable = save_unavailable_text,
            .read_failed = save_unavailable_text,
            .invalid = save_unavailable_text,
            .no_folder = folder_missing_text,
            .folder_not_created = folder_not_created_text,
            .not_serialised = not_saved_text,
            .not_opened = not_saved_text,
            .not_written = not_written_text,
            .not_replaced = not_replaced_text,
        },
    };

    records::mini_card::SavedCard read_card_file(files::Files& files, std::optional<std::filesystem::path> const& path)
    {
        // No path, as in smoke-test mode or without the local folder, gives the default record.
        if (!path)
            return {};
        auto loaded = files::load_record_file(files, *path, card_file);
        // A failed load and a load that found no record both give the defaults.
        if (!loaded || !*loaded)
            return {};
        return std::move(**loaded);
    }

    bool pair_holds(CardKeys keys, std::optional<hotkeys::Shortcut> const& shortcut)
    {
        // True when the summon hotkey is either key of the mode's pair; without a summon hotkey
        // there is no clash.
        return shortcut && std::ranges::count(card_key_pair(keys), *shortcut) > 0;
    }

    Result<records::mini_card::SavedCard> saved_card(CardState& card)
    {
        auto const snapshot = snapshot_card_state(card);
        records::mini_card::SavedCard saved { .size = snapshot.size, .keys = snapshot.keys };
        // The position sits under its own lock, apart from the state the snapshot reads.
        auto position = card.position.lock();
        if (!position)
            return Error(card_position_unavailable_text);
        saved.position = **position;
        return saved;
    }

}

std::shared_ptr<CardState> make_card_state(
    files::Files& files, std::optional<std::filesystem::path> file_path, mini::CardStart const& start)
{
    auto const saved = read_card_file(files, file_path);
    auto card = std::make_shared<CardState>();
    card->file_path = std::move(file_path);
    {
        auto state = card->state.lock();
        (*state)->size = saved.size;
        (*state)->keys = saved.keys;
        // Only this run's state is switched Off with the conflict text; the saved mode in the file
        // stays.
        if (pair_holds(saved.keys, start.summon_hotkey)) {
            (*state)->keys = CardKeys::Off;
            (*state)->keys_error = std::string(summon_key_conflict_text);
        }
    }
    **card->position.lock() = saved.position;
    // Smoke-test runs keep no offline copy and never use global shortcuts, whatever the start
    // says.
    card->keep_offline_copy = !start.smoke;
    card->shortcuts_available = !start.smoke && start.shortcuts_available;
    return card;
}

Result<void> load_mini_card_settings(shell::App& app, mini::CardStart const& start)
{
    auto const files = app.state<files::Files>();
    if (!files)
        return Error(save_unavailable_text);
    std::optional<std::filesystem::path> path;
    if (!start.smoke) {
        // When the folder cannot be found the path stays empty, so the card is neither read nor
        // saved.
        if (auto folder = folders::local_app_folder(site::identifier))
            path = *folder / card_file_name;
    }
    app.states().manage(make_card_state(*files, std::move(path), start));
    return {};
}

Result<void> save_mini_card_settings(files::Files& files, CardState& card)
{
    if (!card.file_path)
        return {};
    // Saves run one at a time; the snapshot is taken after the lock, so the last save writes the
    // newest values.
    auto saving = card.save_lock.lock();
    if (!saving)
        return Error(save_unavailable_text);
    auto const saved = saved_card(card);
    if (!saved)
        return saved.error();
    return files::save_record_file(files, *card.file_path, *saved, card_file);
}

}
