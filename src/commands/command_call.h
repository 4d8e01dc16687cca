#pragma once

// How a command reads its arguments and what its body answers.

#include "common/result.h"
#include "platform/shell/app.h"
#include "records/record_io.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace kavrion::commands {

// What a body resolves with: JSON text, or raw bytes that the page receives as an array buffer.
struct ReplyBody {
    std::string text;
    shell::ReplyForm form = shell::ReplyForm::Json;
};

// The body's answer: the reply, or the one text the page is rejected with. Most replies are JSON
// text, which converts on its own.
class CommandReply : public Result<ReplyBody> {
public:
    using Result<ReplyBody>::Result;
    CommandReply(std::string json_text)
        : Result<ReplyBody>(ReplyBody { std::move(json_text) })
    {
    }
};

inline CommandReply raw_bytes_reply(std::string bytes)
{
    return ReplyBody { std::move(bytes), shell::ReplyForm::Bytes };
}

struct CommandContext {
    shell::App& app;
    shell::CallOrigin const& origin;
};

// A command whose arguments have been read, ready to run.
using BoundCommand = std::function<CommandReply(CommandContext const&)>;

// The arguments of one call, read in the command's order. `names` holds, by position, each page
// argument's key and each managed state's name; a state is looked up by its type.
class CommandCall {
public:
    CommandCall(shell::App& app, std::string_view command, std::span<std::string_view const> names,
        records::JsonValue const& arguments)
        : m_app(app)
        , m_command(command)
        , m_names(names)
        , m_arguments(arguments)
    {
    }

    template<typename T>
    Result<T> argument(std::size_t position) const
    {
        return records::read_command_argument<T>(m_command, m_names[position], m_arguments);
    }

    // The name at `position` is the one the rejection text gives when the state is not registered.
    template<typename T>
    Result<std::shared_ptr<T>> state(std::size_t position) const
    {
        if (auto state = m_app.state<T>())
            return state;
        return Error(unmanaged_state_text(m_names[position]));
    }

private:
    std::string unmanaged_state_text(std::string_view name) const;

    shell::App& m_app;
    std::string_view m_command;
    std::span<std::string_view const> m_names;
    records::JsonValue const& m_arguments;
};

// Reads a call's arguments into the command, or fails with the text the page receives.
using ArgumentReader = Result<BoundCommand> (*)(CommandCall const&);

}
