/*
 * Converts pointer settings between raw registry entries and the tagged Value type, and reads or
 * writes them under the current user's hive. String and expandable-string entries become text
 * through the registry text helpers. A four-byte type-4 entry becomes a little-endian number.
 * Anything else, including a type-4 entry of another length, is kept as Other with its type and
 * bytes, so writing it back reproduces the entry.
 */
#include "cursor_skins/cursor_registry.h"

#include "cursor_skins/cursor_roles.h"
#include "platform/registry/registry_text.h"

#include <algorithm>
#include <span>

namespace kavrion::cursor_skins {

namespace {

    constexpr registry::Hive user = registry::Hive::CurrentUser;
    constexpr std::uint32_t type_dword = 4;
    constexpr std::size_t dword_bytes = 4;

    std::string value_text(std::vector<std::uint8_t> const& data)
    {
        // A last odd byte is no part of any UTF-16 unit.
        return registry::string_value_text(std::span(data).first(data.size() & ~std::size_t { 1 }));
    }

}

Value cursor_value_from_raw(registry::RawValue const& raw)
{
    switch (raw.type) {
    case registry::type_sz:
        return { Value::Sz { value_text(raw.data) } };
    case registry::type_expand_sz:
        return { Value::ExpandSz { value_text(raw.data) } };
    case type_dword:
        if (raw.data.size() == dword_bytes) {
            std::uint32_t number = 0;
            // Bytes are read from last to first, so data {0x01, 0x02, 0x03, 0x04} gives
            // 0x04030201.
            for (std::size_t at = dword_bytes; at-- > 0;)
                number = number << 8 | raw.data[at];
            return { Value::Dword { number } };
        }
        break;
    default:
        break;
    }
    return { Value::Other { raw.type, { raw.data } } };
}

registry::RawValue cursor_value_to_raw(Value const& value)
{
    struct ToRaw {
        // Absent gives an empty entry; cursor_reg_write_value deletes the value instead of writing
        // this.
        registry::RawValue operator()(Value::Absent const&) const { return {}; }
        registry::RawValue operator()(Value::Sz const& sz) const
        {
            return { registry::type_sz, registry::string_value_data(sz.text) };
        }
        registry::RawValue operator()(Value::ExpandSz const& expand) const
        {
            return { registry::type_expand_sz, registry::string_value_data(expand.text) };
        }
        registry::RawValue operator()(Value::Dword const& dword) const
        {
            registry::RawValue raw { type_dword, {} };
            // Least significant byte first, the inverse of the read loop in cursor_value_from_raw.
            for (std::size_t at = 0; at < dword_bytes; ++at)
                raw.data.push_back(static_cast<std::uint8_t>(dword.number >> (8 * at)));
            return raw;
        }
        registry::RawValue operator()(Value::Other const& other) const { return { other.kind, other.bytes.data }; }
    };
    return std::visit(ToRaw {}, value.content);
}

Result<Value> cursor_reg_read_value(registry::Registry& registry, std::string_view key, std::string_view name)
{
    auto const read = registry.query_value(user, key, name);
    if (read.status == registry::Status::NotFound)
        return Value { Value::Absent {} };
    // Any status other than Ok or NotFound, or stored data over max_value_bytes, is an error
    // rather than Absent.
    if (read.status != registry::Status::Ok || read.value.data.size() > max_value_bytes)
        return Error(value_unreadable_text);
    return cursor_value_from_raw(read.value);
}

Result<void> cursor_reg_write_value(
    registry::Registry& registry, std::string_view key, std::string_view name, Value const& value)
{
    // The key is created first, even when the value is only to be deleted.
    if (registry.create_key(user, key) != registry::Status::Ok)
        return Error(value_unwritable_text);
    auto const status = std::holds_alternative<Value::Absent>(value.content)
        ? registry.delete_value(user, key, name)
        : registry.set_value(user, key, name, cursor_value_to_raw(value));
    // Only a delete may meet NotFound and still succeed; NotFound from set_value remains a
    // failure.
    bool const deleted_missing
        = status == registry::Status::NotFound && std::holds_alternative<Value::Absent>(value.content);
    if (status != registry::Status::Ok && !deleted_missing)
        return Error(value_unwritable_text);
    return {};
}

bool cursor_is_record_value_name(std::string_view name)
{
    // The empty name stands for the key's default value.
    return name.empty() || name == scheme_source_name || cursor_is_role_name(name);
}

}
