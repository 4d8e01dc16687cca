/*
 * Carries out an update launch on Linux in a fixed order. It checks the header, takes the install
 * folder from the running executable, makes a private folder under the temporary folder, writes
 * the installer and compares it back byte for byte. It then spawns the installer through the
 * descriptor that was compared. The PrivateUpdateFolder guard owns the folder throughout: every
 * early return drops it, deleting installer and folder, and only a successful spawn marks it kept.
 */
#include "platform/update_launcher/linux_update_launcher.h"

#include "common/spawn_settings.h"
#include "common/write_all.h"
#include "platform/update_launcher/installer_image.h"
#include "platform/update_launcher/launch_failures.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Handed to posix_spawn, so the installer gets the client's environment.
extern char** environ;

namespace kavrion::update_launcher {

namespace {

    constexpr mode_t installer_mode = 0700;
    // The descriptor the installer is started through, in the starting child.
    constexpr int image_descriptor = 3;

    // The running executable's parent, which goes into the "/D=" argument; it must be absolute and
    // free of control characters and double quotes. For "/opt/app/client" it is "/opt/app".
    Result<std::filesystem::path> install_folder(LaunchSources const& sources)
    {
        auto executable = sources.executable();
        if (!executable)
            return executable.error();
        auto folder = executable->parent_path();
        if (folder.empty())
            return Error(launch_failure::folder_missing);
        std::string const& text = folder.native();
        bool const plain
            = std::ranges::none_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '"'; });
        if (!folder.is_absolute() || !plain)
            return Error(launch_failure::folder_invalid);
        return folder;
    }

    Result<std::filesystem::path> temporary_folder()
    {
        char const* configured = std::getenv("TMPDIR");
        // An empty TMPDIR counts as unset; a relative one such as "tmp" fails instead of resolving
        // against the current folder.
        std::filesystem::path folder = configured && *configured ? configured : P_tmpdir;
        if (!folder.is_absolute())
            return Error(launch_failure::temporary_relative);
        return folder;
    }

    Result<void> write_installer(PrivateUpdateFolder const& folder, std::span<std::uint8_t const> package)
    {
        // O_EXCL with O_NOFOLLOW makes the open fail if any entry, a symbolic link included,
        // already has the name.
        UniqueFd file(::openat(folder.descriptor(), std::string(installer_name).c_str(),
            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, installer_mode));
        if (!file.is_open())
            return system_failure(errno);
        // The openat mode passed through the umask; fchmod sets 0700 exactly.
        if (::fchmod(file.get(), installer_mode) != 0)
            return system_failure(errno);
        std::string_view const bytes(reinterpret_cast<char const*>(package.data()), package.size());
        if (!write_all(file.get(), bytes))
            return system_failure(errno);
        if (::fsync(file.get()) != 0)
            return system_failure(errno);
        // Released first so the guard does not close it again; an error from close is reported,
        // not lost.
        if (::close(file.release()) != 0)
            return system_failure(errno);
        return {};
    }

    Result<void> compare_blocks(int file, std::span<std::uint8_t const> package)
    {
        std::vector<std::uint8_t> block(read_back_block);
        // Compares in 64 KiB chunks: a 150000-byte package takes reads of 65536, 65536 and 18928
        // bytes. A short read just moves offset by what came back.
        for (std::size_t offset = 0; offset < package.size();) {
            auto const wanted = std::min(read_back_block, package.size() - offset);
            auto const got = ::pread(file, block.data(), wanted, static_cast<off_t>(offset));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return system_failure(errno);
            auto const length = static_cast<std::size_t>(got);
            // A read of zero before the package's end means the file is shorter than the package.
            if (length == 0
                || !std::equal(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(length),
                    package.begin() + static_cast<std::ptrdiff_t>(offset)))
                return Error(launch_failure::bytes_changed);
            offset += length;
        }
        return {};
    }

    // The installer opened again for reading, once it holds exactly the package's bytes.
    Result<UniqueFd> read_back(PrivateUpdateFolder const& folder, std::span<std::uint8_t const> package)
    {
        // O_NONBLOCK keeps the open from waiting should the name now be a FIFO; the S_ISREG check
        // then rejects it.
        UniqueFd file(::openat(
            folder.descriptor(), std::string(installer_name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!file.is_open())
            return system_failure(errno);
        struct stat status { };
        if (::fstat(file.get(), &status) != 0)
            return system_failure(errno);
        if (!S_ISREG(status.st_mode) || static_cast<std::uint64_t>(status.st_size) != package.size())
            return Error(launch_failure::size_changed);
        if (auto same = compare_blocks(file.get(), package); !same)
            return same.error();
        // The open descriptor, not the path, is what start runs.
        return file;
    }

    // Runs the file behind image as the installer, through its descriptor, so that the file that runs
    // is the one compared.
    Result<void> start(int image, std::filesystem::path const& installer, std::filesystem::path const& folder)
    {
        std::vector<std::string> arguments { installer.native(), "/P", "/R", "/UPDATE", "/D=" + folder.native() };
        auto argv = spawn_arguments(arguments);
        SpawnSettings settings(ChildSession::Own);
        auto* actions = &settings.actions;
        posix_spawn_file_actions_addopen(actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(actions, STDOUT_FILENO, STDERR_FILENO);
        // The image moves to descriptor 3 and everything above it is closed, so the child holds
        // only its standard streams and the image.
        posix_spawn_file_actions_adddup2(actions, image, image_descriptor);
        posix_spawn_file_actions_addclosefrom_np(actions, image_descriptor + 1);
        posix_spawn_file_actions_addchdir_np(actions, folder.c_str());
        // In the child this path names descriptor 3, so the file executed is the compared one,
        // whatever the path holds by then.
        std::string const program = "/proc/self/fd/" + std::to_string(image_descriptor);
        pid_t child = 0;
        int const failed = posix_spawn(&child, program.c_str(), actions, &settings.attributes, argv.data(), environ);
        // posix_spawn returns its error number instead of setting errno; the child is never waited
        // for.
        if (failed != 0)
            return system_failure(failed);
        return {};
    }

}

Result<std::filesystem::path> LaunchSources::running_executable()
{
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return system_failure(error.value());
    return path;
}

Result<void> launch_update_installer(std::span<std::uint8_t const> package, LaunchSources const& sources)
{
    if (!is_runnable_installer(package))
        return Error(launch_failure::not_an_installer);
    auto const target = install_folder(sources);
    if (!target)
        return target.error();
    auto const temporary = temporary_folder();
    if (!temporary)
        return temporary.error();
    auto folder = PrivateUpdateFolder::create(*temporary, sources.random);
    if (!folder)
        return folder.error();
    if (auto written = write_installer(*folder, package); !written)
        return written;
    auto const installer = folder->path() / installer_name;
    // The hook runs between writing and reading back, where the comparison must catch any change.
    if (sources.before_read_back)
        sources.before_read_back(installer);
    auto const image = read_back(*folder, package);
    if (!image)
        return image.error();
    if (auto started = start(image->get(), installer, *target); !started)
        return started;
    // Kept only after a successful spawn, because the installer still needs the folder after the
    // client quits.
    folder->keep();
    return {};
}

}
