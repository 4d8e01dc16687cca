/*
 * Stands in for the counter interface in tests. A FakeCounters owns one CounterScript, and every
 * query it opens shares that script by reference. A test sets failures and values in the script
 * before or between calls, then reads back how many queries were opened, how many are still open
 * and how many collections ran. Handles index the query's own list of added paths, and values are
 * looked up by path when they are read.
 */
#pragma once

// For tests: counters whose every step does what the test scripts.

#include "platform/counters/counters.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace kavrion::counters {

struct CounterScript {
    bool open_fails = false;
    std::vector<std::string> unaddable; // paths whose adding fails
    bool collect_fails = false;
    std::map<std::string, FormattedValue, std::less<>> values; // by path; a path not here reads as failed
    int queries_opened = 0;
    // Raised when a query is built and lowered when it is destroyed, so a test can check that
    // every query was released.
    int queries_open = 0;
    int collections = 0;
};

class FakeCounters final : public Counters {
public:
    CounterScript script;

    std::unique_ptr<CounterQuery> open_query() override
    {
        if (script.open_fails)
            return nullptr;
        // The query keeps a reference to script, so this FakeCounters must outlive every query it
        // returns.
        return std::make_unique<Query>(script);
    }

private:
    class Query final : public CounterQuery {
    public:
        explicit Query(CounterScript& script)
            : m_script(script)
        {
            ++m_script.queries_opened;
            ++m_script.queries_open;
        }
        ~Query() override { --m_script.queries_open; }

        std::optional<CounterHandle> add_english_counter(std::string_view path) override
        {
            if (std::ranges::find(m_script.unaddable, path) != m_script.unaddable.end())
                return std::nullopt;
            m_paths.emplace_back(path);
            // Handles count from 0 in the order of adding, and adding the same path twice gives
            // two handles.
            return m_paths.size() - 1;
        }
        bool collect() override
        {
            // Counted even when the script makes the collection fail.
            ++m_script.collections;
            return !m_script.collect_fails;
        }
        FormattedValue formatted_value(CounterHandle counter) override
        {
            // at throws std::out_of_range for a handle this query never handed out.
            auto const found = m_script.values.find(m_paths.at(counter));
            return found == m_script.values.end() ? FormattedValue {} : found->second;
        }

    private:
        CounterScript& m_script;
        std::vector<std::string> m_paths;
    };
};

}
