/*
 * Renames through the store's file system, pausing between tries when a rename fails for a reason
 * other than a missing path.
 */
#include "mini_offline/folder_rename.h"

namespace kavrion::mini_offline {

namespace {

    constexpr int retry_limit = 5;
    constexpr std::chrono::milliseconds retry_pause { 60 };

    bool is_not_found(std::error_code error)
    {
        return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
    }

}

std::error_code rename_with_retry(
    StoreSystem const& system, std::filesystem::path const& from, std::filesystem::path const& to)
{
    auto error = system.files->rename(from, to);
    // A missing source or parent fails at once. Other errors get at most five more tries, six
    // renames in all.
    for (int retries = 0; error && !is_not_found(error) && retries < retry_limit; ++retries) {
        system.pause(retry_pause);
        error = system.files->rename(from, to);
    }
    return error;
}

}
