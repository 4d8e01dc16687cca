/*
 * Helpers shared by the record readers and writers. They build the argument rejection texts and
 * write a parsed value tree with its object keys either as held or sorted. They also parse text
 * into a value and wipe every string in a tree in place.
 */
#include "records/record_io.h"

#include "common/secret_memory.h"

#include <algorithm>
#include <vector>

namespace kavrion::records {

std::string invalid_argument_text(std::string_view command, std::string_view key, std::string_view reason)
{
    return "invalid args `" + std::string(key) + "` for command `" + std::string(command) + "`: " + std::string(reason);
}

std::string missing_argument_text(std::string_view command, std::string_view key)
{
    // The reason repeats the command and the key, giving for example "invalid args `id` for
    // command `open`: command open missing required key id".
    return invalid_argument_text(
        command, key, "command " + std::string(command) + " missing required key " + std::string(key));
}

namespace {

    void write_members(JsonWriter& writer, JsonValue const& object, MemberOrder order)
    {
        auto const write_member = [&](JsonValue::const_iterator member) {
            writer.key(member.key());
            write_any(writer, member.value(), order);
        };
        writer.begin_object();
        if (order == MemberOrder::AsHeld) {
            for (auto member = object.begin(); member != object.end(); ++member)
                write_member(member);
        } else {
            // Iterators are sorted in place of copied members, so no value is copied. The order
            // comes from std::string comparison by character codes, so "Zeta" is written before
            // "alpha".
            std::vector<JsonValue::const_iterator> members;
            members.reserve(object.size());
            for (auto member = object.begin(); member != object.end(); ++member)
                members.push_back(member);
            // The projection returns the key by reference, so comparisons copy no strings.
            std::ranges::sort(members, {}, [](auto const& member) -> std::string const& { return member.key(); });
            for (auto const& member : members)
                write_member(member);
        }
        writer.end_object();
    }

}

void write_any(JsonWriter& writer, JsonValue const& value, MemberOrder order)
{
    // Null, and any value kind not listed here, falls to the default branch and is written as
    // null.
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
            write_any(writer, element, order);
        writer.end_array();
        break;
    case JsonValue::value_t::object:
        write_members(writer, value, order);
        break;
    default:
        writer.null();
    }
}

Result<JsonValue> parse_json_value(std::string_view text) { return read_record_text<JsonValue>(text); }

// Recurses through arrays and objects so that every string leaf is wiped, object member values
// included. Iterating an object yields only its values, so the keys are left as they are.
void wipe_texts(JsonValue& value)
{
    if (value.is_string())
        wipe(value.get_ref<std::string&>());
    else if (value.is_structured())
        for (auto& element : value)
            wipe_texts(element);
}

}
