/*
 * Reads and writes the store's JSON index through one RecordFile description that caps the size,
 * refuses links, parses with entries_from_text and serialises with offline_index_text. Loading has
 * three outcomes: no file gives an empty, trusted store; a usable file gives its entries, trusted;
 * an unusable one is renamed aside and leaves the store empty and untrusted. Writes go through
 * save_record_file, whose failures map to the user-facing texts below.
 */
#include "mini_offline/offline_index.h"

#include "mini_offline/store_layout.h"
#include "platform/files/record_file.h"
#include "records/json_value.h"

namespace kavrion::mini_offline {

namespace {

    using records::JsonValue;

    constexpr std::string_view entries_key = "entries";
    constexpr std::string_view schema_version_key = "schemaVersion";
    // Only an index whose "schemaVersion" equals this exact number is read; any other value,
    // larger ones included, makes the index unusable.
    constexpr std::uint64_t schema_version = 1;

    constexpr std::string_view folder_failed_text = "无法创建离线目录";
    constexpr std::string_view open_failed_text = "无法保存离线索引";
    constexpr std::string_view write_failed_text = "无法写入离线索引";
    constexpr std::string_view move_failed_text = "无法更新离线索引";
    // Never shown: an index that cannot be used is put aside.
    constexpr std::string_view unusable_index_note = "the offline index cannot be used";

    // The version must be present and stored as an unsigned integer equal to schema_version.
    bool has_current_schema(JsonValue const& index)
    {
        auto const version = index.find(schema_version_key);
        return version != index.end() && version->is_number_unsigned()
            && version->get<std::uint64_t>() == schema_version;
    }

    // The entries array of a usable index text; none when the index is unreadable.
    std::optional<JsonValue> index_entries(std::string_view text)
    {
        auto parsed = records::parse_json_value(text);
        if (!parsed || !parsed->is_object() || !has_current_schema(*parsed))
            return std::nullopt;
        // An object without "entries", or with something other than an array there, is unusable
        // even when its version is right.
        auto entries = parsed->find(entries_key);
        if (entries == parsed->end() || !entries->is_array())
            return std::nullopt;
        return std::move(*entries);
    }

    // Renames the bad index to a name derived from now_ms, then answers an empty, untrusted store.
    LoadedIndex put_aside(files::Files& files, std::filesystem::path const& root, std::uint64_t now_ms)
    {
        // A failure leaves the bad file in place; the next index write replaces it.
        (void)files.rename(index_path(root), unread_index_path(root, now_ms));
        return { {}, false };
    }

    // Missing entries yield the unusable note; the entries themselves are checked by
    // accept_index_entries.
    Result<std::vector<OfflineEntry>> entries_from_text(std::string_view text)
    {
        auto const entries = index_entries(text);
        if (!entries)
            return Error(unusable_index_note);
        return records::offline::accept_index_entries(*entries);
    }

    // Every read failure carries the same note, so load_offline_index puts them all aside alike.
    // Each write failure gets its own user-facing text.
    constexpr files::RecordFile<std::vector<OfflineEntry>> index_file {
        .max_bytes = index_limit_bytes,
        .links = files::FileLinks::Refuse,
        .read = entries_from_text,
        .write = offline_index_text,
        .texts = {
            .not_regular_file = unusable_index_note,
            .too_large = unusable_index_note,
            .unreadable = unusable_index_note,
            .read_failed = unusable_index_note,
            .invalid = unusable_index_note,
            .no_folder = folder_failed_text,
            .folder_not_created = folder_failed_text,
            .not_serialised = open_failed_text,
            .not_opened = open_failed_text,
            .not_written = write_failed_text,
            .not_replaced = move_failed_text,
        },
    };

}

LoadedIndex load_offline_index(files::Files& files, std::filesystem::path const& root, std::uint64_t now_ms)
{
    auto const path = index_path(root);
    // Not known to be absent: the copies it lists may be on disk, so nothing is swept.
    if (files.status(path).kind == files::EntryKind::Unreadable)
        return { {}, false };
    // An error puts the file aside. An empty optional means there is no file and gives the default
    // LoadedIndex, which is empty and trusted. A value gives trusted entries.
    auto loaded = files::load_record_file(files, path, index_file);
    if (!loaded)
        return put_aside(files, root, now_ms);
    if (!*loaded)
        return {};
    return { std::move(**loaded), true };
}

std::string offline_index_text(std::vector<OfflineEntry> const& entries)
{
    JsonValue index = JsonValue::object();
    JsonValue& listed = index[std::string(entries_key)] = JsonValue::array();
    // Entries keep their vector order inside the array.
    for (auto const& entry : entries)
        listed.push_back(records::offline::offline_entry_to_value(entry));
    index[std::string(schema_version_key)] = schema_version;
    records::JsonWriter writer;
    records::offline::write_value_tree(writer, index);
    return writer.take();
}

Result<void> write_offline_index(
    files::Files& files, std::filesystem::path const& folder, std::vector<OfflineEntry> const& entries)
{
    return files::save_record_file(files, index_path(folder), entries, index_file);
}

Result<void> save_offline_index(Offline const& offline, std::vector<OfflineEntry> const& entries)
{
    // Without a root nothing is written and the folder-unavailable error is answered.
    if (!offline.root)
        return Error(folder_unavailable_text);
    return write_offline_index(*offline.system.files, *offline.root, entries);
}

}
