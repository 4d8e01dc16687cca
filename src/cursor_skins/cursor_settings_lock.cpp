#include "cursor_skins/cursor_settings_lock.h"

#include "platform/files/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>

namespace kavrion::cursor_skins {

namespace {

    // Its own file: the emulated registry's lock is held only around single registry changes.
    constexpr std::string_view lock_file_name = "cursor-settings.lock";

    Guarded<std::monostate>& process_lock()
    {
        static Guarded<std::monostate> lock;
        return lock;
    }

    UniqueFd open_lock_file(files::Files& files, std::optional<std::filesystem::path> const& data_dir)
    {
        if (!data_dir || files.make_folders(*data_dir))
            return {};
        auto opened = files::open_regular_file(*data_dir / lock_file_name, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        return std::move(opened.file);
    }

    enum class Flock : std::uint8_t { Held, Busy, Unavailable };

    Flock take(UniqueFd const& file, int operation)
    {
        if (!file.is_open())
            return Flock::Unavailable;
        int result;
        do
            result = ::flock(file.get(), operation);
        while (result != 0 && errno == EINTR);
        if (result == 0)
            return Flock::Held;
        return errno == EWOULDBLOCK ? Flock::Busy : Flock::Unavailable;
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
    switch (take(file, LOCK_EX | LOCK_NB)) {
    case Flock::Busy:
        return std::nullopt;
    case Flock::Unavailable:
        file.reset();
        break;
    case Flock::Held:
        break;
    }
    return CursorSettingsHold(std::move(*guard), std::move(file));
}

CursorSettingsHold cursor_settings_wait(files::Files& files, std::optional<std::filesystem::path> const& data_dir)
{
    auto guard = process_lock().lock_even_if_poisoned();
    auto file = open_lock_file(files, data_dir);
    if (take(file, LOCK_EX) != Flock::Held)
        file.reset();
    return CursorSettingsHold(std::move(guard), std::move(file));
}

}
