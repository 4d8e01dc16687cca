// A page's command arguments: parsed once into a JSON value, then records are read from it.

#include "fuzz_records.h"
#include "round_trip.h"

#include <cstddef>
#include <cstdint>

namespace {

using namespace kavrion;
using namespace kavrion::fuzz;
using records::JsonValue;

constexpr std::string_view command = "fuzz_command";
constexpr std::string_view argument_key = "record";

// The parsed value written compact parses again to the same value, number kinds included.
void check_value_round_trip(JsonValue const& value)
{
    std::string const written = records::write_record_compact(value);
    auto again = records::parse_json_value(written);
    if (!again)
        fault("a written value does not parse", written + "\n" + again.error().text());
    if (!same_value(*again, value))
        fault("a written value parses as another", written + "\n" + records::write_record_compact(*again));
}

// What was read from a parsed value survives being written, parsed and read again.
template<typename T>
std::string check_argument_round_trip(T const& record)
{
    std::string const compact = check_round_trip(record);
    auto value = records::parse_json_value(compact);
    if (!value)
        fault("a written record does not parse", compact + "\n" + value.error().text());
    auto reparsed = records::read_record_argument<T>(*value);
    if (!reparsed || !same_value(*reparsed, record) || records::write_record_compact(*reparsed) != compact)
        fault("a written argument does not read back as itself", compact);
    return compact;
}

// Text is the stricter source (it alone refuses repeated keys): whatever the text gives, the
// parsed value gives too.
template<typename T>
void check_value_read(std::string_view text, JsonValue const& value)
{
    auto const from_text = check_text_read<T>(text);
    auto read = records::read_record_argument<T>(value);
    if (!read) {
        check_argument_message(read.error().text());
        if (from_text)
            fault("the text reads but its parsed value does not", read.error().text());
        return;
    }
    std::string const compact = check_argument_round_trip(*read);
    if (from_text && *from_text != compact)
        fault("the text and its parsed value read differently", *from_text + "\n" + compact);
}

// The value taken as a command's arguments object, the record under argument_key.
template<typename T>
void check_command_read(JsonValue const& arguments)
{
    auto read = records::read_command_argument<T>(command, argument_key, arguments);
    if (read) {
        (void)check_argument_round_trip(*read);
        return;
    }
    std::string const prefix = records::invalid_argument_text(command, argument_key, "");
    std::string const& message = read.error().text();
    if (!message.starts_with(prefix) || message.size() == prefix.size())
        fault("a rejection that does not name the command and its reason", message);
}

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    auto value = records::parse_json_value(text);
    if (!value) {
        check_text_message(value.error().text());
        return 0;
    }
    check_value_round_trip(*value);
    for_each_record([&]<typename T>() {
        check_value_read<T>(text, *value);
        check_command_read<T>(*value);
    });
    return 0;
}
