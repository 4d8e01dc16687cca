#include "mini_offline/offline_index.h"

#include "mini_offline/store_layout.h"
#include "records/json_value.h"

namespace kavrion::mini_offline {

namespace {

    using records::JsonValue;

    constexpr std::string_view entries_key = "entries";
    constexpr std::string_view schema_version_key = "schemaVersion";
    constexpr std::uint64_t schema_version = 1;

    constexpr std::string_view folder_failed_text = "无法创建离线目录";
    constexpr std::string_view open_failed_text = "无法保存离线索引";
    constexpr std::string_view write_failed_text = "无法写入离线索引";
    constexpr std::string_view move_failed_text = "无法更新离线索引";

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
        auto entries = parsed->find(entries_key);
        if (entries == parsed->end() || !entries->is_array())
            return std::nullopt;
        return std::move(*entries);
    }

    LoadedIndex put_aside(StoreFiles& files, std::filesystem::path const& root, std::uint64_t now_ms)
    {
        // A failure leaves the bad file in place; the next index write replaces it.
        (void)files.rename(index_path(root), unread_index_path(root, now_ms));
        return { {}, false };
    }

    std::string_view replace_failure_text(ReplaceStep step)
    {
        switch (step) {
        case ReplaceStep::OpenTemporary:
            return open_failed_text;
        case ReplaceStep::Write:
            return write_failed_text;
        case ReplaceStep::Move:
            break;
        }
        return move_failed_text;
    }

}

LoadedIndex load_offline_index(StoreFiles& files, std::filesystem::path const& root, std::uint64_t now_ms)
{
    auto const path = index_path(root);
    auto const status = files.status(path);
    switch (status.kind) {
    case EntryKind::Missing:
        return {};
    case EntryKind::Unreadable:
        // Not known to be absent: the copies it lists may be on disk, so nothing is swept.
        return { {}, false };
    case EntryKind::Folder:
    case EntryKind::Other:
        return put_aside(files, root, now_ms);
    case EntryKind::File:
        break;
    }
    if (status.size > index_limit_bytes)
        return put_aside(files, root, now_ms);
    auto const read = files.read(path, index_limit_bytes);
    if (read.status == FileReadStatus::Missing)
        return {};
    auto entries = read.ok() ? index_entries(read.bytes) : std::nullopt;
    if (!entries)
        return put_aside(files, root, now_ms);
    return { records::offline::accept_index_entries(*entries), true };
}

std::string offline_index_text(std::vector<OfflineEntry> const& entries)
{
    JsonValue index = JsonValue::object();
    JsonValue& listed = index[std::string(entries_key)] = JsonValue::array();
    for (auto const& entry : entries)
        listed.push_back(records::offline::offline_entry_to_value(entry));
    index[std::string(schema_version_key)] = schema_version;
    records::JsonWriter writer;
    records::offline::write_value_tree(writer, index);
    return writer.take();
}

Result<void> write_offline_index(
    StoreFiles& files, std::filesystem::path const& folder, std::vector<OfflineEntry> const& entries)
{
    if (files.make_folders(folder))
        return failure(std::string(folder_failed_text));
    if (auto const failed = files.replace(index_path(folder), offline_index_text(entries)))
        return failure(std::string(replace_failure_text(failed->step)));
    return {};
}

Result<void> save_offline_index(Offline const& offline, std::vector<OfflineEntry> const& entries)
{
    if (!offline.root)
        return failure(std::string(folder_unavailable_text));
    return write_offline_index(*offline.system.files, *offline.root, entries);
}

}
