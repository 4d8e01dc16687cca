#include "native_api/session_storage.h"

#include "common/files.h"
#include "records/record_io.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace kavrion::native_api {

using native_transport::SecretText;

namespace {

    constexpr std::string_view folder_failure_text = "无法安全退出旧账号，登录未开始，请检查本机目录权限";
    constexpr std::string_view disk_failure_text = "无法安全退出旧账号，登录未开始，请检查磁盘空间";
    // The compact session text is at most 110 bytes: it never grows, so it is never copied.
    constexpr std::size_t session_json_capacity = 128;

    bool create_folder_of(std::filesystem::path const& path)
    {
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        return !error;
    }

    // Repeats a write that the system interrupted; one that takes nothing is a failure.
    bool write_all(int fd, std::string_view bytes)
    {
        while (!bytes.empty()) {
            auto const written = ::write(fd, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    }

    void flush_folder(std::filesystem::path const& folder)
    {
        int const fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return;
        ::fsync(fd);
        ::close(fd);
    }

    Result<void> write_marker(std::optional<std::filesystem::path> const& session_path)
    {
        if (!session_path)
            return native_error_from_text(no_storage_text);
        if (!create_folder_of(*session_path))
            return native_error_from_text(folder_failure_text);
        auto const marker = session_marker_path(*session_path);
        int const fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            return native_error_from_text(folder_failure_text);
        bool const written = write_all(fd, marker_content) && ::fsync(fd) == 0;
        bool const closed = ::close(fd) == 0;
        if (!written || !closed)
            return native_error_from_text(disk_failure_text);
        flush_folder(session_path->parent_path());
        return {};
    }

    SecretText session_json(records::Session const& session)
    {
        records::JsonWriter writer(records::Layout::Compact);
        writer.reserve(session_json_capacity);
        records::write_value(writer, session);
        return SecretText(writer.take());
    }

    // Sealed into the ".tmp" sibling, moved over the session file, and only then the marker goes.
    bool store_remembered(SessionRecord const& record, records::Session const& session)
    {
        auto const& path = *record.session_path;
        if (!create_folder_of(path))
            return false;
        auto const sealed = protect_session_bytes(*record.protection, session_json(session).view(), Sealing::Protect);
        // The replacement removes its ".tmp" sibling when it fails: no live session is left behind.
        return sealed && !replace_file_atomically(path, sealed->view(), 0600)
            && ::unlink(session_marker_path(path).c_str()) == 0;
    }

}

std::filesystem::path session_marker_path(std::filesystem::path const& session_path)
{
    return std::filesystem::path(session_path).replace_extension(marker_extension);
}

std::optional<SecretText> protect_session_bytes(
    protect::DataProtection& protection, std::string_view bytes, Sealing direction)
{
    auto result = direction == Sealing::Protect ? protection.protect(bytes, session_entropy)
                                                : protection.unprotect(bytes, session_entropy);
    if (!result)
        return std::nullopt;
    return SecretText(std::move(*result));
}

Result<std::optional<records::Session>> parse_session_json(std::string_view text)
{
    return records::session_from_text(text);
}

Result<void> invalidate_native_session_file(SessionRecord& record)
{
    drop_session(record);
    record.account.reset();
    ++record.generation;
    record.pending_warning.reset();
    auto written = write_marker(record.session_path);
    if (!written)
        record.pending_warning = written.error().text();
    return written;
}

void remove_session_file(SessionRecord const& record)
{
    if (record.session_path)
        ::unlink(record.session_path->c_str());
}

Result<void> save_native_session(SessionRecord& record, std::optional<records::Session> new_session, bool persistent)
{
    // The new session's token is wiped when it goes unused.
    struct Wiped {
        std::optional<records::Session>& session;
        ~Wiped()
        {
            if (session)
                native_transport::wipe(session->token);
        }
    } const wiped_on_return { new_session };

    auto invalidated = invalidate_native_session_file(record);
    if (!new_session) {
        remove_session_file(record);
        return invalidated;
    }
    if (!invalidated)
        return invalidated;
    if (!persistent) {
        remove_session_file(record);
        set_session(record, std::move(*new_session));
        return {};
    }
    if (!store_remembered(record, *new_session)) {
        record.pending_warning = std::string(save_failure_text);
        return native_error_from_text(save_failure_text);
    }
    set_session(record, std::move(*new_session));
    return {};
}

}
