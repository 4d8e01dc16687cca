/*
 * Turns any described value into JSON through one compile-time dispatch in write_value. Scalars
 * and strings go straight to the JsonWriter, and optionals, sequences and string-keyed maps
 * recurse on each element. Enums write their text, records write each field in form order through
 * write_field, and every other type is handed to its CustomForm. Raw JsonValue trees go through
 * write_any, which, as called here, keeps members in the order the value holds them.
 */
#pragma once

// The generic writer: any described type to JSON, keys in declaration order, maps in byte order.

#include "records/json_value.h"
#include "records/json_writer.h"
#include "records/record_form.h"
#include "records/record_reader.h"

#include <cstdint>

namespace kavrion::records {

// How write_any orders the members of every object: as the value holds them, or by their keys'
// bytes.
enum class MemberOrder : std::uint8_t { AsHeld, ByKey };

void write_any(JsonWriter& writer, JsonValue const& value, MemberOrder order = MemberOrder::AsHeld);

template<typename T>
void write_value(JsonWriter& writer, T const& value);

template<typename R, typename T>
void write_field(JsonWriter& writer, R const& record, Field<R, T> const& f)
{
    // An empty optional under OmittedWhenEmpty writes neither key nor value; under any other
    // presence it writes the key followed by null.
    T const& value = record.*(f.member);
    if constexpr (is_optional_v<T>) {
        if (f.presence == Presence::OmittedWhenEmpty && !value)
            return;
    }
    writer.key(f.key);
    write_value(writer, value);
}

template<typename T>
void write_value(JsonWriter& writer, T const& value)
{
    if constexpr (std::is_same_v<T, bool>) {
        writer.boolean(value);
    } else if constexpr (RecordInteger<T>) {
        if constexpr (std::is_signed_v<T>)
            writer.signed_integer(value);
        else
            writer.unsigned_integer(value);
    } else if constexpr (std::is_same_v<T, double>) {
        writer.floating(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        writer.string(value);
    } else if constexpr (std::is_same_v<T, JsonValue>) {
        write_any(writer, value);
    } else if constexpr (is_optional_v<T>) {
        if (value)
            write_value(writer, *value);
        else
            writer.null();
    } else if constexpr (is_vector_v<T> || is_fixed_array_v<T>) {
        writer.begin_array();
        for (auto const& element : value)
            write_value(writer, element);
        writer.end_array();
    } else if constexpr (is_map_v<T>) {
        // std::map<std::string, T> already iterates in byte order.
        writer.begin_object();
        for (auto const& [key, element] : value) {
            writer.key(key);
            write_value(writer, element);
        }
        writer.end_object();
    } else if constexpr (DescribedEnum<T>) {
        // The enum's numeric value indexes its texts, so the texts must be listed in enumerator
        // order, with one text per enumerator.
        writer.string(EnumForm<T>::texts[static_cast<std::size_t>(value)]);
    } else if constexpr (DescribedRecord<T>) {
        writer.begin_object();
        // The comma fold calls write_field left to right, so keys come out in declaration order.
        std::apply([&](auto const&... f) { (write_field(writer, value, f), ...); }, RecordForm<T>::fields);
        writer.end_object();
    } else {
        // A type that matches no branch above must have a CustomForm with a static write, or this
        // fails to compile.
        CustomForm<T>::write(writer, value);
    }
}

}
