#pragma once

#include "common/result.h"
#include "platform/shell/invoke.h"
#include "platform/shell/runtime.h"
#include "platform/shell/states.h"
#include "platform/shell/window.h"
#include "tasks/task_runtime.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion::shell {

class App;
class SingleInstance;

using SetupStep = std::function<Result<void>(App&)>;
using MenuListener = std::function<void(App&, std::string_view item_id)>;
using WindowListener = std::function<void(App&, WindowEvent&)>;
// True when the command is known; the request has then been taken and will be answered.
using InvokeHandler = std::function<bool(App&, InvokeRequest&)>;
using SecondInstanceHook = std::function<void(App&, std::vector<std::string> const& arguments)>;
// May the page at page_url in the calling web view use the shell's own command?
using ShellCommandPolicy
    = std::function<bool(CallOrigin const& origin, std::string_view page_url, std::string_view command)>;

// The running application: the runtime, the managed states and the task runtime, and the fan-out of
// the runtime's events to the program's listeners.
class App {
public:
    ~App();

    Runtime& runtime() { return *m_runtime; }
    StateRegistry& states() { return m_states; }
    kavrion::tasks::TaskRuntime& tasks() { return m_tasks; }

    template<typename T>
    std::shared_ptr<T> state() const
    {
        return m_states.get<T>();
    }

    void exit(int code) { m_runtime->request_exit(code); }
    int run() { return m_runtime->run(); }

    // Called by the runtime on the main thread.
    void window_event(WindowEvent& event);
    void menu_event(std::string_view item_id);
    void page_message(CallOrigin const& origin, std::string_view message, Responder responder);

private:
    friend class Builder;
    explicit App(std::unique_ptr<Runtime> runtime);
    void route_call(CallOrigin const& origin, records::JsonValue& call, Responder responder);
    void shell_command(CallOrigin const& origin, std::string const& name, records::JsonValue const& arguments,
        Responder const& responder);

    std::unique_ptr<Runtime> m_runtime;
    StateRegistry m_states;
    kavrion::tasks::TaskRuntime m_tasks;
    std::vector<MenuListener> m_menu_listeners;
    std::vector<WindowListener> m_window_listeners;
    InvokeHandler m_invoke_handler;
    ShellCommandPolicy m_shell_command_policy;
    std::unique_ptr<SingleInstance> m_single_instance;
};

// Assembles an application in the order the program gives, then builds it on a runtime.
class Builder {
public:
    Builder();
    ~Builder();

    Builder& single_instance(std::string name, SecondInstanceHook hook);
    template<typename T>
    Builder& manage(std::shared_ptr<T> state)
    {
        m_registrations.push_back([state](App& app) { app.states().manage(state); });
        return *this;
    }
    Builder& setup(SetupStep step);
    Builder& on_menu_event(MenuListener listener);
    Builder& on_window_event(WindowListener listener);
    Builder& invoke_handler(InvokeHandler handler);
    Builder& shell_command_policy(ShellCommandPolicy policy);

    struct Built {
        std::unique_ptr<App> app; // empty when a running instance took over (handed_over)
        bool handed_over = false;
    };
    // Runs the single-instance hand-over, the registrations and the set-up step; their first failure
    // is the result.
    Result<Built> build(std::unique_ptr<Runtime> runtime, std::vector<std::string> const& arguments);

private:
    std::string m_instance_name;
    SecondInstanceHook m_second_instance;
    std::vector<std::function<void(App&)>> m_registrations;
    std::vector<SetupStep> m_setup;
    std::vector<MenuListener> m_menu_listeners;
    std::vector<WindowListener> m_window_listeners;
    InvokeHandler m_invoke_handler;
    ShellCommandPolicy m_shell_command_policy;
};

}
