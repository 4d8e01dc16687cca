#include "platform/files/stale_temporaries.h"

#include "platform/files/folder_sweep.h"
#include "platform/files/process_end.h"

namespace kavrion::files {

namespace {

    bool is_what_the_writer_left(EntryStatus const& status, TemporaryKind kind, FolderOwner owner)
    {
        bool const made_a_folder = kind == TemporaryKind::Folder;
        if (owner == FolderOwner::User)
            return status.owned_by_user && status.kind == (made_a_folder ? EntryKind::Folder : EntryKind::File);
        return status.exists() && (made_a_folder || status.kind != EntryKind::Folder);
    }

    // A process id names a process only in its namespace on its machine since its boot: a writer is
    // judged by its process only when both are known and this process's.
    bool is_judged_here(WriterMark const& writer)
    {
        auto const own = own_writer_mark();
        return own.pid_namespace != 0 && own.boot != unknown_boot_id && writer.pid_namespace == own.pid_namespace
            && writer.boot == own.boot;
    }

    bool process_is_gone(pid_t process)
    {
        auto const opened = open_process(process);
        if (opened.process.is_open())
            return has_ended(opened.process.get());
        return opened.error == std::errc::no_such_process;
    }

}

bool is_stale_temporary(
    std::string_view name, EntryStatus const& status, TemporaryPattern const& pattern, FolderOwner owner)
{
    if (!is_what_the_writer_left(status, pattern.kind, owner))
        return false;
    auto const origin = origin_of(name, pattern);
    if (!origin)
        return false;
    if (origin->writer && is_judged_here(*origin->writer))
        return process_is_gone(origin->writer->process);
    // Any other writer may still run: a file is written in moments, a folder may take long to fill.
    return pattern.kind == TemporaryKind::File
        && std::chrono::system_clock::now() - status.modified > temporary_lifetime;
}

void remove_stale_temporaries(
    Files& files, std::filesystem::path const& folder, TemporaryPattern const& pattern, FolderOwner owner)
{
    auto const swept = owner == FolderOwner::User ? files.resolved_folder(folder) : folder;
    if (!swept)
        return;
    sweep_folder(files, *swept, [&](std::string const& name, EntryStatus const& status) {
        return is_stale_temporary(name, status, pattern, owner);
    });
}

void remove_stale_temporaries_of(Files& files, std::filesystem::path const& path, FolderOwner owner)
{
    remove_stale_temporaries(files, path.parent_path(), file_temporaries(path.filename().string()), owner);
}

}
