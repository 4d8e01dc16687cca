/*
 * Describes a registry value as a five-way variant and gives it a custom JSON form. Writing goes
 * through CustomForm<Value>::write. Reading accepts two shapes: an object with "type" and "data"
 * in either order, or a two-element array [type, data]. In the object form, a "data" that comes
 * before "type" is cut out as a separate source over its raw text and read once the type is known;
 * Absent may leave "data" out or give null. Value::Other is itself a described record, so it reads
 * and writes as an object with "kind" and "bytes".
 */
#pragma once

#include "records/base64_bytes.h"
#include "records/json_writer.h"
#include "records/record_form.h"
#include "records/record_reader.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace kavrion::records::cursor_skins {

// One registry value as the pointer restore record keeps it: a tagged union whose JSON form puts
// the variant's name under "type" and its content under "data".
struct Value {
    struct Absent { // the value did not exist
        bool operator==(Absent const&) const = default;
    };
    struct Sz {
        std::string text;
        bool operator==(Sz const&) const = default;
    };
    struct ExpandSz {
        std::string text;
        bool operator==(ExpandSz const&) const = default;
    };
    struct Dword { // a REG_DWORD of exactly four bytes
        std::uint32_t number = 0;
        bool operator==(Dword const&) const = default;
    };
    struct Other { // any other value, a REG_DWORD of another length included
        std::uint32_t kind = 0; // the registry type number
        Base64Bytes bytes;
        bool operator==(Other const&) const = default;
    };

    // Default construction holds Absent, the first alternative.
    std::variant<Absent, Sz, ExpandSz, Dword, Other> content;
    bool operator==(Value const&) const = default;
};

// The variants' names, in the order of Value::content's alternatives.
enum class ValueType : std::uint8_t { Absent, Sz, ExpandSz, Dword, Other };

}

namespace kavrion::records {

template<>
struct EnumForm<cursor_skins::ValueType> {
    // Must stay in ValueType's order, since the writer indexes this array by the enum's value.
    static constexpr std::array<std::string_view, 5> texts { "Absent", "Sz", "ExpandSz", "Dword", "Other" };
};

template<>
struct RecordForm<cursor_skins::Value::Other> {
    using Other = cursor_skins::Value::Other;
    static constexpr std::string_view name = "Other";
    static constexpr std::string_view description = "struct variant Value::Other";
    static constexpr auto fields = std::tuple {
        field("kind", &Other::kind),
        field("bytes", &Other::bytes),
    };
};

template<>
struct CustomForm<cursor_skins::Value> {
    using Value = cursor_skins::Value;
    using ValueType = cursor_skins::ValueType;

    static constexpr std::string_view description = "adjacently tagged enum Value";
    static constexpr std::string_view tag_key = "type";
    static constexpr std::string_view content_key = "data";
    static constexpr std::string_view keys_expected = R"("type" or "data")";

    // The first token decides the shape, object or array; anything else fails with the description
    // as the expected type. The token is only peeked, so the form reader starts on it.
    template<typename Source>
    static bool read(Source& source, Value& out)
    {
        Token const& token = source.peek_value();
        if (token.kind == TokenKind::BeginObject)
            return read_object_form(source, out);
        if (token.kind == TokenKind::BeginArray)
            return read_array_form(source, out);
        return fail_type(source, token, description);
    }

    static void write(JsonWriter& writer, Value const& value);

private:
    template<typename Source>
    static bool read_content(Source& source, ValueType type, Value& out)
    {
        // Each alternative is emplaced before its content is read, so out already holds that
        // alternative even when the read then fails.
        switch (type) {
        case ValueType::Absent:
            return read_unit(source, out);
        case ValueType::Sz:
            return read_value(source, out.content.emplace<Value::Sz>().text);
        case ValueType::ExpandSz:
            return read_value(source, out.content.emplace<Value::ExpandSz>().text);
        case ValueType::Dword:
            return read_value(source, out.content.emplace<Value::Dword>().number);
        case ValueType::Other:
            return read_value(source, out.content.emplace<Value::Other>());
        }
        // Reached only for a ValueType outside its five enumerators.
        return false;
    }

    template<typename Source>
    static bool read_unit(Source& source, Value& out)
    {
        // Absent's content must be JSON null, and it is consumed only on success.
        Token const& token = source.peek_value();
        if (token.kind != TokenKind::Null)
            return fail_type(source, token, "unit");
        source.take();
        out.content = Value::Absent {};
        return true;
    }

    // Content that came before the tag was set aside; its failure is reported where the tag ended.
    template<typename Source>
    static bool read_deferred_content(Source& source, Source& deferred, ValueType type, Value& out)
    {
        if (read_content(deferred, type, out))
            return true;
        source.fail(deferred.reason());
        return false;
    }

    template<typename Source>
    static bool fail_duplicate(Source& source, std::string_view key)
    {
        source.fail(message::duplicate_field(key));
        return false;
    }

    template<typename Source>
    static bool fail_unknown_key(Source& source, std::string_view key)
    {
        // The key is wrapped as a String token so the invalid-value message can name it, with the
        // two accepted keys as the expectation.
        Token found;
        found.kind = TokenKind::String;
        found.text = key;
        source.fail(message::invalid_value(found, keys_expected));
        return false;
    }

    // The two keys in either order; an Absent needs no content.
    template<typename Source>
    static bool read_object_form(Source& source, Value& out)
    {
        if (!source.begin_object())
            return false;
        std::optional<ValueType> type;
        bool has_content = false;
        std::optional<Source> deferred;
        std::string_view key;
        for (;;) {
            Next const next = source.next_key(key);
            if (next == Next::Failed)
                return false;
            if (next == Next::End)
                break;
            if (key == tag_key) {
                if (type)
                    return fail_duplicate(source, tag_key);
                // type is emplaced before the read so read_enum has a target, and a failed read
                // returns at once. If "data" came first, its deferred text is read now; for
                // example, {"data":"x","type":"Sz"} sets the Sz text to x here.
                if (!read_enum(source, type.emplace()))
                    return false;
                if (deferred && !read_deferred_content(source, *deferred, *type, out))
                    return false;
            } else if (key == content_key) {
                if (has_content)
                    return fail_duplicate(source, content_key);
                has_content = true;
                // With the type known, the content is read in place; otherwise defer_value records
                // its extent and skips it, and a failed skip returns false.
                if (type) {
                    if (!read_content(source, *type, out))
                        return false;
                } else if (!(deferred = source.defer_value())) {
                    return false;
                }
            } else {
                return fail_unknown_key(source, key);
            }
        }
        // After the closing brace, "type" is always required and "data" only when the type is not
        // Absent, so {"type":"Sz"} fails while {"type":"Absent"} gives Absent.
        if (!type) {
            source.fail(message::missing_field(tag_key));
            return false;
        }
        if (!has_content && *type != ValueType::Absent) {
            source.fail(message::missing_field(content_key));
            return false;
        }
        if (!has_content)
            out.content = Value::Absent {};
        return true;
    }

    // Exactly [type, content], the type as a string only.
    template<typename Source>
    static bool read_array_form(Source& source, Value& out)
    {
        // Element 0 sets type before element 1 reads the content with it; read_enum_text takes
        // only the string form, as in ["Dword", 7].
        ValueType type {};
        return read_fixed_elements(
            source, 2,
            [&](std::size_t index) {
                return index == 0 ? read_enum_text(source, type) : read_content(source, type, out);
            },
            no_early_end, [] { return description; });
    }
};

}
