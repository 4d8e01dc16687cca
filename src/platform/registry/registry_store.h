#pragma once

#include "common/result.h"
#include "platform/registry/registry.h"

#include <string>
#include <string_view>
#include <vector>

namespace kavrion::registry {

struct StoredValue {
    std::string name; // as first written
    std::string folded_name;
    RawValue value;
};

struct StoredKey {
    std::string path; // as first created
    std::vector<std::string> folded_path;
    std::vector<StoredValue> values;
};

// One hive: its keys in the order they were created, each with its values.
struct HiveStore {
    std::vector<StoredKey> keys;

    StoredKey const* find_key(std::vector<std::string> const& folded_path) const;
    StoredKey* find_key(std::vector<std::string> const& folded_path);
    Status create_key(std::string_view path);
    ValueRead query_value(std::string_view path, std::string_view name) const;
    Status set_value(std::string_view path, std::string_view name, RawValue const& value);
    Status delete_value(std::string_view path, std::string_view name);
    Status delete_key_tree(std::string_view path);
};

// The stored text of a hive: JSON with the data of each value in lowercase hexadecimal. A text
// that is not exactly that form (a repeated key or value name included) is refused as a whole.
Result<HiveStore> parse_hive_store(std::string_view text);
std::string write_hive_store(HiveStore const& store);

}
