#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace kavrion::counters {

// The English counter paths this program adds.
inline constexpr std::string_view processor_time_path = "\\Processor(_Total)\\% Processor Time";
inline constexpr std::string_view committed_bytes_path = "\\Memory\\% Committed Bytes In Use";
inline constexpr std::string_view pages_input_path = "\\Memory\\Pages Input/sec";
inline constexpr std::string_view disk_transfer_time_path = "\\PhysicalDisk(_Total)\\Avg. Disk sec/Transfer";
inline constexpr std::string_view disk_queue_length_path = "\\PhysicalDisk(_Total)\\Current Disk Queue Length";

// A counter's status with its value, as the performance data helper reports it.
enum class CounterStatus : std::uint8_t { ValidData, NewData, InvalidData };

struct FormattedValue {
    bool read = false; // the call itself succeeded
    CounterStatus status = CounterStatus::InvalidData;
    double value = 0;
};

using CounterHandle = std::size_t;

// One open counter query; closed when it goes. A rate needs two collections on the same query.
class CounterQuery {
public:
    virtual ~CounterQuery() = default;
    // None when the counter cannot be added (unknown path, or its source is missing here).
    virtual std::optional<CounterHandle> add_english_counter(std::string_view path) = 0;
    virtual bool collect() = 0;
    // The counter's value between the last two collections, or at the last one for a plain count.
    virtual FormattedValue formatted_value(CounterHandle counter) = 0;
};

class Counters {
public:
    virtual ~Counters() = default;
    // None when no query can be opened.
    virtual std::unique_ptr<CounterQuery> open_query() = 0;
};

}
