/*
 * Writes a registry Value as an object: "type" holds the alternative's name, then "data" holds its
 * payload, which is left out entirely for Absent.
 */
#include "records/registry_value.h"

#include "records/record_writer.h"

namespace kavrion::records {

namespace {

    using cursor_skins::Value;

    // What each variant writes under "data".
    std::string const& payload(Value::Sz const& content) { return content.text; }
    std::string const& payload(Value::ExpandSz const& content) { return content.text; }
    std::uint32_t payload(Value::Dword const& content) { return content.number; }
    Value::Other const& payload(Value::Other const& content) { return content; }

}

void CustomForm<Value>::write(JsonWriter& writer, Value const& value)
{
    writer.begin_object();
    writer.key(tag_key);
    // The variant index becomes the ValueType, so the enum must list alternatives in variant
    // order; for example, a Dword is index 3 and writes "Dword".
    write_value(writer, static_cast<ValueType>(value.content.index()));
    std::visit(
        [&](auto const& content) {
            if constexpr (!std::is_same_v<std::remove_cvref_t<decltype(content)>, Value::Absent>) {
                writer.key(content_key);
                write_value(writer, payload(content));
            }
        },
        value.content);
    writer.end_object();
}

}
