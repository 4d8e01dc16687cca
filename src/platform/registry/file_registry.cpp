#include "platform/registry/file_registry.h"

#include "platform/files/whole_file.h"
#include "platform/registry/change_lock.h"
#include "platform/registry/registry_store.h"
#include "platform/registry/run_key_mirror.h"

namespace kavrion::registry {

namespace {

    constexpr std::size_t max_hive_bytes = 16 * 1024 * 1024;

    // A hive without a file is empty.
    std::optional<HiveStore> load(files::Files& files, std::filesystem::path const& file)
    {
        auto const read = files.read(file, max_hive_bytes, files::FileLinks::Refuse);
        if (read.status == files::FileReadStatus::Missing)
            return HiveStore {};
        if (!read.ok())
            return std::nullopt;
        auto store = parse_hive_store(read.bytes);
        if (!store)
            return std::nullopt;
        return std::move(*store);
    }

}

FileRegistry::FileRegistry(
    files::Files& files, std::filesystem::path folder, std::optional<std::filesystem::path> autostart_folder)
    : m_files(files)
    , m_folder(std::move(folder))
    , m_autostart_folder(std::move(autostart_folder))
{
}

std::filesystem::path FileRegistry::hive_file(Hive hive) const
{
    return m_folder / (hive == Hive::CurrentUser ? "HKEY_CURRENT_USER.json" : "HKEY_LOCAL_MACHINE.json");
}

// Read, changed and written back under the lock; nothing is written when the change fails. A Run
// value's mirror follows the change before the hive is stored, and is put back when storing fails,
// so the stored value never claims an autostart that would not happen.
template<typename Change>
Status FileRegistry::change(
    Hive hive, std::string_view path, std::optional<std::string_view> name, Change const& change)
{
    if (m_files.make_folders(m_folder))
        return Status::Failed;
    ChangeLock lock(m_folder);
    if (!lock.held())
        return Status::Failed;
    auto store = load(m_files, hive_file(hive));
    if (!store)
        return Status::Failed;
    bool const mirrored = name && m_autostart_folder && hive == Hive::CurrentUser && is_run_key(path);
    auto const before = mirrored ? store->query_value(path, *name) : ValueRead {};
    if (auto const status = change(*store); status != Status::Ok)
        return status;
    if (mirrored && !mirror_run_value(m_files, *m_autostart_folder, *name, store->query_value(path, *name)))
        return Status::Failed;
    if (files::replace_file(m_files, hive_file(hive), write_hive_store(*store))) {
        if (mirrored)
            (void)mirror_run_value(m_files, *m_autostart_folder, *name, before);
        return Status::Failed;
    }
    return Status::Ok;
}

Status FileRegistry::create_key(Hive hive, std::string_view path)
{
    return change(hive, path, std::nullopt, [&](HiveStore& store) { return store.create_key(path); });
}

// Reads take no lock: a change replaces the file whole, so a read sees it before or after.
ValueRead FileRegistry::query_value(Hive hive, std::string_view path, std::string_view name)
{
    auto store = load(m_files, hive_file(hive));
    if (!store)
        return { Status::Failed, {} };
    return store->query_value(path, name);
}

Status FileRegistry::set_value(Hive hive, std::string_view path, std::string_view name, RawValue const& value)
{
    return change(hive, path, name, [&](HiveStore& store) { return store.set_value(path, name, value); });
}

Status FileRegistry::delete_value(Hive hive, std::string_view path, std::string_view name)
{
    return change(hive, path, name, [&](HiveStore& store) { return store.delete_value(path, name); });
}

Status FileRegistry::delete_key_tree(Hive hive, std::string_view path)
{
    return change(hive, path, std::nullopt, [&](HiveStore& store) { return store.delete_key_tree(path); });
}

}
