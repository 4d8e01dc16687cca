/*
 * Finds the user's folders from environment variables, the password database and the XDG
 * user-dirs.dirs file. Each lookup takes an absolute environment variable first, then a path below
 * the home folder, and gives nothing when neither yields one, never a shared default. Downloads
 * and Pictures read user-dirs.dirs through user_dir_entry, whose "$HOME" values resolve against
 * $HOME alone, not the password database.
 */
#include "platform/folders/folders.h"

#include "platform/files/regular_file.h"
#include "platform/folders/user_dirs.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace kavrion::folders {

namespace {

    // An unset, empty or relative value counts as absent, so a relative XDG variable falls back to
    // the home-based default instead of resolving against the working directory.
    std::optional<std::filesystem::path> absolute_variable(char const* name)
    {
        char const* value = std::getenv(name);
        if (!value || !*value)
            return std::nullopt;
        std::filesystem::path path(value);
        if (!path.is_absolute())
            return std::nullopt;
        return path;
    }

    // Empty only when the variable is unusable and no home folder can be found either.
    std::optional<std::filesystem::path> xdg_folder(char const* variable, char const* below_home)
    {
        if (auto folder = absolute_variable(variable))
            return folder;
        if (auto home = home_folder())
            return *home / below_home;
        return std::nullopt;
    }

    // A larger user-dirs.dirs is not read, and the lookup falls back to the variable.
    constexpr std::size_t user_dirs_max_bytes = 64 * 1024;

    std::optional<std::filesystem::path> joined(std::optional<std::filesystem::path> base, std::string_view name)
    {
        if (!base)
            return std::nullopt;
        return *base / name;
    }

    // The folder that user-dirs.dirs in the XDG config home names for `name`, else the variable
    // when it is absolute.
    std::optional<std::filesystem::path> named_user_folder(std::string_view name, char const* variable)
    {
        if (auto const config = xdg_folder("XDG_CONFIG_HOME", ".config")) {
            // Only read, and often a link into a dotfile repository: the link is followed, and what it
            // ends at must still be a regular file of bounded size.
            auto const file
                = files::read_file_bounded(*config / "user-dirs.dirs", user_dirs_max_bytes, files::FileLinks::Follow);
            if (file.ok()) {
                if (auto folder = user_dir_entry(file.bytes, name, absolute_variable("HOME")))
                    return folder;
            }
        }
        return absolute_variable(variable);
    }

}

std::optional<std::filesystem::path> home_folder()
{
    if (auto home = absolute_variable("HOME"))
        return home;
    // sysconf gives -1 when the system suggests no size, hence the 16384-byte start.
    long const suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry {};
    passwd* found = nullptr;
    // ERANGE means the buffer was too small: it doubles until the entry fits. Any other error, or
    // no entry for the user, leaves found null.
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE)
        buffer.resize(buffer.size() * 2);
    if (!found || !found->pw_dir || !*found->pw_dir)
        return std::nullopt;
    std::filesystem::path home(found->pw_dir);
    if (!home.is_absolute())
        return std::nullopt;
    return home;
}

std::optional<std::filesystem::path> local_app_data()
{
    if (auto folder = absolute_variable("LOCALAPPDATA"))
        return folder;
    return xdg_folder("XDG_DATA_HOME", ".local/share");
}

std::optional<std::filesystem::path> roaming_app_data()
{
    if (auto folder = absolute_variable("APPDATA"))
        return folder;
    return xdg_folder("XDG_CONFIG_HOME", ".config");
}

std::optional<std::filesystem::path> local_app_folder(std::string_view identifier)
{
    return joined(local_app_data(), identifier);
}

std::optional<std::filesystem::path> roaming_app_folder(std::string_view identifier)
{
    return joined(roaming_app_data(), identifier);
}

std::optional<std::filesystem::path> autostart_folder()
{
    return joined(xdg_folder("XDG_CONFIG_HOME", ".config"), "autostart");
}

// This last fallback uses $HOME only, not the password database's home.
std::optional<std::filesystem::path> downloads_folder()
{
    if (auto folder = named_user_folder("DOWNLOAD", "XDG_DOWNLOAD_DIR"))
        return folder;
    return joined(absolute_variable("HOME"), "Downloads");
}

std::optional<std::filesystem::path> pictures_folder()
{
    auto folder = named_user_folder("PICTURES", "XDG_PICTURES_DIR");
    std::error_code error;
    // is_directory follows links; a missing folder or an error gives false, and the home folder is
    // used instead.
    if (folder && std::filesystem::is_directory(*folder, error))
        return folder;
    return home_folder();
}

}
