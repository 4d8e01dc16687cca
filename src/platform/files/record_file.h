#pragma once

// A record kept in a file of its own: read whole within a limit, written whole through a temporary.

#include "common/result.h"
#include "platform/files/whole_file.h"

#include <exception>

namespace kavrion::files {

// An owner's texts for its record file, one for each way it can fail.
struct RecordFileTexts {
    std::string_view not_regular_file; // a folder, a link, a device or a pipe at the path
    std::string_view too_large; // more bytes than the limit
    std::string_view unreadable; // the file is there but cannot be opened
    std::string_view read_failed; // it was opened but reading it failed
    std::string_view invalid; // not the record
    std::string_view no_folder; // the path names no folder
    std::string_view folder_not_created;
    std::string_view not_serialised;
    std::string_view not_opened; // the temporary could not be made
    std::string_view not_written;
    std::string_view not_replaced;
};

// What a save does with a file that is already there.
enum class ExistingFile : std::uint8_t {
    Replace,
    Keep, // the save fails (not_replaced) and the file stays as it was
};

template<typename R>
struct RecordFile {
    std::size_t max_bytes;
    FileLinks links;
    Result<R> (*read)(std::string_view text);
    std::string (*write)(R const& record);
    RecordFileTexts texts;
    ExistingFile existing = ExistingFile::Replace;
};

// The text of a read that found something at the path but no bytes to give.
std::string_view read_failure_text(RecordFileTexts const& texts, FileReadStatus status);
std::string_view save_failure_text(RecordFileTexts const& texts, ReplaceStep step);

// The record in the file; none when nothing is at the path.
template<typename R>
Result<std::optional<R>> load_record_file(Files& files, std::filesystem::path const& path, RecordFile<R> const& file)
{
    auto const read = files.read(path, file.max_bytes, file.links);
    if (read.status == FileReadStatus::Missing)
        return std::optional<R>();
    if (!read.ok())
        return Error(read_failure_text(file.texts, read.status));
    auto record = file.read(read.bytes);
    if (!record)
        return Error(file.texts.invalid);
    return std::optional<R>(std::move(*record));
}

// Makes the file's folder (private, with its parents) and replaces the file with the record's text,
// or creates it where the record file keeps an existing one; a failed save leaves the file as it was.
template<typename R>
Result<void> save_record_file(
    Files& files, std::filesystem::path const& path, R const& record, RecordFile<R> const& file)
{
    auto const folder = path.parent_path();
    if (folder.empty())
        return Error(file.texts.no_folder);
    if (files.make_folders(folder))
        return Error(file.texts.folder_not_created);
    std::string bytes;
    try {
        bytes = file.write(record);
    } catch (std::exception const&) {
        return Error(file.texts.not_serialised);
    }
    auto const failed
        = file.existing == ExistingFile::Replace ? replace_file(files, path, bytes) : create_file(files, path, bytes);
    if (failed)
        return Error(save_failure_text(file.texts, failed->step));
    return {};
}

}
