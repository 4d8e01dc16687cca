#pragma once

// The registry in memory, for tests: the same key and value rules as the stored one, with
// switches that make each kind of call fail.

#include "platform/registry/registry.h"
#include "platform/registry/registry_store.h"

namespace kavrion::registry {

class FakeRegistry final : public Registry {
public:
    Status create_key(Hive hive, std::string_view path) override
    {
        return fail_create_key ? Status::Failed : store(hive).create_key(path);
    }
    ValueRead query_value(Hive hive, std::string_view path, std::string_view name) override
    {
        return fail_reads ? ValueRead { Status::Failed, {} } : store(hive).query_value(path, name);
    }
    Status set_value(Hive hive, std::string_view path, std::string_view name, RawValue const& value) override
    {
        ++writes;
        return fail_writes ? Status::Failed : store(hive).set_value(path, name, value);
    }
    Status delete_value(Hive hive, std::string_view path, std::string_view name) override
    {
        ++writes;
        return fail_writes ? Status::Failed : store(hive).delete_value(path, name);
    }

    HiveStore& store(Hive hive) { return hive == Hive::CurrentUser ? m_current_user : m_local_machine; }

    bool fail_create_key = false;
    bool fail_reads = false;
    bool fail_writes = false;
    int writes = 0; // set_value and delete_value calls

private:
    HiveStore m_current_user;
    HiveStore m_local_machine;
};

}
