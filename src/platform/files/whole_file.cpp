#include "platform/files/whole_file.h"

#include "platform/files/stale_temporaries.h"

namespace kavrion::files {

namespace {

    // Gives the written temporary the name of a file that must not exist yet, then removes it: once
    // linked it is a second name of the file, after a failure a leftover.
    std::error_code link_temporary(
        Files& files, std::filesystem::path const& temporary, std::filesystem::path const& path)
    {
        auto const error = files.link(temporary, path);
        (void)files.remove_file(temporary);
        if (!error)
            (void)files.flush_folder(path.parent_path());
        return error;
    }

    std::optional<ReplaceFailure> write_whole(Files& files, std::filesystem::path const& path, std::string_view bytes,
        WriteOptions const& options, ReplaceStep naming)
    {
        remove_stale_temporaries_of(files, path, options.folder);
        auto const temporary = own_temporary(path);
        if (!temporary)
            return ReplaceFailure { ReplaceStep::OpenTemporary, std::make_error_code(std::errc::io_error) };
        if (auto failure = write_temporary(files, *temporary, bytes, options.mode))
            return failure;
        auto const error = naming == ReplaceStep::Move ? move_temporary(files, *temporary, path)
                                                       : link_temporary(files, *temporary, path);
        if (error)
            return ReplaceFailure { naming, error };
        return std::nullopt;
    }

}

std::optional<ReplaceFailure> write_temporary(
    Files& files, std::filesystem::path const& temporary, std::string_view bytes, mode_t mode)
{
    auto opened = files.create_new(temporary, mode);
    if (opened.error)
        return ReplaceFailure { ReplaceStep::OpenTemporary, opened.error };
    if (auto const error = files.write_flushed(std::move(opened.file), bytes)) {
        (void)files.remove_file(temporary);
        return ReplaceFailure { ReplaceStep::Write, error };
    }
    return std::nullopt;
}

std::error_code move_temporary(Files& files, std::filesystem::path const& temporary, std::filesystem::path const& path)
{
    if (auto const error = files.rename(temporary, path)) {
        // A removal that fails is made good by a later write's sweep.
        (void)files.remove_file(temporary);
        return error;
    }
    // The new name is in place: a failed folder flush leaves it there, as a reader finds it.
    (void)files.flush_folder(path.parent_path());
    return {};
}

std::optional<ReplaceFailure> replace_file(
    Files& files, std::filesystem::path const& path, std::string_view bytes, WriteOptions const& options)
{
    return write_whole(files, path, bytes, options, ReplaceStep::Move);
}

std::optional<ReplaceFailure> create_file(
    Files& files, std::filesystem::path const& path, std::string_view bytes, WriteOptions const& options)
{
    return write_whole(files, path, bytes, options, ReplaceStep::Link);
}

std::error_code write_file_flushed(Files& files, std::filesystem::path const& path, std::string_view bytes, mode_t mode)
{
    auto opened = files.open_truncated(path, mode);
    if (opened.error)
        return opened.error;
    return files.write_flushed(std::move(opened.file), bytes);
}

}
