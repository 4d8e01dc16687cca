#include "commands/command_table.h"

#include "records/json_value.h"

#include <algorithm>
#include <memory>

namespace kavrion::commands {

namespace {

    constexpr std::string_view failed_command_text = "the command failed unexpectedly";

    // Arguments first, then the caller check, then the body: a malformed argument is reported even
    // to a page that the check would refuse, and no body runs for a refused caller.
    void execute(CommandEntry const& entry, shell::App& app, shell::InvokeRequest const& request)
    {
        auto const& responder = request.responder;
        try {
            auto const& binding = entry.binding;
            auto bound = binding.read(CommandCall(app, entry.name, binding.parameters(), request.arguments));
            if (!bound) {
                responder.reject(bound.error().text());
                return;
            }
            if (auto allowed = entry.caller(app, request.origin); !allowed) {
                responder.reject(allowed.error().text());
                return;
            }
            auto reply = (*bound)(CommandContext { app, request.origin });
            if (reply)
                responder.resolve(std::move(reply->text), reply->form);
            else
                responder.reject(reply.error().text());
        } catch (...) {
            responder.reject(std::string(failed_command_text));
        }
    }

}

CommandTable::CommandTable(std::initializer_list<ModuleRows> modules)
{
    for (auto const rows : modules)
        m_entries.insert(m_entries.end(), rows.begin(), rows.end());
    if (m_entries.empty())
        return;
    constexpr auto name_length = [](CommandEntry const& entry) { return entry.name.size(); };
    m_shortest_name = std::ranges::min(m_entries, {}, name_length).name.size();
    m_longest_name = std::ranges::max(m_entries, {}, name_length).name.size();
}

CommandEntry const* CommandTable::find(std::string_view name) const
{
    if (name.size() < m_shortest_name || name.size() > m_longest_name)
        return nullptr;
    for (auto const& entry : m_entries) {
        if (entry.name.size() == name.size() && entry.name == name)
            return &entry;
    }
    return nullptr;
}

void dispatch(CommandEntry const& entry, shell::App& app, shell::InvokeRequest& request)
{
    if (entry.runs == Runs::Sync) {
        execute(entry, app, request);
        return;
    }
    // The task keeps its own copy of the row: a table may go before the tasks do. The request is held
    // once however often the task is copied, and its arguments, which may hold a password, are wiped
    // when it goes, whether the task ran or not.
    std::shared_ptr<shell::InvokeRequest const> const held(
        new shell::InvokeRequest(std::move(request)), [](shell::InvokeRequest* taken) {
            records::wipe_texts(taken->arguments);
            delete taken;
        });
    app.tasks().spawn([entry, &app, held] { execute(entry, app, *held); });
}

bool handle(CommandTable const& table, shell::App& app, shell::InvokeRequest& request)
{
    CommandEntry const* entry = table.find(request.command);
    if (!entry)
        return false;
    dispatch(*entry, app, request);
    return true;
}

shell::InvokeHandler table_handler(CommandTable table)
{
    return [table = std::make_shared<CommandTable const>(std::move(table))](
               shell::App& app, shell::InvokeRequest& request) { return handle(*table, app, request); };
}

}
