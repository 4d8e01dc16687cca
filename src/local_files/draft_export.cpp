/*
 * Turns a JSON draft into an export file. check_draft validates its shape, draft_export_text
 * prints it and caps its size, and write_draft_export_file then prepares the Downloads folder and
 * creates a new file named from the draft's id and a stamp. Every failure becomes one of the
 * header's user-facing texts, and the disk is only touched after the draft has been checked and
 * printed.
 */
#include "local_files/draft_export.h"

#include "local_files/text_filters.h"
#include "platform/files/whole_file.h"
#include "records/json_writer.h"
#include "records/record_writer.h"

#include <algorithm>
#include <system_error>

namespace kavrion::local_files {

namespace {

    using records::JsonValue;

    constexpr std::string_view file_name_start = "Kavrion-Strategy-";
    constexpr std::string_view file_name_end = ".json";
    constexpr std::string_view empty_id_part = "draft";
    constexpr mode_t export_file_mode = 0644;

    // Only called on values already known to be objects; a missing key gives null, which the
    // checks below treat as invalid.
    JsonValue const* member(JsonValue const& object, std::string_view key)
    {
        auto const found = object.find(key);
        return found == object.end() ? nullptr : &*found;
    }

    // Only the integer 1 passes: a parsed 1.0 is not an integer number, so it fails like "1" or a
    // missing member.
    bool is_version_one(JsonValue const* version) { return version && version->is_number_integer() && *version == 1; }

    bool is_known_map(JsonValue const* map_id)
    {
        return map_id && map_id->is_string()
            && std::ranges::find(draft_map_ids, map_id->get_ref<std::string const&>()) != draft_map_ids.end();
    }

    // Checks the draft's shape; the elements of `objects` are not looked into.
    Result<void> check_draft(JsonValue const& draft)
    {
        if (!draft.is_object())
            return Error(draft_not_object_text);
        if (!is_version_one(member(draft, "version")) || !is_known_map(member(draft, "mapId")))
            return Error(draft_version_or_map_text);
        auto const* objects = member(draft, "objects");
        if (!objects || !objects->is_array())
            return Error(draft_objects_missing_text);
        // The limit is inclusive: 1000 objects pass and 1001 fail, as does any element that is not
        // an object.
        if (objects->size() > draft_object_limit
            || !std::ranges::all_of(*objects, [](JsonValue const& element) { return element.is_object(); }))
            return Error(draft_objects_invalid_text);
        auto const* id = member(draft, "id");
        if (!id || !id->is_string())
            return Error(draft_id_missing_text);
        return {};
    }

    // The canonical path of the folder, which is created first with any missing parents.
    Result<std::filesystem::path> prepared_folder(files::Files& files, std::filesystem::path const& folder)
    {
        // make_folders yields something true on failure, so any error there maps to the same
        // inaccessible-folder text as a failed resolve.
        if (files.make_folders(folder))
            return Error(downloads_inaccessible_text);
        auto canonical = files.resolved_folder(folder);
        if (!canonical)
            return Error(downloads_inaccessible_text);
        return std::move(*canonical);
    }

    std::string_view failure_text(files::ReplaceFailure const& failure)
    {
        switch (failure.step) {
        case files::ReplaceStep::Write:
            return export_write_failed_text;
        case files::ReplaceStep::Link:
            // Only a link refused because the name is taken reports an existing file; other link
            // errors fall through to the generic not-created text.
            if (failure.error == std::errc::file_exists)
                return export_file_exists_text;
            break;
        case files::ReplaceStep::OpenTemporary:
        case files::ReplaceStep::Move:
            break;
        }
        return export_file_not_created_text;
    }

}

std::string draft_file_name(std::string_view id, std::uint64_t stamp)
{
    // For example, id "my plan/2" keeps "myplan2", and stamp 17 gives
    // "Kavrion-Strategy-myplan2-17.json"; an id such as "!?" keeps nothing and becomes "draft".
    auto id_part = keep_filename_chars(id, draft_id_part_limit);
    if (id_part.empty())
        id_part = empty_id_part;
    return std::string(file_name_start) + id_part + "-" + std::to_string(stamp) + std::string(file_name_end);
}

Result<std::string> draft_export_text(JsonValue const& draft)
{
    if (auto checked = check_draft(draft); !checked)
        return checked.error();
    records::JsonWriter writer(records::Layout::Pretty);
    records::write_any(writer, draft, records::MemberOrder::ByKey);
    auto text = writer.take();
    // The limit is on the printed text, so a text of exactly 2'000'000 bytes is returned and one
    // byte more is refused.
    if (text.size() > draft_byte_limit)
        return Error(draft_too_large_text);
    return text;
}

Result<DraftExportResult> write_draft_export_file(
    files::Files& files, std::filesystem::path const& downloads, JsonValue const& draft, std::uint64_t stamp)
{
    auto const text = draft_export_text(draft);
    if (!text)
        return text.error();
    auto const folder = prepared_folder(files, downloads);
    if (!folder)
        return folder.error();
    // check_draft, run inside draft_export_text, established that "id" exists and is a string,
    // which is what makes this lookup and get_ref valid.
    auto name = draft_file_name(draft.find("id")->get_ref<std::string const&>(), stamp);
    auto const path = *folder / name;
    // Written in full beside its name first, so an existing file is never replaced and a half-written
    // one never carries the name.
    if (auto const failure
        = files::create_file(files, path, *text, { .mode = export_file_mode, .folder = files::FolderOwner::User }))
        return Error(failure_text(*failure));
    return DraftExportResult { path.string(), std::move(name) };
}

}
