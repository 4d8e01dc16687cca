#include "main/command_table.h"

#include "main/caller_check.h"
#include "main/window_commands.h"

#include <array>
#include <exception>

namespace kavrion {

namespace {

    constexpr std::string_view failed_command_text = "the command failed unexpectedly";

    constexpr std::size_t shortest_name = 9;
    constexpr std::size_t longest_name = 32;

    constexpr std::array<std::string_view, 1> window_action_keys { "action" };

    // Every command a page can call. A command joins when its owner is built.
    constexpr std::array commands {
        CommandSpec {
            "window_action", window_action_keys, Runs::Async, "window commands", Caller::Main, read_window_action },
    };

    Result<void> check_caller(Caller caller, shell::App& app, shell::CallOrigin const& origin)
    {
        switch (caller) {
        case Caller::Main:
            return require_trusted_caller(app, origin);
        }
        return Error(std::string(untrusted_caller_text));
    }

    // Arguments first, then the caller check, then the body: a malformed argument is reported even
    // to a page that the check would refuse, and no body runs for a refused caller.
    void execute(CommandSpec const& spec, shell::App& app, shell::InvokeRequest const& request)
    {
        auto const& responder = request.responder;
        try {
            auto bound = spec.read(CommandCall(app, spec.name, spec.keys, request.arguments));
            if (!bound) {
                responder.reject(bound.error().text());
                return;
            }
            if (auto allowed = check_caller(spec.caller, app, request.origin); !allowed) {
                responder.reject(allowed.error().text());
                return;
            }
            auto reply = (*bound)(CommandContext { app, request.origin });
            if (reply)
                responder.resolve(std::move(*reply));
            else
                responder.reject(reply.error().text());
        } catch (std::exception const&) {
            responder.reject(std::string(failed_command_text));
        }
    }

}

std::span<CommandSpec const> command_table() { return commands; }

CommandSpec const* find_command(std::string_view name)
{
    if (name.size() < shortest_name || name.size() > longest_name)
        return nullptr;
    for (auto const& spec : commands) {
        if (spec.name.size() == name.size() && spec.name == name)
            return &spec;
    }
    return nullptr;
}

bool invoke_handler(shell::App& app, shell::InvokeRequest& request)
{
    CommandSpec const* spec = find_command(request.command);
    if (!spec)
        return false;
    if (spec->runs == Runs::Sync) {
        execute(*spec, app, request);
        return true;
    }
    app.tasks().spawn([spec, &app, request = std::move(request)] { execute(*spec, app, request); });
    return true;
}

}
