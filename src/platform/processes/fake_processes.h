/*
 * Stands in for the process interface in tests. The test fills a map from process number to a
 * Process record, and each query looks the number up there. It answers none, null or an empty
 * value when the map is absent or lacks the number. A watch shares its record's ended flag, so
 * setting the flag later ends every watch already handed out. start passes its arguments to
 * on_start.
 */
#pragma once

// For tests: processes as the test lists them, each with the session, user and program file it
// gives; a watched process ends when the test says so; a start is the test's own.

#include "platform/processes/processes.h"

#include <functional>
#include <map>
#include <memory>

namespace kavrion::processes {

struct FakeProcesses final : Processes {
    struct Process {
        std::string name;
        std::optional<std::uint32_t> session = 1;
        std::optional<std::uint32_t> user = 0;
        ImagePath image;
        bool can_open = true;
        // Shared with every Watch made from this process, so setting it after watch() is seen by
        // all of them.
        std::shared_ptr<bool> ended = std::make_shared<bool>(false);
    };

    std::optional<std::uint32_t> session = 1;
    std::uint32_t user = 0;
    // None makes snapshot fail. An empty map is a system with no processes, where every
    // per-process query gives none.
    std::optional<std::map<std::uint32_t, Process>> processes = std::map<std::uint32_t, Process> {};
    std::function<StartedChild(
        std::filesystem::path const&, std::vector<std::string> const&, std::filesystem::path const&)>
        on_start;

    struct Watch final : WatchedProcess {
        std::shared_ptr<bool> ended;
        bool has_ended() override { return *ended; }
    };

    Process const* find(std::uint32_t id) const
    {
        if (!processes)
            return nullptr;
        auto const found = processes->find(id);
        return found == processes->end() ? nullptr : &found->second;
    }

    std::optional<std::uint32_t> own_session() override { return session; }
    std::optional<std::vector<ProcessEntry>> snapshot(std::size_t max_entries) override
    {
        if (!processes)
            return std::nullopt;
        std::vector<ProcessEntry> entries;
        for (auto const& [id, process] : *processes) {
            // Entries come in ascending process number, as the map orders them, and stop at
            // max_entries; zero gives an empty list.
            if (entries.size() == max_entries)
                break;
            entries.push_back({ id, process.name });
        }
        return entries;
    }
    std::optional<std::uint32_t> session_of(std::uint32_t id) override
    {
        auto const* process = find(id);
        return process ? process->session : std::nullopt;
    }
    std::uint32_t own_user() override { return user; }
    std::optional<std::uint32_t> user_of(std::uint32_t id) override
    {
        auto const* process = find(id);
        return process ? process->user : std::nullopt;
    }
    std::unique_ptr<WatchedProcess> watch(std::uint32_t id) override
    {
        auto const* process = find(id);
        // A process marked can_open false acts as one that cannot be opened for watching.
        if (!process || !process->can_open)
            return nullptr;
        auto watch = std::make_unique<Watch>();
        watch->ended = process->ended;
        return watch;
    }
    ImagePath image_path(std::uint32_t id) override
    {
        auto const* process = find(id);
        return process ? process->image : ImagePath {};
    }
    StartedChild start(std::filesystem::path const& program, std::vector<std::string> const& arguments,
        std::filesystem::path const& folder) override
    {
        // Without on_start every start gives a default StartedChild.
        return on_start ? on_start(program, arguments, folder) : StartedChild {};
    }
};

}
