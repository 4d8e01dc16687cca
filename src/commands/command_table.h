#pragma once

#include "commands/command_entry.h"
#include "platform/shell/app.h"

#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace kavrion::commands {

using ModuleRows = std::span<CommandEntry const>;

// Modules' rows joined in the given order.
class CommandTable {
public:
    explicit CommandTable(std::initializer_list<ModuleRows> modules);

    std::span<CommandEntry const> entries() const { return m_entries; }

    // Names are matched by their exact bytes, without allocating. Null for an unknown name.
    CommandEntry const* find(std::string_view name) const;

private:
    std::vector<CommandEntry> m_entries;
    // Let find turn most unknown names away by their length alone.
    std::size_t m_shortest_name = 0;
    std::size_t m_longest_name = 0;
};

// Runs a call of one command: a synchronous command at once, an asynchronous one as a task. The
// arguments are read first, then the caller is checked, then the body runs; an exception in any of
// them rejects the call with the dispatcher's own text.
void dispatch(CommandEntry const& entry, shell::App& app, shell::InvokeRequest& request);

// Takes the request when the table has its command; false leaves an unknown name to the bridge.
bool handle(CommandTable const& table, shell::App& app, shell::InvokeRequest& request);

// An application's command handler answering only the given table's commands.
shell::InvokeHandler table_handler(CommandTable table);

}
