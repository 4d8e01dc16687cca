#pragma once

// The generic reader: fills any described type from a TextSource or a ValueSource.

#include "records/json_value.h"
#include "records/object_builder.h"
#include "records/record_form.h"
#include "records/text_source.h"
#include "records/token.h"

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace kavrion::records {

template<typename T>
constexpr std::string_view integer_name()
{
    if constexpr (std::is_same_v<T, std::uint8_t>)
        return "u8";
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        return "u16";
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return "u32";
    else if constexpr (std::is_same_v<T, std::uint64_t>)
        return "u64";
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return "i32";
    else
        return "i64";
}

template<typename T>
concept RecordInteger
    = std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::uint16_t> || std::is_same_v<T, std::uint32_t> || std::
        is_same_v<T, std::uint64_t> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>;

template<DescribedRecord R>
std::string record_expectation()
{
    if constexpr (requires { RecordForm<R>::description; })
        return std::string(RecordForm<R>::description);
    else
        return "struct " + std::string(RecordForm<R>::name);
}

template<DescribedRecord R>
constexpr std::size_t field_count()
{
    return std::tuple_size_v<std::remove_cvref_t<decltype(RecordForm<R>::fields)>>;
}

template<DescribedRecord R>
constexpr auto record_keys()
{
    return std::apply([](auto const&... f) { return std::array<std::string_view, sizeof...(f)> { f.key... }; },
        RecordForm<R>::fields);
}

template<DescribedRecord R>
constexpr auto record_presences()
{
    return std::apply(
        [](auto const&... f) { return std::array<Presence, sizeof...(f)> { f.presence... }; }, RecordForm<R>::fields);
}

template<DescribedRecord R>
constexpr bool record_is_defaulted()
{
    if constexpr (requires { RecordForm<R>::defaulted; })
        return RecordForm<R>::defaulted;
    else
        return false;
}

template<DescribedRecord R>
constexpr UnknownKeys record_unknown_keys()
{
    if constexpr (requires { RecordForm<R>::unknown_keys; })
        return RecordForm<R>::unknown_keys;
    else
        return UnknownKeys::Reject;
}

template<typename Names>
std::string list_of(Names const& names)
{
    return list_names(names.data(), names.size());
}

template<typename Source, typename T>
bool read_value(Source& source, T& out);

// Fails with "invalid type: <found>, expected <expected>"; a scalar is read past first, so the
// position is where the value ends.
template<typename Source>
bool fail_type(Source& source, Token const& found, std::string_view expected)
{
    if (found.kind == TokenKind::Invalid)
        return false;
    std::string text = message::invalid_type(found, expected);
    if (found.is_scalar())
        source.take();
    source.fail(std::move(text));
    return false;
}

// Fails with "invalid value: <found>, expected <expected>": the scalar has the right kind but not
// a value the target can hold.
template<typename Source>
bool fail_value(Source& source, Token const& found, std::string_view expected)
{
    std::string text = message::invalid_value(found, expected);
    source.take();
    source.fail(std::move(text));
    return false;
}

template<typename Source, RecordInteger I>
bool read_integer(Source& source, I& out)
{
    using Limits = std::numeric_limits<I>;
    Token const& token = source.peek_value();
    if (token.kind == TokenKind::Unsigned) {
        if (token.unsigned_value > static_cast<std::uint64_t>(Limits::max()))
            return fail_value(source, token, integer_name<I>());
        out = static_cast<I>(token.unsigned_value);
        source.take();
        return true;
    }
    if (token.kind == TokenKind::Signed) {
        if constexpr (Limits::is_signed) {
            if (token.signed_value >= static_cast<std::int64_t>(Limits::min())) {
                out = static_cast<I>(token.signed_value);
                source.take();
                return true;
            }
        }
        return fail_value(source, token, integer_name<I>());
    }
    return fail_type(source, token, integer_name<I>());
}

template<typename Source>
bool read_float(Source& source, double& out)
{
    Token const& token = source.peek_value();
    switch (token.kind) {
    case TokenKind::Unsigned:
        out = static_cast<double>(token.unsigned_value);
        break;
    case TokenKind::Signed:
        out = static_cast<double>(token.signed_value);
        break;
    case TokenKind::Float:
        out = token.float_value;
        break;
    default:
        return fail_type(source, token, "f64");
    }
    source.take();
    return true;
}

template<typename Source, typename Element, typename Add>
bool read_elements(Source& source, Add add)
{
    if (!source.begin_array())
        return false;
    for (;;) {
        switch (source.next_element()) {
        case Next::Failed:
            return false;
        case Next::End:
            return source.end_array();
        case Next::Item:
            if (!add())
                return false;
        }
    }
}

template<typename Source, typename T>
bool read_list(Source& source, std::vector<T>& out)
{
    Token const& token = source.peek_value();
    if (token.kind != TokenKind::BeginArray)
        return fail_type(source, token, "a sequence");
    return read_elements<Source, T>(source, [&] { return read_value(source, out.emplace_back()); });
}

template<typename Source, typename T, std::size_t N>
bool read_fixed_array(Source& source, std::array<T, N>& out)
{
    static std::string const expected = "an array of length " + std::to_string(N);
    Token const& token = source.peek_value();
    if (token.kind != TokenKind::BeginArray)
        return fail_type(source, token, expected);
    if (!source.begin_array())
        return false;
    for (std::size_t i = 0; i < N; ++i) {
        Next const next = source.next_element();
        if (next == Next::Failed)
            return false;
        if (next == Next::End) {
            source.end_array();
            source.fail(message::invalid_length(i, expected));
            return false;
        }
        if (!read_value(source, out[i]))
            return false;
    }
    if (!source.end_array()) {
        source.fail_array_too_long();
        return false;
    }
    return true;
}

// A map from text to T: a repeated key keeps its last value.
template<typename Source, typename T>
bool read_map(Source& source, std::map<std::string, T>& out)
{
    Token const& token = source.peek_value();
    if (token.kind != TokenKind::BeginObject)
        return fail_type(source, token, "a map");
    if (!source.begin_object())
        return false;
    std::string_view key;
    for (;;) {
        switch (source.next_key(key)) {
        case Next::Failed:
            return false;
        case Next::End:
            return true;
        case Next::Item: {
            T value {};
            std::string name(key);
            if (!read_value(source, value))
                return false;
            out.insert_or_assign(std::move(name), std::move(value));
        }
        }
    }
}

template<typename Source>
bool read_any(Source& source, JsonValue& out)
{
    Token const& token = source.peek_value();
    switch (token.kind) {
    case TokenKind::Invalid:
        return false;
    case TokenKind::Null:
        out = nullptr;
        break;
    case TokenKind::Bool:
        out = token.boolean;
        break;
    case TokenKind::Unsigned:
        out = token.unsigned_value;
        break;
    case TokenKind::Signed:
        out = token.signed_value;
        break;
    case TokenKind::Float:
        out = token.float_value;
        break;
    case TokenKind::String:
        out = std::string(token.text);
        break;
    case TokenKind::BeginArray:
        out = JsonValue::array();
        return read_elements<Source, JsonValue>(source, [&] {
            out.push_back(JsonValue());
            return read_any(source, out.back());
        });
    case TokenKind::BeginObject: {
        ObjectBuilder members(out);
        if (!source.begin_object())
            return false;
        std::string_view key;
        for (;;) {
            Next const next = source.next_key(key);
            if (next != Next::Item)
                return next == Next::End;
            if (!read_any(source, members.member(key)))
                return false;
        }
    }
    }
    source.take();
    return true;
}

template<DescribedEnum E>
std::optional<E> enum_from_text(std::string_view text)
{
    constexpr auto const& texts = EnumForm<E>::texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i] == text)
            return static_cast<E>(i);
    }
    return std::nullopt;
}

template<typename Source, DescribedEnum E>
bool fail_unknown_variant(Source& source, std::string_view text)
{
    source.fail(message::unknown_variant(text, list_of(EnumForm<E>::texts)));
    return false;
}

// The string form alone, as the tag of a tagged union's array form is read.
template<typename Source, DescribedEnum E>
bool read_enum_text(Source& source, E& out)
{
    Token const& token = source.peek_value();
    if (token.kind != TokenKind::String)
        return fail_type(source, token, "variant identifier");
    auto const value = enum_from_text<E>(token.text);
    if (!value) {
        std::string const text(token.text);
        source.take();
        return fail_unknown_variant<Source, E>(source, text);
    }
    source.take();
    out = *value;
    return true;
}

template<typename Source, DescribedEnum E>
bool read_enum(Source& source, E& out)
{
    Token const& token = source.peek_value();
    if (token.kind == TokenKind::String)
        return read_enum_text(source, out);
    if (token.kind != TokenKind::BeginObject)
        return fail_type(source, token, "string or map");

    // {"m": null} names the variant "m".
    auto fail_shape = [&] {
        source.fail("invalid value: map, expected map with a single key");
        return false;
    };
    std::string_view key;
    if (!source.begin_object())
        return false;
    Next next = source.next_key(key);
    if (next != Next::Item)
        return next == Next::End ? fail_shape() : false;
    auto const value = enum_from_text<E>(key);
    if (!value)
        return fail_unknown_variant<Source, E>(source, key);
    Token const& content = source.peek_value();
    if (content.kind != TokenKind::Null)
        return fail_type(source, content, "unit");
    source.take();
    next = source.next_key(key);
    if (next != Next::End)
        return next == Next::Item ? fail_shape() : false;
    out = *value;
    return true;
}

template<typename Source, DescribedRecord R>
bool read_field_at(Source& source, R& out, std::size_t index)
{
    bool read = false;
    std::size_t i = 0;
    std::apply(
        [&](auto const&... f) {
            (void)((i++ == index ? (read = read_value(source, out.*(f.member)), true) : false) || ...);
        },
        RecordForm<R>::fields);
    return read;
}

template<DescribedRecord R>
constexpr bool takes_default(std::size_t index)
{
    return record_is_defaulted<R>() || record_presences<R>()[index] == Presence::Defaulted;
}

template<typename Source, DescribedRecord R>
bool read_object_form(Source& source, R& out)
{
    constexpr auto keys = record_keys<R>();
    static_assert(keys.size() <= 64);
    if (!source.begin_object())
        return false;

    std::uint64_t seen = 0;
    std::string_view key;
    for (;;) {
        Next const next = source.next_key(key);
        if (next == Next::Failed)
            return false;
        if (next == Next::End)
            break;
        std::size_t index = 0;
        while (index < keys.size() && keys[index] != key)
            ++index;
        if (index == keys.size()) {
            if (record_unknown_keys<R>() == UnknownKeys::Skip) {
                if (!source.skip_value())
                    return false;
                continue;
            }
            source.fail(message::unknown_field(key, list_of(keys)));
            return false;
        }
        std::uint64_t const bit = std::uint64_t(1) << index;
        if (Source::sees_repeated_keys && (seen & bit)) {
            source.fail(message::duplicate_field(key));
            return false;
        }
        seen |= bit;
        if (!read_field_at(source, out, index))
            return false;
    }

    constexpr auto presences = record_presences<R>();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!(seen & (std::uint64_t(1) << i)) && presences[i] == Presence::Required && !record_is_defaulted<R>()) {
            source.fail(message::missing_field(keys[i]));
            return false;
        }
    }
    return true;
}

template<typename Source, DescribedRecord R>
bool read_array_form(Source& source, R& out)
{
    constexpr std::size_t count = field_count<R>();
    if (!source.begin_array())
        return false;
    std::size_t present = 0;
    bool ended = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!ended) {
            Next const next = source.next_element();
            if (next == Next::Failed)
                return false;
            if (next == Next::Item) {
                if (!read_field_at(source, out, i))
                    return false;
                ++present;
                continue;
            }
            ended = true;
        }
        if (!takes_default<R>(i)) {
            source.end_array();
            source.fail(message::invalid_length(
                present, record_expectation<R>() + " with " + std::to_string(count) + " elements"));
            return false;
        }
    }
    if (!source.end_array()) {
        source.fail_array_too_long();
        return false;
    }
    return true;
}

template<typename Source, DescribedRecord R>
bool read_record(Source& source, R& out)
{
    Token const& token = source.peek_value();
    if (token.kind == TokenKind::BeginObject)
        return read_object_form(source, out);
    if (token.kind == TokenKind::BeginArray)
        return read_array_form(source, out);
    return fail_type(source, token, record_expectation<R>());
}

template<typename T>
inline constexpr bool is_vector_v = false;
template<typename T>
inline constexpr bool is_vector_v<std::vector<T>> = true;
template<typename T>
inline constexpr bool is_fixed_array_v = false;
template<typename T, std::size_t N>
inline constexpr bool is_fixed_array_v<std::array<T, N>> = true;
template<typename T>
inline constexpr bool is_map_v = false;
template<typename T>
inline constexpr bool is_map_v<std::map<std::string, T>> = true;

template<typename Source, typename T>
bool read_value(Source& source, T& out)
{
    if constexpr (std::is_same_v<T, bool>) {
        Token const& token = source.peek_value();
        if (token.kind != TokenKind::Bool)
            return fail_type(source, token, "a boolean");
        out = token.boolean;
        source.take();
        return true;
    } else if constexpr (RecordInteger<T>) {
        return read_integer(source, out);
    } else if constexpr (std::is_same_v<T, double>) {
        return read_float(source, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        Token const& token = source.peek_value();
        if (token.kind != TokenKind::String)
            return fail_type(source, token, "a string");
        out.assign(token.text);
        source.take();
        return true;
    } else if constexpr (std::is_same_v<T, JsonValue>) {
        return read_any(source, out);
    } else if constexpr (is_optional_v<T>) {
        Token const& token = source.peek_value();
        if (token.kind == TokenKind::Invalid)
            return false;
        if (token.kind == TokenKind::Null) {
            source.take();
            out.reset();
            return true;
        }
        return read_value(source, out.emplace());
    } else if constexpr (is_vector_v<T>) {
        return read_list(source, out);
    } else if constexpr (is_fixed_array_v<T>) {
        return read_fixed_array(source, out);
    } else if constexpr (is_map_v<T>) {
        return read_map(source, out);
    } else if constexpr (DescribedEnum<T>) {
        return read_enum(source, out);
    } else if constexpr (DescribedRecord<T>) {
        return read_record(source, out);
    } else {
        static_assert(CustomFormed<T>, "a type without a JSON form");
        return CustomForm<T>::read(source, out);
    }
}

}
