#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kavrion::registry {

enum class Hive : std::uint8_t { CurrentUser, LocalMachine };

// Value types by the numbers the registry gives them.
inline constexpr std::uint32_t type_sz = 1;
inline constexpr std::uint32_t type_expand_sz = 2;

// A value as the registry keeps it: its type and its bytes, exactly as they were written (a
// string value is UTF-16LE, normally with its terminating zero unit counted).
struct RawValue {
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
    bool operator==(RawValue const&) const = default;
};

enum class Status : std::uint8_t {
    Ok,
    NotFound, // the key or the value does not exist
    Failed, // anything else: an unreadable store, a path that is not a key path, a failed write
};

struct ValueRead {
    Status status = Status::Failed;
    RawValue value; // when Ok
};

// The per-user and machine registry as the program uses it. Key paths are backslash-separated
// ("Software\Microsoft\Windows\CurrentVersion\Run"); key paths and value names compare without
// regard to case. Every call stands alone: nothing stays open between calls.
class Registry {
public:
    virtual ~Registry() = default;

    // Creates the key and every missing key above it; Ok when it exists afterwards.
    virtual Status create_key(Hive hive, std::string_view path) = 0;
    virtual ValueRead query_value(Hive hive, std::string_view path, std::string_view name) = 0;
    // Creates or replaces the value; NotFound when the key does not exist.
    virtual Status set_value(Hive hive, std::string_view path, std::string_view name, RawValue const& value) = 0;
    virtual Status delete_value(Hive hive, std::string_view path, std::string_view name) = 0;
    // Deletes the key with every key and value below it; NotFound when the key does not exist.
    virtual Status delete_key_tree(Hive hive, std::string_view path) = 0;
};

}
