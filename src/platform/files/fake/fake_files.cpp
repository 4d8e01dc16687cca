/*
 * Wraps a LinuxFiles so that tests can make chosen calls fail and count the calls made. Every call
 * is recorded through take, which counts it against each planned fault of its kind and path; a
 * call that changes files passes through change, which first runs the before-change hook. When
 * take answers an error, the real call on m_files is never made. The path of each file that
 * create_new or open_truncated opens is kept by its descriptor, so that write_flushed can be
 * recorded and matched on that path.
 */
#include "platform/files/fake/fake_files.h"

#include "platform/files/regular_file.h"

#include <algorithm>

namespace kavrion::files {

namespace {

    bool is_on(std::optional<std::filesystem::path> const& wanted, std::filesystem::path const& path,
        std::filesystem::path const& other)
    {
        // No wanted path matches every call; a rename or a link matches on either of its two
        // paths, and an empty other, as one-path calls pass, never does.
        return !wanted || *wanted == path || (!other.empty() && *wanted == other);
    }

}

void FakeFiles::plan(FileFault fault)
{
    std::lock_guard lock(m_mutex);
    // The fault's count starts at zero, so its nth call is counted from now; clear_faults drops
    // the counts with the faults.
    m_faults.push_back({ std::move(fault) });
}

void FakeFiles::clear_faults()
{
    std::lock_guard lock(m_mutex);
    m_faults.clear();
}

void FakeFiles::before_change(ChangeHook hook)
{
    std::lock_guard lock(m_mutex);
    m_before_change = std::move(hook);
}

int FakeFiles::calls(FileCall call, std::optional<std::filesystem::path> const& path) const
{
    std::lock_guard lock(m_mutex);
    // A call is recorded before any fault is checked, so calls that failed on purpose are counted
    // too, back to the last forget_calls.
    return static_cast<int>(std::ranges::count_if(
        m_calls, [&](Call const& made) { return made.call == call && is_on(path, made.path, made.other); }));
}

void FakeFiles::forget_calls()
{
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}

std::optional<std::error_code> FakeFiles::take(
    FileCall call, std::filesystem::path const& path, std::filesystem::path const& other)
{
    std::lock_guard lock(m_mutex);
    m_calls.push_back({ call, path, other });
    std::optional<std::error_code> failure;
    // Every matching fault counts the call, even after an earlier one has already chosen the
    // failure, and the first fault in plan order that fires supplies the error. With nth 2 and
    // times 3, the matching calls seen as 2, 3 and 4 fail (seen - nth is 0, 1, 2) and the 1st and
    // 5th pass.
    for (auto& planned : m_faults) {
        auto const& fault = planned.fault;
        if (fault.call != call || !is_on(fault.path, path, other))
            continue;
        ++planned.seen;
        if (!failure && planned.seen >= fault.nth && planned.seen - fault.nth < fault.times)
            failure = fault.error;
    }
    return failure;
}

std::optional<std::error_code> FakeFiles::change(
    FileCall call, std::filesystem::path const& path, std::filesystem::path const& other)
{
    ChangeHook hook;
    {
        std::lock_guard lock(m_mutex);
        // The hook is copied under the lock and run after releasing it, so it can plan faults or
        // call calls() without locking the non-recursive mutex twice.
        hook = m_before_change;
    }
    if (hook)
        hook(call, path);
    // The hook runs before the call is recorded or checked against faults, so a process stopped in
    // the hook has made no record of that call.
    return take(call, path, other);
}

OpenedFile FakeFiles::opened(OpenedFile file, std::filesystem::path const& path)
{
    if (!file.error) {
        std::lock_guard lock(m_mutex);
        // Only a successful open is remembered; a reused descriptor number overwrites the older
        // path.
        m_open[file.file.get()] = path;
    }
    return file;
}

EntryStatus FakeFiles::status(std::filesystem::path const& path)
{
    // A Status fault comes back as Unreadable metadata with size 0, not as an error code.
    if (take(FileCall::Status, path))
        return { EntryKind::Unreadable, 0 };
    return m_files.status(path);
}

std::optional<std::vector<std::string>> FakeFiles::list(std::filesystem::path const& folder)
{
    if (take(FileCall::List, folder))
        return std::nullopt;
    return m_files.list(folder);
}

std::optional<std::filesystem::path> FakeFiles::resolved_folder(std::filesystem::path const& path)
{
    if (take(FileCall::ResolveFolder, path))
        return std::nullopt;
    return m_files.resolved_folder(path);
}

FileRead FakeFiles::read(std::filesystem::path const& path, std::size_t max_bytes, FileLinks links)
{
    if (take(FileCall::Read, path))
        return { FileReadStatus::ReadFailed, {} };
    return m_files.read(path, max_bytes, links);
}

OpenedFile FakeFiles::create_new(std::filesystem::path const& path, mode_t mode)
{
    if (auto const error = change(FileCall::CreateNew, path))
        return { {}, *error };
    // The file is made through create_new_file with a give-mode step routed through the fault
    // plan, so a GiveMode fault fails the call after the file has been created.
    return opened(create_new_file(path, mode,
                      [&](int file, mode_t given) {
                          if (auto const error = take(FileCall::GiveMode, path))
                              return *error;
                          return give_mode(file, given);
                      }),
        path);
}

OpenedFile FakeFiles::open_truncated(std::filesystem::path const& path, mode_t mode)
{
    if (auto const error = change(FileCall::OpenTruncated, path))
        return { {}, *error };
    return opened(m_files.open_truncated(path, mode), path);
}

std::error_code FakeFiles::write_flushed(UniqueFd file, std::string_view bytes)
{
    std::filesystem::path path;
    {
        std::lock_guard lock(m_mutex);
        // The entry is removed on the write, since the file is handed over here; a descriptor this
        // object did not open is recorded with an empty path, which any fault planned for a real
        // path misses.
        if (auto const found = m_open.find(file.get()); found != m_open.end()) {
            path = found->second;
            m_open.erase(found);
        }
    }
    if (auto const error = change(FileCall::WriteFlushed, path))
        return *error;
    return m_files.write_flushed(std::move(file), bytes);
}

std::error_code FakeFiles::rename(std::filesystem::path const& from, std::filesystem::path const& to)
{
    if (auto const error = change(FileCall::Rename, from, to))
        return *error;
    return m_files.rename(from, to);
}

std::error_code FakeFiles::rename_unreplacing(std::filesystem::path const& from, std::filesystem::path const& to)
{
    if (auto const error = change(FileCall::RenameUnreplacing, from, to))
        return *error;
    return m_files.rename_unreplacing(from, to);
}

std::error_code FakeFiles::link(std::filesystem::path const& from, std::filesystem::path const& to)
{
    if (auto const error = change(FileCall::Link, from, to))
        return *error;
    return m_files.link(from, to);
}

std::error_code FakeFiles::flush_folder(std::filesystem::path const& folder)
{
    // Flushing a folder changes nothing, so it skips the hook and is only checked against faults.
    if (auto const error = take(FileCall::FlushFolder, folder))
        return *error;
    return m_files.flush_folder(folder);
}

std::error_code FakeFiles::remove_file(std::filesystem::path const& path)
{
    if (auto const error = change(FileCall::RemoveFile, path))
        return *error;
    return m_files.remove_file(path);
}

std::error_code FakeFiles::remove_tree(std::filesystem::path const& path)
{
    if (auto const error = change(FileCall::RemoveTree, path))
        return *error;
    return m_files.remove_tree(path);
}

std::error_code FakeFiles::make_folders(std::filesystem::path const& path)
{
    if (auto const error = change(FileCall::MakeFolders, path))
        return *error;
    return m_files.make_folders(path);
}

}
