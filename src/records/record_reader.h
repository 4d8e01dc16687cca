/*
 * Turns tokens from a source into any described type. read_value dispatches on the target's C++
 * type. Scalars check the peeked token's kind and range. Containers walk the source's begin, next
 * and end calls. Enums accept a bare string or a one-key map whose value is null. Records go to
 * the object and array reader, and any other type needs a CustomForm. Each reader peeks a token,
 * checks it, and only then takes it. On failure it records a message on the source and returns
 * false, and the target may be left partly filled.
 */
#pragma once

// The generic reader: fills any described type from a TextSource or a ValueSource.

#include "records/array_elements.h"
#include "records/json_value.h"
#include "records/object_builder.h"
#include "records/record_object_reader.h"
#include "records/record_traits.h"
#include "records/text_source.h"
#include "records/token.h"

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kavrion::records {

template<typename Source, typename T>
bool read_value(Source& source, T& out);

// Fails with "invalid type: <found>, expected <expected>"; a scalar is read past first, so the
// position is where the value ends.
template<typename Source>
bool fail_type(Source& source, Token const& found, std::string_view expected)
{
    // For an Invalid token no new message is set, so whatever the source already reported stands.
    if (found.kind == TokenKind::Invalid)
        return false;
    std::string text = message::invalid_type(found, expected);
    // Taking a scalar first moves the reported position to its end. The opening token of a
    // container is left in place.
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
        // The comparison is done in 64 bits. For example, 300 read into a std::uint8_t is above
        // 255, so it fails as an invalid value rather than an invalid type.
        if (token.unsigned_value > static_cast<std::uint64_t>(Limits::max()))
            return fail_value(source, token, integer_name<I>());
        out = static_cast<I>(token.unsigned_value);
        source.take();
        return true;
    }
    // A Signed token read into an unsigned target always fails as a value. Read into a signed
    // target, it must be at least the minimum: -129 fails for std::int8_t.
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
        // Integers widen to double. Above 2^53 the nearest double is kept, and no error is
        // reported.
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
    // Reading each element is left to add, which must consume exactly one value. The loop ends
    // only when the source reports End or Failed.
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
    // The element is appended before it is read, so a failure leaves a default or partly read
    // element at the back of the list.
    return read_elements<Source, T>(source, [&] { return read_value(source, out.emplace_back()); });
}

template<typename Source, typename T, std::size_t N>
bool read_fixed_array(Source& source, std::array<T, N>& out)
{
    // Built once for each element type and length, then reused by every message.
    static std::string const expected = "an array of length " + std::to_string(N);
    Token const& token = source.peek_value();
    if (token.kind != TokenKind::BeginArray)
        return fail_type(source, token, expected);
    return read_fixed_elements(
        source, N, [&](std::size_t i) { return read_value(source, out[i]); }, no_early_end, [] { return expected; });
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
            // The key is copied before the value is read, because reading advances the source and
            // the key view may not outlive that.
            std::string name(key);
            if (!read_value(source, value))
                return false;
            // insert_or_assign makes a repeated key keep its last value: {"a":1,"a":2} yields a =
            // 2.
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
        // Returns without a new message, the same way fail_type treats an Invalid token.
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
        // Made in place: a page call's text may be a password, and a short one would leave an
        // unwiped copy behind in a temporary.
        out = JsonValue(token.text);
        break;
    case TokenKind::BeginArray:
        // Containers return from inside the switch, with the element reader consuming the closing
        // token. The take at the end is therefore reached only by scalars.
        out = JsonValue::array();
        return read_elements<Source, JsonValue>(source, [&] {
            // Each element is first appended as null, then filled in place.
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
            // End closes the object with success. Failed returns false without a new message.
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
    // A linear scan turns the text's position in the list into the enum value: "favorite" at
    // position 1 becomes Origin::Favorite.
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
        // The text is copied before the token is taken, because the message is built after the
        // token is consumed.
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
    // The variant carries no data, so its value must be null. For example, {"card": 1} fails with
    // "expected unit".
    if (content.kind != TokenKind::Null)
        return fail_type(source, content, "unit");
    source.take();
    next = source.next_key(key);
    // A second key after the variant fails as a shape error. End closes the map.
    if (next != Next::End)
        return next == Next::Item ? fail_shape() : false;
    out = *value;
    return true;
}

template<typename Source, typename T>
bool read_value(Source& source, T& out)
{
    // The branches are tried in order, so bool is matched before the RecordInteger branch could
    // see it, and std::string before the container branches.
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
        // null clears the optional. Any other value engages it and reads into it, so a failed read
        // leaves it engaged with a partly read value.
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
        // A type with no form at all fails to compile here instead of failing at run time.
        static_assert(CustomFormed<T>, "a type without a JSON form");
        return CustomForm<T>::read(source, out);
    }
}

}
