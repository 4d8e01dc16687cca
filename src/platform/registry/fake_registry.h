#pragma once

// The registry in memory, for tests: the same key and value rules as the stored one, with
// switches that make each kind of call fail.

#include "platform/registry/registry.h"
#include "platform/registry/registry_store.h"

#include <optional>
#include <string>

namespace kavrion::registry {

class FakeRegistry final : public Registry {
public:
    Status create_key(Hive hive, std::string_view path) override
    {
        return fail_create_key ? Status::Failed : store(hive).create_key(path);
    }
    ValueRead query_value(Hive hive, std::string_view path, std::string_view name) override
    {
        if (fail_reads || (unreadable_value && *unreadable_value == name))
            return { Status::Failed, {} };
        return store(hive).query_value(path, name);
    }
    Status set_value(Hive hive, std::string_view path, std::string_view name, RawValue const& value) override
    {
        return write_failing() ? Status::Failed : store(hive).set_value(path, name, value);
    }
    Status delete_value(Hive hive, std::string_view path, std::string_view name) override
    {
        return write_failing() ? Status::Failed : store(hive).delete_value(path, name);
    }
    Status delete_key_tree(Hive hive, std::string_view path) override
    {
        return write_failing() ? Status::Failed : store(hive).delete_key_tree(path);
    }

    HiveStore& store(Hive hive) { return hive == Hive::CurrentUser ? m_current_user : m_local_machine; }

    bool fail_create_key = false;
    bool fail_reads = false;
    bool fail_writes = false;
    std::optional<int> failing_write; // the number (from 1) of the one write that fails
    std::optional<std::string> unreadable_value; // a value name whose every read fails, byte for byte
    int writes = 0; // set_value, delete_value and delete_key_tree calls

private:
    bool write_failing()
    {
        ++writes;
        return fail_writes || failing_write == writes;
    }

    HiveStore m_current_user;
    HiveStore m_local_machine;
};

}
