/*
 * Makes the uniquely named, owner-only folder that an update launch writes into, and removes it
 * again unless told to keep it. create draws 16 random bytes per name, tries up to 32 names, opens
 * the new folder and forces mode 0700. The guard it returns removes the installer and then the
 * folder when dropped.
 */
#include "platform/update_launcher/private_update_folder.h"

#include "platform/update_launcher/launch_failures.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace kavrion::update_launcher {

namespace {

    constexpr mode_t private_mode = 0700;

    // Each byte becomes two lower-case hex digits, high nibble first, so byte 0x3c adds "3c" and
    // 16 bytes give 32 digits.
    std::string folder_name(std::span<std::uint8_t const> random)
    {
        constexpr std::string_view digits = "0123456789abcdef";
        std::string name(folder_prefix);
        for (auto const byte : random) {
            name += digits[byte >> 4];
            name += digits[byte & 0x0f];
        }
        return name;
    }

}

bool system_random(std::span<std::uint8_t> bytes)
{
    // getrandom may fill fewer bytes than asked, so the rest is requested again. An interrupted
    // call is retried, and an error or a return of zero gives false.
    while (!bytes.empty()) {
        auto const got = ::getrandom(bytes.data(), bytes.size(), 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(got));
    }
    return true;
}

Error system_failure(int error_number) { return Error(std::system_category().message(error_number)); }

Result<PrivateUpdateFolder> PrivateUpdateFolder::create(std::filesystem::path const& parent, RandomSource const& random)
{
    for (std::size_t attempt = 0; attempt < folder_name_attempts; ++attempt) {
        std::array<std::uint8_t, folder_random_bytes> bytes {};
        if (!random(bytes))
            return Error(launch_failure::random_unavailable);
        auto path = parent / folder_name(bytes);
        if (::mkdir(path.c_str(), private_mode) != 0) {
            // A name already taken costs one attempt; any other mkdir error ends the search.
            if (errno == EEXIST)
                continue;
            return system_failure(errno);
        }
        UniqueFd folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        // Saved at once so the failure reported is open's own.
        int const failure = errno;
        // The folder is ours from here: dropping the guard removes it.
        PrivateUpdateFolder made(std::move(folder), std::move(path));
        if (!made.m_folder.is_open())
            return system_failure(failure);
        // mkdir's mode passed through the umask; the folder is the user's alone whatever the umask.
        if (::fchmod(made.descriptor(), private_mode) != 0)
            return system_failure(errno);
        return made;
    }
    return Error(launch_failure::no_free_name);
}

PrivateUpdateFolder::PrivateUpdateFolder(UniqueFd folder, std::filesystem::path path)
    : m_folder(std::move(folder))
    , m_path(std::move(path))
{
}

// The moved-from object is left kept, so its destructor deletes nothing.
PrivateUpdateFolder::PrivateUpdateFolder(PrivateUpdateFolder&& other) noexcept
    : m_folder(std::move(other.m_folder))
    , m_path(std::move(other.m_path))
    , m_keep(std::exchange(other.m_keep, true))
{
}

PrivateUpdateFolder::~PrivateUpdateFolder()
{
    if (m_keep)
        return;
    if (m_folder.is_open())
        static_cast<void>(::unlinkat(m_folder.get(), std::string(installer_name).c_str(), 0));
    static_cast<void>(::rmdir(m_path.c_str()));
}

}
