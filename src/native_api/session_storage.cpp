/*
 * Persists the login session as a session file sealed with data protection, beside which a marker
 * file voids it. Each change starts with invalidate_native_session_file, which drops the in-memory
 * session, increments the generation and writes the marker. A new session is then either kept only
 * in memory or sealed and moved over the session file, and only after that is the marker removed.
 * Since restoring treats a present marker as no session, a file whose replacement did not finish
 * is not restored.
 */
#include "native_api/session_storage.h"

#include "platform/files/whole_file.h"
#include "records/record_io.h"

namespace kavrion::native_api {

namespace {

    constexpr std::string_view folder_failure_text = "无法安全退出旧账号，登录未开始，请检查本机目录权限";
    constexpr std::string_view disk_failure_text = "无法安全退出旧账号，登录未开始，请检查磁盘空间";
    // The compact session text is at most 110 bytes: it never grows, so it is never copied.
    constexpr std::size_t session_json_capacity = 128;

    // The folder flush result is ignored; the marker counts as written once its content is
    // flushed.
    Result<void> write_marker(SessionRecord const& record)
    {
        if (!record.session_path)
            return native_error_from_text(no_storage_text);
        auto& disk = *record.files;
        auto const folder = record.session_path->parent_path();
        if (disk.make_folders(folder))
            return native_error_from_text(folder_failure_text);
        // Mode 0600 keeps the marker to the owner; truncation leaves exactly marker_content in it.
        auto marker = disk.open_truncated(session_marker_path(*record.session_path), 0600);
        if (marker.error)
            return native_error_from_text(folder_failure_text);
        if (disk.write_flushed(std::move(marker.file), marker_content))
            return native_error_from_text(disk_failure_text);
        (void)disk.flush_folder(folder);
        return {};
    }

    SecretText session_json(records::Session const& session)
    {
        records::JsonWriter writer(records::Layout::Compact);
        writer.reserve(session_json_capacity);
        records::write_value(writer, session);
        return SecretText(writer.take());
    }

    // Sealed into a temporary of its own, moved over the session file, and only then the marker goes.
    bool store_remembered(SessionRecord const& record, records::Session const& session)
    {
        auto const& path = *record.session_path;
        auto& disk = *record.files;
        if (disk.make_folders(path.parent_path()))
            return false;
        // Sealing failure makes the whole store fail before anything on disk is replaced.
        auto const sealed = protect_session_bytes(*record.protection, session_json(session).view(), Sealing::Protect);
        // The replacement removes its temporary when it fails: no live session is left behind.
        return sealed && !files::replace_file(disk, path, sealed->view())
            && !disk.remove_file(session_marker_path(path));
    }

}

std::filesystem::path session_marker_path(std::filesystem::path const& session_path)
{
    // The argument is copied, then its extension is replaced by marker_extension.
    return std::filesystem::path(session_path).replace_extension(marker_extension);
}

std::optional<SecretText> protect_session_bytes(
    protect::DataProtection& protection, std::string_view bytes, Sealing direction)
{
    // The same session_entropy is used in both directions, so only bytes sealed here unseal.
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
    // The new generation makes snapshots taken before it stale, which verify_login_session
    // detects.
    ++record.generation;
    record.pending_warning.reset();
    auto written = write_marker(record);
    // The warning is cleared first and set again only when the marker could not be written.
    if (!written)
        record.pending_warning = written.error().text();
    return written;
}

void remove_session_file(SessionRecord const& record)
{
    // Removal errors are ignored: the marker already voids the file.
    if (record.session_path)
        (void)record.files->remove_file(*record.session_path);
}

Result<void> save_native_session(SessionRecord& record, std::optional<records::Session> new_session, bool persistent)
{
    // The new session's token is wiped when it goes unused.
    struct Wiped {
        std::optional<records::Session>& session;
        ~Wiped()
        {
            if (session)
                wipe(session->token);
        }
    } const wiped_on_return { new_session };

    // Invalidation always runs first, for a clearing as well as a new session.
    auto invalidated = invalidate_native_session_file(record);
    // A clearing removes the file even when the marker failed, and returns the marker's result.
    if (!new_session) {
        remove_session_file(record);
        return invalidated;
    }
    // Without a marker the new session is not installed, so the memory stays empty.
    if (!invalidated)
        return invalidated;
    // A session that is not remembered removes the file but keeps the marker.
    if (!persistent) {
        remove_session_file(record);
        set_session(record, std::move(*new_session));
        return {};
    }
    // On failure the memory stays empty, as left by the invalidation, and the warning is set.
    if (!store_remembered(record, *new_session)) {
        record.pending_warning = std::string(save_failure_text);
        return native_error_from_text(save_failure_text);
    }
    set_session(record, std::move(*new_session));
    return {};
}

}
