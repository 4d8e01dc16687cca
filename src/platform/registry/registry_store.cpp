/*
 * Holds one hive in memory as a flat list of keys and converts it to and from JSON. Each key and
 * value keeps its first spelling and its folded form. All lookups compare the folded form, so
 * every operation ignores case while the stored text keeps the original spelling. Keys have no
 * parent links: children are found by their folded-path prefix, which create_key and
 * delete_key_tree rely on. parse_hive_store refuses the whole text on any deviation.
 * write_hive_store emits that same shape, so a write followed by a parse keeps key order,
 * spellings, types and bytes.
 */
#include "platform/registry/registry_store.h"

#include "platform/registry/registry_names.h"
#include "records/json_value.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace kavrion::registry {

namespace {

    using records::JsonValue;

    // A stored text with any other version number is refused.
    constexpr int store_version = 1;
    constexpr std::string_view hex_digits = "0123456789abcdef";

    // For {0x0A, 0xFF} the result is "0aff": the high nibble comes first.
    std::string to_hex(std::vector<std::uint8_t> const& bytes)
    {
        std::string text;
        text.reserve(bytes.size() * 2);
        for (auto byte : bytes) {
            text.push_back(hex_digits[byte >> 4]);
            text.push_back(hex_digits[byte & 0x0F]);
        }
        return text;
    }

    // Only lowercase digits are found in hex_digits, so "0A" is refused, as is a text of odd
    // length.
    std::optional<std::vector<std::uint8_t>> from_hex(std::string_view text)
    {
        if (text.size() % 2 != 0)
            return std::nullopt;
        std::vector<std::uint8_t> bytes;
        bytes.reserve(text.size() / 2);
        for (std::size_t at = 0; at < text.size(); at += 2) {
            auto const high = hex_digits.find(text[at]);
            auto const low = hex_digits.find(text[at + 1]);
            if (high == std::string_view::npos || low == std::string_view::npos)
                return std::nullopt;
            bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
        }
        return bytes;
    }

    // The object must have the listed keys and no others. Matching the size first and then finding
    // each key proves this.
    bool has_exactly(JsonValue const& object, std::initializer_list<std::string_view> keys)
    {
        if (!object.is_object() || object.size() != keys.size())
            return false;
        return std::ranges::all_of(keys, [&](std::string_view key) { return object.contains(key); });
    }

    // A template so that the same search serves const and non-const keys. The returned pointer
    // keeps the constness of the key.
    template<typename Key>
    auto find_value(Key& key, std::string const& folded_name) -> decltype(&key.values.front())
    {
        auto found = std::ranges::find(key.values, folded_name, &StoredValue::folded_name);
        return found == key.values.end() ? nullptr : &*found;
    }

    std::optional<StoredValue> read_value(JsonValue const& entry)
    {
        if (!has_exactly(entry, { "name", "type", "data" }))
            return std::nullopt;
        auto const& name = entry["name"];
        auto const& type = entry["type"];
        auto const& data = entry["data"];
        if (!name.is_string() || !type.is_number_unsigned() || !data.is_string())
            return std::nullopt;
        // Types that do not fit in 32 bits are refused rather than truncated.
        if (type.get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max())
            return std::nullopt;
        auto folded = fold_name(name.get_ref<std::string const&>());
        auto bytes = from_hex(data.get_ref<std::string const&>());
        if (!folded || !bytes)
            return std::nullopt;
        // The name keeps its spelling from the file, and the folded form is used for later
        // lookups.
        return StoredValue { name.get<std::string>(), std::move(*folded),
            { static_cast<std::uint32_t>(type.get<std::uint64_t>()), std::move(*bytes) } };
    }

    std::optional<StoredKey> read_key(JsonValue const& entry)
    {
        if (!has_exactly(entry, { "path", "values" }) || !entry["path"].is_string() || !entry["values"].is_array())
            return std::nullopt;
        auto const& path = entry["path"].get_ref<std::string const&>();
        auto folded = fold_key_path(path);
        if (!folded)
            return std::nullopt;
        StoredKey key { path, std::move(*folded), {} };
        for (auto const& item : entry["values"]) {
            auto value = read_value(item);
            // Two value names that fold equal, such as "Path" and "PATH", make the key invalid.
            if (!value || find_value(key, value->folded_name))
                return std::nullopt;
            key.values.push_back(std::move(*value));
        }
        return key;
    }

    Error invalid_store() { return Error("the registry store is not in its stored form"); }

}

StoredKey const* HiveStore::find_key(std::vector<std::string> const& folded_path) const
{
    // A linear search comparing whole folded paths, so a prefix never matches a longer path.
    auto found = std::ranges::find(keys, folded_path, &StoredKey::folded_path);
    return found == keys.end() ? nullptr : &*found;
}

StoredKey* HiveStore::find_key(std::vector<std::string> const& folded_path)
{
    // The non-const form delegates to the const one. The cast only removes the const that as_const
    // added to a non-const object.
    return const_cast<StoredKey*>(std::as_const(*this).find_key(folded_path));
}

Status HiveStore::create_key(std::string_view path)
{
    auto const folded = fold_key_path(path);
    if (!folded)
        return Status::Failed;
    std::vector<std::string> folded_prefix;
    std::string_view remaining = path;
    std::size_t spelled = 0;
    // Walks the folded names and the caller's spelling in step. spelled is the length of the
    // spelled prefix, separators included. For "Software\\Foo" it is 8 after the first name and
    // 8+1+3=12 after the second.
    for (auto const& name : *folded) {
        folded_prefix.push_back(name);
        auto const end = remaining.find('\\');
        spelled += (spelled == 0 ? 0 : 1) + remaining.substr(0, end).size();
        // For the last name end is npos, so the whole rest is dropped.
        remaining.remove_prefix(end == std::string_view::npos ? remaining.size() : end + 1);
        // Each missing prefix is added with the caller's spelling, while existing keys keep their
        // earlier spelling. Parents are pushed before children.
        if (!find_key(folded_prefix))
            keys.push_back({ std::string(path.substr(0, spelled)), folded_prefix, {} });
    }
    // Ok also when every key already existed.
    return Status::Ok;
}

ValueRead HiveStore::query_value(std::string_view path, std::string_view name) const
{
    auto const folded_path = fold_key_path(path);
    auto const folded_name = fold_name(name);
    // Failed is returned for a malformed path or name. NotFound is returned for an absent key or
    // value.
    if (!folded_path || !folded_name)
        return { Status::Failed, {} };
    auto const* key = find_key(*folded_path);
    auto const* value = key ? find_value(*key, *folded_name) : nullptr;
    if (!value)
        return { Status::NotFound, {} };
    return { Status::Ok, value->value };
}

Status HiveStore::set_value(std::string_view path, std::string_view name, RawValue const& value)
{
    auto const folded_path = fold_key_path(path);
    auto folded_name = fold_name(name);
    if (!folded_path || !folded_name)
        return Status::Failed;
    auto* key = find_key(*folded_path);
    if (!key)
        return Status::NotFound;
    // A replacement changes only the data and type. The name keeps its first spelling.
    if (auto* existing = find_value(*key, *folded_name))
        existing->value = value;
    else
        key->values.push_back({ std::string(name), std::move(*folded_name), value });
    return Status::Ok;
}

Status HiveStore::delete_value(std::string_view path, std::string_view name)
{
    auto const folded_path = fold_key_path(path);
    auto const folded_name = fold_name(name);
    if (!folded_path || !folded_name)
        return Status::Failed;
    auto* key = find_key(*folded_path);
    // Folded names are unique within a key, so at most one value is erased. Erasing none means
    // NotFound.
    if (!key || std::erase_if(key->values, [&](auto const& value) { return value.folded_name == *folded_name; }) == 0)
        return Status::NotFound;
    return Status::Ok;
}

Status HiveStore::delete_key_tree(std::string_view path)
{
    auto const folded_path = fold_key_path(path);
    if (!folded_path)
        return Status::Failed;
    // Matches the key itself and every key whose folded path starts with its names. Comparison is
    // by whole segments, so deleting "Run" leaves "RunOnce".
    auto const below = [&](StoredKey const& key) {
        return key.folded_path.size() >= folded_path->size()
            && std::equal(folded_path->begin(), folded_path->end(), key.folded_path.begin());
    };
    return std::erase_if(keys, below) == 0 ? Status::NotFound : Status::Ok;
}

Result<HiveStore> parse_hive_store(std::string_view text)
{
    auto parsed = records::parse_json_value(text);
    if (!parsed)
        return invalid_store();
    auto const& root = *parsed;
    // version must be a JSON value equal to store_version, and keys must be an array.
    if (!has_exactly(root, { "version", "keys" }) || root["version"] != store_version || !root["keys"].is_array())
        return invalid_store();
    HiveStore store;
    for (auto const& entry : root["keys"]) {
        auto key = read_key(entry);
        // Two keys whose paths fold equal make the store invalid.
        if (!key || store.find_key(key->folded_path))
            return invalid_store();
        store.keys.push_back(std::move(*key));
    }
    return store;
}

std::string write_hive_store(HiveStore const& store)
{
    JsonValue keys = JsonValue::array();
    for (auto const& key : store.keys) {
        JsonValue values = JsonValue::array();
        for (auto const& stored : key.values)
            values.push_back(
                { { "name", stored.name }, { "type", stored.value.type }, { "data", to_hex(stored.value.data) } });
        keys.push_back({ { "path", key.path }, { "values", std::move(values) } });
    }
    JsonValue root { { "version", store_version }, { "keys", std::move(keys) } };
    // Indents with one tab per nesting level.
    return root.dump(1, '\t');
}

}
