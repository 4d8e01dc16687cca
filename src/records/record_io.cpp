#include "records/record_io.h"

namespace kavrion::records {

std::string invalid_argument_text(std::string_view command, std::string_view key, std::string_view reason)
{
    return "invalid args `" + std::string(key) + "` for command `" + std::string(command) + "`: " + std::string(reason);
}

std::string missing_argument_text(std::string_view command, std::string_view key)
{
    return invalid_argument_text(
        command, key, "command " + std::string(command) + " missing required key " + std::string(key));
}

void write_any(JsonWriter& writer, JsonValue const& value)
{
    switch (value.type()) {
    case JsonValue::value_t::boolean:
        writer.boolean(value.get<bool>());
        break;
    case JsonValue::value_t::number_unsigned:
        writer.unsigned_integer(value.get<std::uint64_t>());
        break;
    case JsonValue::value_t::number_integer:
        writer.signed_integer(value.get<std::int64_t>());
        break;
    case JsonValue::value_t::number_float:
        writer.floating(value.get<double>());
        break;
    case JsonValue::value_t::string:
        writer.string(value.get_ref<std::string const&>());
        break;
    case JsonValue::value_t::array:
        writer.begin_array();
        for (auto const& element : value)
            write_any(writer, element);
        writer.end_array();
        break;
    case JsonValue::value_t::object:
        writer.begin_object();
        for (auto const& [key, element] : value.items()) {
            writer.key(key);
            write_any(writer, element);
        }
        writer.end_object();
        break;
    default:
        writer.null();
    }
}

Result<JsonValue> parse_json_value(std::string_view text) { return read_record_text<JsonValue>(text); }

}
