/*
 * Locates, reads and writes the power restore journal in the app's roaming folder. A single
 * RecordFile description sets the size limit, link refusal, parser, writer and failure texts, and
 * the load and save helpers use it. Every journal that is read, from bytes or from a file, must
 * also pass follows_rules, or it fails with the invalid-content text. Writing applies no rule
 * check.
 */
#include "device_diagnostics/power_journal.h"

#include "platform/files/record_file.h"
#include "platform/folders/folders.h"
#include "platform/power/known_plans.h"
#include "site/app_identity.h"

namespace kavrion::device_diagnostics {

namespace {

    constexpr std::string_view no_folder_text = "无法找到Kavrion设置目录";
    constexpr std::string_view unreadable_text = "无法读取电源恢复记录";
    constexpr std::string_view invalid_content_text = "电源恢复记录内容无效";
    constexpr std::string_view not_saved_text = "无法保存恢复记录，未改动系统设置";

    // Links are refused, files above max_power_journal_bytes are rejected, and an existing journal
    // is kept rather than overwritten.
    constexpr files::RecordFile<records::PowerJournal> journal_file {
        .max_bytes = max_power_journal_bytes,
        .links = files::FileLinks::Refuse,
        .read = records::power_journal_from_text,
        .write = records::power_journal_to_json,
        .texts = {
            .not_regular_file = unreadable_text,
            .too_large = "电源恢复记录无效",
            .unreadable = unreadable_text,
            .read_failed = "电源恢复记录读取失败",
            .invalid = "电源恢复记录损坏",
            .no_folder = "恢复目录不可用",
            .folder_not_created = "无法创建恢复目录，未改动系统设置",
            .not_serialised = "无法生成恢复记录",
            .not_opened = not_saved_text,
            .not_written = "恢复记录未能写入磁盘，未改动系统设置",
            .not_replaced = not_saved_text, // also: a journal is already there
        },
        .existing = files::ExistingFile::Keep,
    };

    // The first rule broken, in this order, fails the journal.
    bool follows_rules(records::PowerJournal const& journal)
    {
        // Only a version 1 journal recording a switch from the power saver plan to the balanced
        // plan, with a previous plan name no longer than the byte cap, is accepted.
        return journal.version == 1 && journal.previous_scheme_id == power::power_saver_plan
            && journal.target_scheme_id == power::balanced_plan
            && journal.previous_scheme_name.size() <= max_previous_scheme_name_bytes;
    }

}

Result<std::filesystem::path> power_journal_path()
{
    // Fails with no_folder_text when the roaming folder cannot be found.
    auto const folder = folders::roaming_app_folder(site::identifier);
    if (!folder)
        return Error(no_folder_text);
    return *folder / power_journal_file_name;
}

Result<records::PowerJournal> power_journal_from_bytes(std::string_view bytes)
{
    auto journal = journal_file.read(bytes);
    if (!journal)
        return Error(journal_file.texts.invalid); // the parser's own message is dropped
    if (!follows_rules(*journal))
        return Error(invalid_content_text);
    return journal;
}

Result<std::optional<records::PowerJournal>> power_journal_read(files::Files& files, std::filesystem::path const& path)
{
    auto journal = files::load_record_file(files, path, journal_file);
    // A missing file yields an empty optional and passes through unchecked; only a loaded journal
    // is checked against the rules.
    if (journal && *journal && !follows_rules(**journal))
        return Error(invalid_content_text);
    return journal;
}

Result<void> power_journal_write(
    files::Files& files, std::filesystem::path const& path, records::PowerJournal const& journal)
{
    // Nothing here checks the journal against follows_rules before it is saved.
    return files::save_record_file(files, path, journal, journal_file);
}

}
