#include "equipment_card/card_write.h"

#include "common/url_encoding.h"
#include "equipment_card/card_path.h"
#include "equipment_card/card_rules.h"
#include "platform/files/folder_sweep.h"
#include "platform/files/temporary_names.h"
#include "platform/files/whole_file.h"
#include "records/json_writer.h"

#include <algorithm>
#include <chrono>
#include <unistd.h>

namespace kavrion::equipment_card {

namespace {

    // An exported picture, readable by others as any file the user makes.
    constexpr mode_t card_file_mode = 0644;
    constexpr std::string_view temporary_prefix = ".kavrion-card-";
    constexpr std::string_view temporary_suffix = ".tmp";

    // A card temporary whose process no longer runs: what a save stopped midway left.
    bool is_stale_temporary(std::string_view name, files::EntryStatus const& status)
    {
        if (status.kind != files::EntryKind::File || !name.starts_with(temporary_prefix)
            || !name.ends_with(temporary_suffix))
            return false;
        auto const mark
            = name.substr(temporary_prefix.size(), name.size() - temporary_prefix.size() - temporary_suffix.size());
        auto const dash = mark.find('-');
        if (dash == std::string_view::npos)
            return false;
        auto const moment = mark.substr(dash + 1);
        if (moment.empty() || !std::ranges::all_of(moment, [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        auto const process = files::process_id(mark.substr(0, dash));
        return process && files::process_has_ended(*process);
    }

    std::optional<std::int64_t> nanoseconds_since_epoch()
    {
        auto const since
            = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch());
        if (since.count() < 0)
            return std::nullopt;
        return since.count();
    }

}

EquipmentCardSaved card_saved_at(std::filesystem::path const& target)
{
    return { true, url_detail::utf8_with_replacement(target.filename().string()) };
}

std::string equipment_card_saved_json(EquipmentCardSaved const& reply)
{
    records::JsonWriter writer;
    writer.begin_object();
    writer.key("saved");
    writer.boolean(reply.saved);
    writer.key("fileName");
    if (reply.file_name)
        writer.string(*reply.file_name);
    else
        writer.null();
    writer.end_object();
    return writer.take();
}

std::string card_temporary_name(std::int64_t pid, std::int64_t nanoseconds)
{
    return std::string(temporary_prefix) + std::to_string(pid) + "-" + std::to_string(nanoseconds)
        + std::string(temporary_suffix);
}

Result<std::string> equipment_card_write(
    CardWriteContext const& context, std::filesystem::path const& target, std::span<std::uint8_t const> png)
{
    files::Files& files = context.files;
    if (auto const checked = equipment_card_check_path(files, target); !checked)
        return checked.error();
    if (!context.session_current())
        return failure(context.session_gone_text);
    auto const folder = target.parent_path();
    if (folder.empty())
        return failure(card_text::no_folder);
    auto const now = nanoseconds_since_epoch();
    if (!now)
        return failure(card_text::no_clock);

    // The folder the user chose, wherever the links to it lead.
    if (auto const chosen = files.resolved_folder(folder))
        files::sweep_folder(files, *chosen, is_stale_temporary);
    auto const temporary = folder / card_temporary_name(::getpid(), *now);
    std::string_view const bytes(reinterpret_cast<char const*>(png.data()), png.size());
    if (auto const failed = files::write_temporary(files, temporary, bytes, card_file_mode))
        return failure(failed->step == files::ReplaceStep::Write ? card_text::not_written : card_text::not_created);

    auto abandon = [&](std::string_view text) {
        (void)files.remove_file(temporary);
        return failure(text);
    };
    if (!context.session_current())
        return abandon(context.session_gone_text);
    if (auto const checked = equipment_card_check_path(files, target); !checked)
        return abandon(checked.error().text());
    if (!equipment_card_replace(files, temporary, target))
        return abandon(card_text::not_replaced);
    (void)files.remove_file(temporary); // nothing of ours is left there after the move
    return equipment_card_saved_json(card_saved_at(target));
}

Result<void> equipment_card_replace(
    files::Files& files, std::filesystem::path const& temporary, std::filesystem::path const& target)
{
    if (files.rename(temporary, target))
        return failure(card_text::not_replaced);
    (void)files.flush_folder(target.parent_path()); // the new name is in place either way
    return {};
}

}
