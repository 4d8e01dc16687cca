/*
 * Writes the card's PNG under a hidden temporary name in the chosen folder and then moves it over
 * the target, so only the move touches the target. The path and the login are checked once before
 * anything is written and again after the temporary exists, since the write takes time. A failed
 * second check removes the temporary. Leftover temporaries from earlier saves are cleared first,
 * matched by the same pattern that names the new one.
 */
#include "equipment_card/card_write.h"

#include "common/url_encoding.h"
#include "equipment_card/card_path.h"
#include "equipment_card/card_rules.h"
#include "platform/files/stale_temporaries.h"
#include "platform/files/whole_file.h"
#include "records/json_writer.h"

#include <chrono>
#include <unistd.h>

namespace kavrion::equipment_card {

namespace {

    // An exported picture, readable by others as any file the user makes.
    constexpr mode_t card_file_mode = 0644;

    // Hidden beside the user's files while it is written, named by its writer's process and the
    // moment. The name tells no process namespace or machine, so a save's leftover is told by its age.
    files::TemporaryPattern const card_temporaries { ".kavrion-card-", ".tmp", files::TemporaryKind::File,
        files::EarlierNames::ProcessAndMoment };

    // A negative count, from a clock set before the epoch, refuses the save with no_clock.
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

std::string card_temporary_name(std::int64_t pid, std::int64_t nanoseconds)
{
    // For example, pid 42 and 7 nanoseconds give .kavrion-card-42-7.tmp.
    return card_temporaries.prefix + std::to_string(pid) + "-" + std::to_string(nanoseconds) + card_temporaries.suffix;
}

std::string equipment_card_saved_json(EquipmentCardSaved const& reply)
{
    records::JsonWriter writer;
    writer.begin_object();
    writer.key("saved");
    writer.boolean(reply.saved);
    writer.key("fileName");
    // A reply with no name, such as the cancelled one, writes null rather than leaving the key
    // out.
    if (reply.file_name)
        writer.string(*reply.file_name);
    else
        writer.null();
    writer.end_object();
    return writer.take();
}

Result<std::string> equipment_card_write(
    CardWriteContext const& context, std::filesystem::path const& target, std::span<std::uint8_t const> png)
{
    files::Files& files = context.files;
    if (auto const checked = equipment_card_check_path(files, target); !checked)
        return checked.error();
    if (!context.session_current())
        return Error(context.session_gone_text);
    auto const folder = target.parent_path();
    if (folder.empty())
        return Error(card_text::no_folder);
    auto const now = nanoseconds_since_epoch();
    if (!now)
        return Error(card_text::no_clock);

    // The folder the user chose, wherever the links to it lead.
    files::remove_stale_temporaries(files, folder, card_temporaries, files::FolderOwner::User);
    auto const temporary = folder / card_temporary_name(::getpid(), *now);
    std::string_view const bytes(reinterpret_cast<char const*>(png.data()), png.size());
    // Only a failure in the Write step gives not_written; every other step gives not_created.
    if (auto const failed = files::write_temporary(files, temporary, bytes, card_file_mode))
        return Error(failed->step == files::ReplaceStep::Write ? card_text::not_written : card_text::not_created);

    auto abandon = [&](std::string_view text) {
        (void)files.remove_file(temporary);
        return Error(text);
    };
    if (!context.session_current())
        return abandon(context.session_gone_text);
    // The target is checked again because it may have changed while the temporary was written. A
    // check that now fails leaves the target untouched.
    if (auto const checked = equipment_card_check_path(files, target); !checked)
        return abandon(checked.error().text());
    // A failed move returns not_replaced straight away, without going through abandon.
    if (auto replaced = equipment_card_replace(files, temporary, target); !replaced)
        return replaced.error();
    (void)files.remove_file(temporary); // nothing of ours is left there after the move
    return equipment_card_saved_json(card_saved_at(target));
}

Result<void> equipment_card_replace(
    files::Files& files, std::filesystem::path const& temporary, std::filesystem::path const& target)
{
    // move_temporary returns a value that tests true on failure.
    if (files::move_temporary(files, temporary, target))
        return Error(card_text::not_replaced);
    return {};
}

}
