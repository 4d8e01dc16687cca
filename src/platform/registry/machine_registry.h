#pragma once

#include "platform/registry/registry.h"

#include <filesystem>
#include <memory>

namespace kavrion::registry {

// Where the machine describes itself.
struct MachineSources {
    std::filesystem::path cpuinfo = "/proc/cpuinfo";
    std::filesystem::path os_release = "/etc/os-release";
};

// Answers the machine values of HKEY_LOCAL_MACHINE that describe the processor and the system, as
// REG_SZ values in the registry's own bytes: ProcessorNameString from cpuinfo, ProductName from
// os-release's PRETTY_NAME and DisplayVersion from its VERSION_ID. They cannot be written. Every
// other key and value is the wrapped registry's.
class MachineRegistry final : public Registry {
public:
    MachineRegistry(std::shared_ptr<Registry> wrapped, MachineSources sources = {});

    Status create_key(Hive hive, std::string_view path) override;
    ValueRead query_value(Hive hive, std::string_view path, std::string_view name) override;
    Status set_value(Hive hive, std::string_view path, std::string_view name, RawValue const& value) override;
    Status delete_value(Hive hive, std::string_view path, std::string_view name) override;
    // The machine's own values are not stored, so a deleted tree takes none of them with it.
    Status delete_key_tree(Hive hive, std::string_view path) override;

private:
    std::shared_ptr<Registry> m_wrapped;
    MachineSources m_sources;
};

}
