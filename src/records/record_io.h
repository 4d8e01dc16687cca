#pragma once

// Reading and writing the program's records in their JSON forms.

#include "common/result.h"
#include "records/json_value.h"
#include "records/record_reader.h"
#include "records/record_writer.h"
#include "records/text_source.h"
#include "records/value_source.h"

#include <string>
#include <string_view>

namespace kavrion::records {

// The whole text must be one value of T's form, with only white space after it. A failed read
// yields the reader's message with " at line L column C" and no partial record.
template<typename T>
Result<T> read_record_text(std::string_view text)
{
    TextSource source(text);
    T record {};
    if (read_value(source, record) && source.finish())
        return record;
    return Error(source.message());
}

// Reads T from a value that was parsed before: no position in the message.
template<typename T>
Result<T> read_record_argument(JsonValue const& value)
{
    ValueSource source(value);
    T record {};
    if (read_value(source, record))
        return record;
    return Error(source.message());
}

std::string invalid_argument_text(std::string_view command, std::string_view key, std::string_view reason);
std::string missing_argument_text(std::string_view command, std::string_view key);

// One named argument of a command call, or the exact rejection text the page receives. An optional
// argument may be left out or given as null.
template<typename T>
Result<T> read_command_argument(std::string_view command, std::string_view key, JsonValue const& arguments)
{
    JsonValue const* member = nullptr;
    if (arguments.is_object()) {
        auto const found = arguments.find(key);
        if (found != arguments.end())
            member = &*found;
    }
    if (!member) {
        if constexpr (is_optional_v<T>)
            return T {};
        else
            return Error(missing_argument_text(command, key));
    }
    auto record = read_record_argument<T>(*member);
    if (!record)
        return Error(invalid_argument_text(command, key, record.error().text()));
    return record;
}

template<typename T>
std::string write_record_compact(T const& record)
{
    JsonWriter writer(Layout::Compact);
    write_value(writer, record);
    return writer.take();
}

// The record as a value, for replies that place it inside a larger one.
template<typename T>
JsonValue to_json_value(T const& record)
{
    return read_record_text<JsonValue>(write_record_compact(record)).value();
}

template<typename T>
std::string write_record_pretty(T const& record)
{
    JsonWriter writer(Layout::Pretty);
    write_value(writer, record);
    return writer.take();
}

}
