/*
 * Answers process queries from /proc and reads afresh on each call. Sessions come from each
 * process's sessionid file, real users from its status file, and names from comm while the numeric
 * folders are listed. Program files come from the exe link. A watch holds a process descriptor
 * whose end check goes to files::has_ended, and start spawns a child with an output pipe. A
 * process that ends between calls makes a later read fail and gives none.
 */
#include "platform/processes/linux_processes.h"

#include "platform/files/process_end.h"
#include "platform/files/regular_file.h"
#include "platform/processes/proc_files.h"
#include "platform/processes/spawned_child.h"

#include <array>
#include <charconv>
#include <climits>
#include <dirent.h>
#include <memory>
#include <unistd.h>

namespace kavrion::processes {

namespace {

    constexpr char const* proc_folder = "/proc";
    // Upper bound on any single /proc file read.
    constexpr std::size_t small_file_limit = 64 * 1024;
    // What the kernel puts after the target of an "exe" link whose file is gone.
    constexpr std::string_view deleted_mark = " (deleted)";

    std::filesystem::path proc_path(std::string_view process, std::string_view name)
    {
        return std::filesystem::path(proc_folder) / process / name;
    }

    std::optional<std::string> read_proc_file(std::string_view process, std::string_view name)
    {
        // Files of /proc report a size of 0; they are read up to the limit whatever they report.
        auto read = files::read_file_bounded(proc_path(process, name), small_file_limit);
        if (!read.ok())
            return std::nullopt;
        return std::move(read.bytes);
    }

    std::optional<std::uint32_t> process_number(char const* name)
    {
        std::string_view const text(name);
        std::uint32_t value = 0;
        auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Takes only names made wholly of decimal digits that fit in 32 bits. "self", "123abc" and
        // "4294967296" (out of range) are all skipped.
        if (error != std::errc() || end != text.data() + text.size() || text.empty())
            return std::nullopt;
        return value;
    }

    struct CloseFolder {
        void operator()(DIR* folder) const { ::closedir(folder); }
    };

    class PidfdProcess final : public WatchedProcess {
    public:
        explicit PidfdProcess(UniqueFd pidfd)
            : m_pidfd(std::move(pidfd))
        {
        }
        bool has_ended() override { return files::has_ended(m_pidfd.get()); }

    private:
        UniqueFd m_pidfd;
    };

}

std::optional<std::uint32_t> LinuxProcesses::own_session()
{
    auto const text = read_proc_file("self", "sessionid");
    return text ? parse_session_id(*text) : std::nullopt;
}

std::optional<std::vector<ProcessEntry>> LinuxProcesses::snapshot(std::size_t max_entries)
{
    // The unique_ptr closes the folder on every return path.
    std::unique_ptr<DIR, CloseFolder> const folder(::opendir(proc_folder));
    if (!folder)
        return std::nullopt;
    std::vector<ProcessEntry> entries;
    // Only process entries count toward the limit, so non-numeric entries do not use it up; the
    // order is readdir's, not sorted.
    while (entries.size() < max_entries) {
        dirent const* entry = ::readdir(folder.get());
        if (!entry)
            break;
        auto const id = process_number(entry->d_name);
        if (!id)
            continue;
        // A process that ends during the listing still gets an entry, with an empty name, because
        // its comm read fails.
        auto name = read_proc_file(entry->d_name, "comm").value_or(std::string());
        // comm ends in a line break, removed so the name is the bare command.
        if (name.ends_with('\n'))
            name.pop_back();
        entries.push_back({ *id, std::move(name) });
    }
    return entries;
}

std::optional<std::uint32_t> LinuxProcesses::session_of(std::uint32_t id)
{
    auto const text = read_proc_file(std::to_string(id), "sessionid");
    return text ? parse_session_id(*text) : std::nullopt;
}

// getuid gives the real user ID and cannot fail, hence no optional.
std::uint32_t LinuxProcesses::own_user() { return ::getuid(); }

std::optional<std::uint32_t> LinuxProcesses::user_of(std::uint32_t id)
{
    auto const text = read_proc_file(std::to_string(id), "status");
    return text ? parse_real_user(*text) : std::nullopt;
}

std::unique_ptr<WatchedProcess> LinuxProcesses::watch(std::uint32_t id)
{
    auto opened = files::open_process(static_cast<pid_t>(id));
    // A process that is gone or cannot be opened gives no watch.
    if (!opened.process.is_open())
        return nullptr;
    return std::make_unique<PidfdProcess>(std::move(opened.process));
}

ImagePath LinuxProcesses::image_path(std::uint32_t id)
{
    // One byte more than PATH_MAX, so a result filling the whole buffer shows it may have been
    // cut, and it is refused.
    std::array<char, PATH_MAX + 1> buffer {};
    auto const link = proc_path(std::to_string(id), "exe");
    ssize_t const length = ::readlink(link.c_str(), buffer.data(), buffer.size());
    // readlink returns -1 on failure and does not terminate the text; an empty result or one that
    // fills the buffer is rejected.
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size())
        return {};
    std::string_view const target(buffer.data(), static_cast<std::size_t>(length));
    // A deleted program file leaves a path that no longer holds it, so the empty ImagePath is
    // returned.
    if (target.ends_with(deleted_mark))
        return {};
    return { true, std::filesystem::path(target) };
}

StartedChild LinuxProcesses::start(std::filesystem::path const& program, std::vector<std::string> const& arguments,
    std::filesystem::path const& folder)
{
    return spawn_with_output_pipe(program, arguments, folder);
}

}
