/*
 * Loads, stores and deletes the restore record, a JSON SavedState kept as one string value under
 * the program's own user key. Reading refuses values of the wrong kind or size, text that does not
 * parse and records that fail the checks, each with its own text. Callers therefore never act on a
 * partial record. Writing checks both the UTF-8 size and the stored UTF-16 size before touching
 * the registry.
 */
#include "cursor_skins/restore_record.h"

#include "cursor_skins/cursor_registry.h"
#include "records/record_io.h"

#include <algorithm>
#include <unicode/unistr.h>

namespace kavrion::cursor_skins {

namespace {

    // The record's JSON text in UTF-8. Its stored form, UTF-16 with a terminating zero unit, must
    // also stay within what a value read accepts, or a record written now could never be read back.
    constexpr std::size_t max_record_bytes = 65536;
    constexpr std::size_t stored_unit_bytes = 2;

    constexpr std::string_view record_invalid_text = "指针恢复记录内容无效";
    constexpr std::string_view record_damaged_text = "指针恢复记录损坏";
    constexpr std::string_view record_too_large_text = "指针恢复记录过大，未改动系统设置";
    constexpr std::string_view record_not_saved_text = "无法保存指针恢复记录，未改动系统设置";
    constexpr std::string_view record_not_deleted_text = "无法清理指针恢复记录";

    bool names_are_record_value_names(std::map<std::string, Value> const& values)
    {
        return std::ranges::all_of(values, [](auto const& entry) { return cursor_is_record_value_name(entry.first); });
    }

    // The checks in their order; the first that fails refuses the record.
    bool is_valid_record(SavedState const& record)
    {
        // Every written name must also have a backup, which lets the restore look up each backup
        // without a check.
        return names_are_record_value_names(record.written) && names_are_record_value_names(record.backup)
            && record.version == restore_record_version && std::ranges::all_of(record.written, [&](auto const& entry) {
                   return record.backup.contains(entry.first);
               });
    }

    std::size_t stored_bytes(std::string const& text)
    {
        // Counts UTF-16 units plus the terminating zero: 40,000 ASCII characters store as 80,002
        // bytes and are refused, while 13,000 three-byte CJK characters (39,000 UTF-8 bytes) store
        // as 26,002 bytes and pass.
        auto const units = static_cast<std::size_t>(icu::UnicodeString::fromUTF8(text).length());
        return (units + 1) * stored_unit_bytes;
    }

}

Result<std::optional<SavedState>> cursor_restore_record_read(registry::Registry& registry)
{
    auto const value = cursor_reg_read_value(registry, restore_record_key, restore_record_value);
    if (!value)
        return value.error();
    // A missing value reads as no record rather than as an error.
    if (std::holds_alternative<Value::Absent>(value->content))
        return std::optional<SavedState>();
    auto const* text = std::get_if<Value::Sz>(&value->content);
    if (!text || text->text.size() > max_record_bytes)
        return Error(record_invalid_text);
    auto record = records::read_record_text<SavedState>(text->text);
    if (!record)
        return Error(record_damaged_text);
    if (!is_valid_record(*record))
        return Error(record_invalid_text);
    return std::optional<SavedState>(std::move(*record));
}

Result<void> cursor_restore_record_write(registry::Registry& registry, SavedState const& record)
{
    auto text = records::write_record_compact(record);
    if (text.size() > max_record_bytes || stored_bytes(text) > max_record_bytes)
        return Error(record_too_large_text);
    if (!cursor_reg_write_value(registry, restore_record_key, restore_record_value, { Value::Sz { std::move(text) } }))
        return Error(record_not_saved_text);
    return {};
}

Result<void> cursor_restore_record_delete(registry::Registry& registry)
{
    auto const status = registry.delete_key_tree(registry::Hive::CurrentUser, restore_record_key);
    // Deleting the key tree under the current user removes the record value together with its key.
    if (status != registry::Status::Ok && status != registry::Status::NotFound)
        return Error(record_not_deleted_text);
    return {};
}

}
