#pragma once

// What every read must satisfy: a record that was read writes back to text that reads again to
// the same record (member by member, and written the same); a failed read says why. A broken
// promise aborts, so libFuzzer keeps the input.

#include "records/record_io.h"
#include "same_value.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace kavrion::fuzz {

[[noreturn]] inline void fault(std::string_view what, std::string_view detail)
{
    std::fprintf(stderr, "fuzz fault: %.*s\n%.*s\n", static_cast<int>(what.size()), what.data(),
        static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// A message from a text source names the fault and says where reading stopped.
inline void check_text_message(std::string const& message)
{
    auto const at = message.rfind(" at line ");
    if (at == std::string::npos || at == 0 || message.find(" column ", at) == std::string::npos)
        fault("a text failure without its reason or position", message);
}

inline void check_argument_message(std::string const& message)
{
    if (message.empty())
        fault("an argument failure without a reason", message);
}

// Writes the record compact and pretty, reads both back, and returns the compact text.
template<typename T>
std::string check_round_trip(T const& record)
{
    std::string const compact = records::write_record_compact(record);
    for (std::string const& written : { compact, records::write_record_pretty(record) }) {
        auto again = records::read_record_text<T>(written);
        if (!again)
            fault("a written record does not read back", written + "\n" + again.error().text());
        if (!same_value(*again, record) || records::write_record_compact(*again) != compact)
            fault("a written record reads back as another", written + "\n" + records::write_record_compact(*again));
    }
    return compact;
}

// Reads T from the text; returns the compact form of what was read, or nothing on a failed read.
template<typename T>
std::optional<std::string> check_text_read(std::string_view text)
{
    auto read = records::read_record_text<T>(text);
    if (!read) {
        check_text_message(read.error().text());
        return std::nullopt;
    }
    return check_round_trip(*read);
}

}
