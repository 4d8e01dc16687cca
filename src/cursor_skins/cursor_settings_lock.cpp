/*
 * Builds the pointer settings hold from two locks taken in a fixed order: a guard shared by the
 * whole process first, then an exclusive lock on an empty file in the data folder. The try path
 * gives up as soon as either lock is busy. The wait path blocks on both and takes the guard even
 * when it is poisoned. When the file cannot be opened or locked, the hold keeps only the process
 * guard and an empty descriptor.
 */
#include "cursor_skins/cursor_settings_lock.h"

#include "platform/files/file_lock.h"

namespace kavrion::cursor_skins {

namespace {

    // Its own file: the emulated registry's lock is held only around single registry changes.
    constexpr std::string_view lock_file_name = "cursor-settings.lock";
    constexpr mode_t lock_file_mode = 0600;

    // A function-local static, so every caller in the process shares one guard, built on first
    // use.
    Guarded<std::monostate>& process_lock()
    {
        static Guarded<std::monostate> lock;
        return lock;
    }

    UniqueFd open_lock_file(files::Files& files, std::optional<std::filesystem::path> const& data_dir)
    {
        // A true result from make_folders counts as failure, so a missing data folder and a folder
        // that cannot be made both give an empty descriptor.
        if (!data_dir || files.make_folders(*data_dir))
            return {};
        // The lock file holds nothing: opening it emptied changes nothing but its time.
        return files.open_truncated(*data_dir / lock_file_name, lock_file_mode).file;
    }

}

CursorSettingsHold::CursorSettingsHold(Guarded<std::monostate>::Guard guard, UniqueFd file)
    : m_guard(std::move(guard))
    , m_file(std::move(file))
{
}

std::optional<CursorSettingsHold> cursor_settings_try_lock(
    files::Files& files, std::optional<std::filesystem::path> const& data_dir)
{
    auto guard = process_lock().try_lock();
    if (!guard)
        return std::nullopt;
    auto file = open_lock_file(files, data_dir);
    switch (files::lock_exclusively(file, files::LockWait::DontWait)) {
    // Returns none. The guard taken above is released when it leaves scope, so a busy file leaves
    // nothing held in this process.
    case files::FileLock::Busy:
        return std::nullopt;
    // The file lock cannot be had at all, so the hold falls back to the process guard alone
    // instead of reporting busy.
    case files::FileLock::Unavailable:
        file.reset();
        break;
    case files::FileLock::Held:
        break;
    }
    return CursorSettingsHold(std::move(*guard), std::move(file));
}

CursorSettingsHold cursor_settings_wait(files::Files& files, std::optional<std::filesystem::path> const& data_dir)
{
    // Takes the guard even after an earlier holder threw. A marked lock therefore never shuts out
    // the start-up restore.
    auto guard = process_lock().lock_even_if_poisoned();
    auto file = open_lock_file(files, data_dir);
    if (files::lock_exclusively(file, files::LockWait::Wait) != files::FileLock::Held)
        file.reset();
    return CursorSettingsHold(std::move(guard), std::move(file));
}

}
