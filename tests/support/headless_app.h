#pragma once

#include "platform/shell/app.h"
#include "platform/shell/headless/headless_runtime.h"

#include <chrono>
#include <gtest/gtest.h>
#include <span>
#include <thread>

namespace kavrion::testing {

// An application on the headless runtime whose event loop runs on a thread of its own, so that a
// test can make page calls and wait for their answers as a page would.
class HeadlessApp {
public:
    using Reply = shell::HeadlessRuntime::Reply;

    explicit HeadlessApp(shell::Builder& builder, std::vector<std::string> const& arguments = {})
    {
        auto runtime = std::make_unique<shell::HeadlessRuntime>();
        m_runtime = runtime.get();
        auto built = builder.build(std::move(runtime), arguments);
        if (!built) {
            m_error = built.error().text();
            return;
        }
        m_app = std::move(built->app);
        if (m_app)
            m_loop = std::thread([this] { m_exit_code = m_app->run(); });
    }

    ~HeadlessApp()
    {
        if (m_loop.joinable()) {
            m_app->exit(0);
            m_loop.join();
        }
    }

    shell::App& app() { return *m_app; }
    // Waits until the program ends its own event loop; its exit code.
    int wait_for_exit()
    {
        m_loop.join();
        return m_exit_code;
    }
    shell::HeadlessRuntime& runtime() { return *m_runtime; }
    bool built() const { return static_cast<bool>(m_app); }
    std::string const& error() const { return m_error; }

    // A page call from the web view of the window `label`, as JSON arguments.
    Reply call(std::string const& label, std::string const& command, std::string const& arguments = "{}")
    {
        return call_raw(label, R"({"cmd":")" + command + R"(","args":)" + arguments + "}");
    }

    Reply call_raw(std::string const& label, std::string message)
    {
        auto answer = m_runtime->call({ label, label }, std::move(message));
        if (answer.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
            return { false, "(no answer within 10 s)" };
        return answer.get();
    }

    // Runs work on the event loop and waits for it.
    template<typename Work>
    void on_loop(Work work)
    {
        std::promise<void> done;
        m_runtime->post([&] {
            work();
            done.set_value();
        });
        done.get_future().wait();
    }

    // Waits until everything posted so far has run.
    void settle()
    {
        on_loop([] {});
    }

private:
    shell::HeadlessRuntime* m_runtime = nullptr;
    std::unique_ptr<shell::App> m_app;
    std::thread m_loop;
    int m_exit_code = 0;
    std::string m_error;
};

// One page call and the answer it must get: resolved with the reply text, or rejected with the error text.
struct CallCase {
    char const* name;
    char const* window;
    char const* command;
    char const* arguments;
    bool resolved;
    char const* text;
};

inline void expect_answers(HeadlessApp& program, std::span<CallCase const> cases)
{
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const reply = program.call(c.window, c.command, c.arguments);
        EXPECT_EQ(reply.resolved, c.resolved);
        EXPECT_EQ(reply.text, c.text);
    }
}

}
