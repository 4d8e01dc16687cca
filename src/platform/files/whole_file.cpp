#include "platform/files/whole_file.h"

#include "platform/files/temporary_names.h"

namespace kavrion::files {

namespace {

    std::optional<std::filesystem::path> temporary_of(std::filesystem::path const& path, WriteOptions const& options)
    {
        if (!options.temporary.empty())
            return options.temporary;
        return own_temporary(path);
    }

    // The temporary is written, then given the file's name: moved over the file, or linked to a name
    // that must be free.
    std::optional<ReplaceFailure> write_whole(Files& files, std::filesystem::path const& path, std::string_view bytes,
        WriteOptions const& options, ReplaceStep naming)
    {
        remove_stale_temporaries(files, path, options.folder);
        auto const temporary = temporary_of(path, options);
        if (!temporary)
            return ReplaceFailure { ReplaceStep::OpenTemporary, std::make_error_code(std::errc::io_error) };
        if (auto failure = write_temporary(files, *temporary, bytes, options.mode))
            return failure;
        auto const error = naming == ReplaceStep::Move ? files.rename(*temporary, path) : files.link(*temporary, path);
        // Once linked, the temporary is a second name of the file; after a failure it is a leftover.
        // A removal that fails is made good by a later write's sweep.
        if (error || naming == ReplaceStep::Link)
            (void)files.remove_file(*temporary);
        if (error)
            return ReplaceFailure { naming, error };
        // The new name is in place: a failed folder flush leaves it there, as a reader finds it.
        (void)files.flush_folder(path.parent_path());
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
