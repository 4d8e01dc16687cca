/*
 * Turns the runtime's events into calls on the program's listeners, and routes each page's JSON
 * call either to the shell's own event commands or to the program's invoke handler. Builder
 * collects listeners, handlers, state registrations and set-up steps. Its build moves them into a
 * new App, makes the single-instance claim when a hook was given, then runs registrations before
 * set-up steps and stops at the first error. A page call is parsed, routed and answered through
 * its Responder. Its texts are then wiped: first the arguments moved into the request, then
 * whatever remains in the parsed value.
 */
#include "platform/shell/app.h"

#include "common/event_commands.h"
#include "platform/shell/bridge.h"
#include "platform/shell/single_instance.h"
#include "records/record_io.h"

namespace kavrion::shell {

namespace {

    // An event name is non-empty and made only of ASCII letters, digits and '-', '/', ':' or '_'.
    // For example, "app:ready" passes, while "a b" fails on its space.
    bool is_event_name(std::string_view name)
    {
        if (name.empty())
            return false;
        for (char c : name) {
            bool const allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
                || c == '/' || c == ':' || c == '_';
            if (!allowed)
                return false;
        }
        return true;
    }

    // For the command "load" this gives "Command load not found".
    std::string not_found_text(std::string_view command) { return "Command " + std::string(command) + " not found"; }

}

// The three callbacks are attached at construction, bound to this App. The listener lists they fan
// out to are filled in by Builder::build afterwards, so an event arriving before that finds them
// empty.
App::App(std::unique_ptr<Runtime> runtime)
    : m_runtime(std::move(runtime))
{
    m_runtime->attach({
        [this](WindowEvent& event) { window_event(event); },
        [this](std::string_view item_id) { menu_event(item_id); },
        [this](CallOrigin const& origin, std::string_view message, Responder responder) {
            page_message(origin, message, std::move(responder));
        },
    });
}

App::~App() = default;

// Every window listener gets the same event object in turn, so a change made by one is seen by the
// ones after it.
void App::window_event(WindowEvent& event)
{
    for (auto const& listener : m_window_listeners)
        listener(*this, event);
}

void App::menu_event(std::string_view item_id)
{
    for (auto const& listener : m_menu_listeners)
        listener(*this, item_id);
}

void App::page_message(CallOrigin const& origin, std::string_view message, Responder responder)
{
    auto parsed = records::parse_json_value(message);
    // A message that is not valid JSON is rejected with the parser's error text appended, and
    // nothing is routed.
    if (!parsed) {
        responder.reject("the call could not be read: " + parsed.error().text());
        return;
    }
    route_call(origin, *parsed, std::move(responder));
    // A call's values may hold a password: what a command's task did not take over is wiped now.
    records::wipe_texts(*parsed);
}

void App::route_call(CallOrigin const& origin, records::JsonValue& call, Responder responder)
{
    // find is only called on an object. Otherwise end() stands for absent, so the check below
    // covers a non-object and a missing "cmd" alike.
    auto const command = call.is_object() ? call.find("cmd") : call.end();
    if (!call.is_object() || command == call.end() || !command->is_string()) {
        responder.reject("the call names no command");
        return;
    }
    std::string name = command->get<std::string>();
    auto const arguments = call.find("args");
    // A missing "args" becomes an empty object, and a present one is moved out of the call. The
    // responder moves into the request, so from here every answer goes through request.responder.
    InvokeRequest request { origin, std::move(name),
        arguments != call.end() ? std::move(*arguments) : records::JsonValue::object(), std::move(responder) };

    // A name with the shell prefix never reaches the invoke handler. Any other name is refused as
    // not found when no handler is set or the handler returns false.
    if (request.command.starts_with(bridge::shell_command_prefix))
        shell_command(origin, request.command, request.arguments, request.responder);
    else if (!m_invoke_handler || !m_invoke_handler(*this, request))
        request.responder.reject(not_found_text(request.command));
    // The arguments were moved out of the parsed call, so they are wiped here. page_message then
    // wipes what is left of the call itself.
    records::wipe_texts(request.arguments);
}

// The shell's own commands: only event subscriptions, and only where the policy allows them.
void App::shell_command(
    CallOrigin const& origin, std::string const& name, records::JsonValue const& arguments, Responder const& responder)
{
    // Only the listen and unlisten event commands can pass. They also need a known page URL for
    // the calling web view, and a set policy that accepts that origin, page and name. Without a
    // policy, everything is refused.
    bool const event_command = name == listen_event_command || name == unlisten_event_command;
    auto const page = m_runtime->page_url(origin.webview_label);
    if (!event_command || !page || !m_shell_command_policy || !m_shell_command_policy(origin, *page, name)) {
        responder.reject(name + " not allowed");
        return;
    }
    auto const event = arguments.is_object() ? arguments.find("event") : arguments.end();
    // Past the policy, the arguments must be an object whose "event" is a string in the event-name
    // alphabet; anything else gets "invalid event name".
    if (event == arguments.end() || !event->is_string() || !is_event_name(event->get_ref<std::string const&>())) {
        responder.reject("invalid event name");
        return;
    }
    // Resolves with the JSON text null.
    responder.resolve("null");
}

Builder::Builder() = default;
Builder::~Builder() = default;

// Giving a name and a hook turns on the single-instance claim in build. A second call replaces
// both.
Builder& Builder::single_instance(std::string name, SecondInstanceHook hook)
{
    m_instance_name = std::move(name);
    m_second_instance = std::move(hook);
    return *this;
}

// Set-up steps run in the order added, after every managed state has been registered.
Builder& Builder::setup(SetupStep step)
{
    m_setup.push_back(std::move(step));
    return *this;
}

Builder& Builder::on_menu_event(MenuListener listener)
{
    m_menu_listeners.push_back(std::move(listener));
    return *this;
}

Builder& Builder::on_window_event(WindowListener listener)
{
    m_window_listeners.push_back(std::move(listener));
    return *this;
}

// Only one invoke handler is kept; a later call replaces the earlier one.
Builder& Builder::invoke_handler(InvokeHandler handler)
{
    m_invoke_handler = std::move(handler);
    return *this;
}

Builder& Builder::shell_command_policy(ShellCommandPolicy policy)
{
    m_shell_command_policy = std::move(policy);
    return *this;
}

Result<Builder::Built> Builder::build(std::unique_ptr<Runtime> runtime, std::vector<std::string> const& arguments)
{
    // Listeners and handlers are moved out of the Builder, so a second build of it gets none.
    // Registrations and set-up steps are only read, and would run again.
    std::unique_ptr<App> app(new App(std::move(runtime)));
    app->m_menu_listeners = std::move(m_menu_listeners);
    app->m_window_listeners = std::move(m_window_listeners);
    app->m_invoke_handler = std::move(m_invoke_handler);
    app->m_shell_command_policy = std::move(m_shell_command_policy);

    // Without a hook, build makes no single-instance claim.
    if (m_second_instance) {
        App* target = app.get();
        auto claimed = SingleInstance::claim(m_instance_name, arguments,
            [target, hook = std::move(m_second_instance)](std::vector<std::string> received) {
                // Arguments from a later instance reach the hook through runtime().post rather
                // than a direct call, so the hook runs where the runtime runs posted work.
                target->runtime().post([target, hook, received = std::move(received)] { hook(*target, received); });
            },
            { .runtime_folder = user_runtime_folder() });
        // A failed claim becomes the build's error.
        if (!claimed)
            return claimed.error();
        // A claim that yields no instance means a running instance took the arguments. build then
        // returns no App and sets handed_over.
        if (!*claimed)
            return Built { nullptr, true };
        // The App keeps the claim for as long as it lives.
        app->m_single_instance = std::move(*claimed);
    }

    // States are registered before any set-up step runs, so the steps can already look them up.
    for (auto const& registration : m_registrations)
        registration(*app);
    for (auto const& step : m_setup) {
        if (auto done = step(*app); !done)
            return done.error();
    }
    return Built { std::move(app), false };
}

}
