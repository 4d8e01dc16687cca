/*
 * Wraps another Registry and answers a fixed table of HKEY_LOCAL_MACHINE values from text files
 * instead of from storage. machine_value matches a hive, path and name against the table after
 * case-folding both sides, and machine_text reads the entry's source file and runs its parser. A
 * matched query encodes the text as REG_SZ bytes. A matched write or delete fails. Every unmatched
 * call goes to the wrapped registry unchanged. The files are reread on every matching query, so
 * the answers follow any change to them.
 */
#include "platform/registry/machine_registry.h"

#include "platform/files/regular_file.h"
#include "platform/registry/machine_values.h"
#include "platform/registry/registry_names.h"
#include "platform/registry/registry_text.h"

#include <array>

namespace kavrion::registry {

namespace {

    // Size bounds given to read_file_bounded, one for each source file.
    constexpr std::size_t cpuinfo_limit = 4 * 1024 * 1024;
    constexpr std::size_t os_release_limit = 64 * 1024;

    // Chooses which file machine_text reads and which parser it applies.
    enum class Source : std::uint8_t { Cpuinfo, OsRelease };

    struct MachineValue {
        std::string_view path;
        std::string_view name;
        Source source;
        std::string_view os_release_key;
    };

    // Paths and names are compared only after folding, so callers may spell them in any case.
    // os_release_key is empty for the cpuinfo entry because that parser takes no key.
    constexpr std::array machine_values {
        MachineValue {
            "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", "ProcessorNameString", Source::Cpuinfo, {} },
        MachineValue {
            "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "ProductName", Source::OsRelease, "PRETTY_NAME" },
        MachineValue {
            "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "DisplayVersion", Source::OsRelease, "VERSION_ID" },
    };

    MachineValue const* machine_value(Hive hive, std::string_view path, std::string_view name)
    {
        // The same path under CurrentUser is not a machine value and falls through to the wrapped
        // registry.
        if (hive != Hive::LocalMachine)
            return nullptr;
        auto const folded_path = fold_key_path(path);
        auto const folded_name = fold_name(name);
        // A path or name that is not UTF-8, or a path with an empty segment, matches no entry.
        // Such a call is then left to the wrapped registry.
        if (!folded_path || !folded_name)
            return nullptr;
        for (auto const& value : machine_values) {
            // The table's own spellings are folded again on every call. The two optional vectors
            // compare equal only when both hold the same folded names.
            if (fold_key_path(value.path) == folded_path && fold_name(value.name) == folded_name)
                return &value;
        }
        return nullptr;
    }

    std::optional<std::string> machine_text(MachineValue const& value, MachineSources const& sources)
    {
        switch (value.source) {
        case Source::Cpuinfo: {
            auto const file = files::read_file_bounded(sources.cpuinfo, cpuinfo_limit);
            // A failed read, or text without a processor name, gives nullopt. query_value reports
            // that as NotFound.
            return file.ok() ? cpuinfo_processor_name(file.bytes) : std::nullopt;
        }
        case Source::OsRelease: {
            // /etc/os-release is normally a link into /usr/lib.
            auto const file = files::read_file_bounded(sources.os_release, os_release_limit, files::FileLinks::Follow);
            return file.ok() ? os_release_value(file.bytes, value.os_release_key) : std::nullopt;
        }
        }
        // Reached only for a Source value outside the two listed cases.
        return std::nullopt;
    }

}

MachineRegistry::MachineRegistry(std::shared_ptr<Registry> wrapped, MachineSources sources)
    : m_wrapped(std::move(wrapped))
    , m_sources(std::move(sources))
{
}

Status MachineRegistry::create_key(Hive hive, std::string_view path) { return m_wrapped->create_key(hive, path); }

ValueRead MachineRegistry::query_value(Hive hive, std::string_view path, std::string_view name)
{
    auto const* value = machine_value(hive, path, name);
    if (!value)
        return m_wrapped->query_value(hive, path, name);
    auto const text = machine_text(*value, m_sources);
    // A missing source file or value gives NotFound and does not fall back to the wrapped
    // registry. A value stored at the same place is therefore never seen.
    if (!text)
        return { Status::NotFound, {} };
    // string_value_data adds the terminating zero unit. A five-character ASCII text becomes 12
    // bytes: 10 of UTF-16LE and 2 for the zero.
    return { Status::Ok, RawValue { type_sz, string_value_data(*text) } };
}

Status MachineRegistry::set_value(Hive hive, std::string_view path, std::string_view name, RawValue const& value)
{
    // A write to a machine value fails, so nothing can be stored where queries would never read
    // it.
    if (machine_value(hive, path, name))
        return Status::Failed;
    return m_wrapped->set_value(hive, path, name, value);
}

Status MachineRegistry::delete_value(Hive hive, std::string_view path, std::string_view name)
{
    if (machine_value(hive, path, name))
        return Status::Failed;
    return m_wrapped->delete_value(hive, path, name);
}

Status MachineRegistry::delete_key_tree(Hive hive, std::string_view path)
{
    // Machine values under the deleted path still answer afterwards, because they come from files.
    return m_wrapped->delete_key_tree(hive, path);
}

}
