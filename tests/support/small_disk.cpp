/*
 * Gives the thread its own mount namespace with a size-capped tmpfs over a folder, and fills a
 * file until that file system takes no more.
 */
#include "support/small_disk.h"

#include "common/unique_fd.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace kavrion::testing {

namespace {

    std::string failure(char const* step) { return std::string(step) + ": " + std::strerror(errno); }

}

std::optional<std::string> mount_small_disk(std::filesystem::path const& folder, std::size_t bytes)
{
    if (::unshare(CLONE_NEWNS) != 0)
        return failure("unshare(CLONE_NEWNS)");
    // Mounts made here must not reach the namespace the thread came from.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return failure("making the mounts private");
    // For bytes = 1048576 the options read "size=1048576,mode=0700".
    std::string const options = "size=" + std::to_string(bytes) + ",mode=0700";
    if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
        return failure("mount -t tmpfs");
    return std::nullopt;
}

void fill_disk(std::filesystem::path const& file)
{
    UniqueFd const fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    char const block[4096] = {};
    // Loops while a 4096-byte write stores something or is interrupted, and stops at the first
    // write that fails any other way, such as with ENOSPC. The loop never runs if the open failed.
    while (fd.is_open() && (::write(fd.get(), block, sizeof block) > 0 || errno == EINTR)) { }
}

}
