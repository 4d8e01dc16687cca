/*
 * Tests the command dispatcher through a headless program. It covers the order in which a call's
 * name, arguments and caller are checked, which window requests each window_action produces, and
 * how a command that throws at any of its three steps is rejected while the program keeps
 * answering. A last test walks the command table and checks its names and bindings. Requests are
 * read from the runtime after program.settle().
 */
#include "main/command_table.h"
#include "support/headless_app.h"
#include "support/windows.h"

#include <array>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>

using kavrion::testing::create_window;
using namespace kavrion;
using kavrion::testing::CallCase;
using kavrion::testing::HeadlessApp;

namespace {

// The main window and a second web-view window that stands for any other caller.
shell::Builder program_with_windows()
{
    // main loads a local page and may call; mini-panel and workspace-maps, which loads a remote
    // page, are the callers to be refused.
    shell::Builder builder;
    builder.setup(create_window({ .label = "main", .url = "index.html", .visible = false }))
        .setup(create_window({ .label = "mini-panel", .url = "mini/index.html?window=panel" }))
        .setup(create_window({ .label = "workspace-maps", .url = "https://app.kavrion.example/maps" }))
        .invoke_handler(invoke_handler);
    return builder;
}

}

TEST(Dispatcher, RoutesByExactNameThenArgumentsThenCaller)
{
    auto builder = program_with_windows();
    HeadlessApp program(builder);
    ASSERT_TRUE(program.built()) << program.error();

    // Names must match exactly, including case and trailing blanks. A malformed argument from the
    // refused mini-panel still gets the argument error, so arguments are read before the caller is
    // checked. Unknown, upper-case and empty actions are refused.
    CallCase const cases[] = {
        { "trailing blank", "main", "window_action ", R"({"action":"drag"})", false,
            "Command window_action  not found" },
        { "upper-case letter", "main", "Window_action", R"({"action":"drag"})", false,
            "Command Window_action not found" },
        { "too short", "main", "window", "{}", false, "Command window not found" },
        { "missing key", "main", "window_action", "{}", false,
            "invalid args `action` for command `window_action`: command window_action missing required key action" },
        { "malformed argument from a refused window", "mini-panel", "window_action", R"({"action":1})", false,
            "invalid args `action` for command `window_action`: invalid type: integer `1`, expected a string" },
        { "assistant window", "mini-panel", "window_action", R"({"action":"ready"})", false, "此页面无权调用桌面功能" },
        { "workspace view", "workspace-maps", "window_action", R"({"action":"ready"})", false,
            "此页面无权调用桌面功能" },
        { "unknown word", "main", "window_action", R"({"action":"resize-x"})", false, "未知窗口操作" },
        { "upper-case word", "main", "window_action", R"({"action":"Close"})", false, "未知窗口操作" },
        { "empty word", "main", "window_action", R"({"action":""})", false, "未知窗口操作" },
        { "drag", "main", "window_action", R"({"action":"drag"})", true, "null" },
    };
    expect_answers(program, cases);
    program.settle();
    // Of all these calls, only drag produced a window request.
    EXPECT_EQ(program.runtime().requests(), (std::vector<std::string> { "main:start-move-drag" }));
}

TEST(Dispatcher, RefusesTheMainWindowOnceItLeavesTheApplicationsPages)
{
    shell::Builder builder;
    // main here loads the remote address, so it is refused by its page even though its label is
    // main.
    builder.setup(create_window({ .label = "main", .url = "https://app.kavrion.example/" }))
        .invoke_handler(invoke_handler);
    HeadlessApp program(builder);
    EXPECT_EQ(program.call("main", "window_action", R"({"action":"ready"})").text, "此页面无权调用桌面功能");
}

TEST(Dispatcher, WindowActionsReachTheMainWindow)
{
    auto builder = program_with_windows();
    HeadlessApp program(builder);
    // The two ready calls yield one show and one focus in all, and the second maximize
    // unmaximizes. Each resize word starts a drag on that edge or corner, and close removes the
    // window.
    for (char const* action : { "ready", "ready", "minimize", "maximize", "maximize", "resize-n", "resize-s",
             "resize-e", "resize-w", "resize-ne", "resize-nw", "resize-se", "resize-sw", "close" }) {
        SCOPED_TRACE(action);
        auto const reply = program.call("main", "window_action", std::string(R"({"action":")") + action + "\"}");
        EXPECT_TRUE(reply.resolved) << reply.text;
    }
    program.settle();
    EXPECT_EQ(program.runtime().requests(),
        (std::vector<std::string> { "main:show", "main:focus", "main:minimize", "main:maximize", "main:unmaximize",
            "main:start-resize-drag-n", "main:start-resize-drag-s", "main:start-resize-drag-e",
            "main:start-resize-drag-w", "main:start-resize-drag-ne", "main:start-resize-drag-nw",
            "main:start-resize-drag-se", "main:start-resize-drag-sw", "main:close" }));
    // After close the runtime no longer has a main window.
    EXPECT_FALSE(program.runtime().window("main").has_value());
}

namespace {

// Commands that break in each of their three steps, each run both ways.
Result<void> allow_anyone(shell::App&, shell::CallOrigin const&) { return {}; }
// Throws a standard exception from the caller check.
Result<void> broken_check(shell::App&, shell::CallOrigin const&) { throw std::runtime_error("broken check"); }
// Throws an int, so the dispatcher must also catch exceptions that are not std::exception.
Result<commands::BoundCommand> broken_reader(commands::CommandCall const&) { throw 7; }
// Reading succeeds but returns a body that throws when run.
Result<commands::BoundCommand> broken_body(commands::CommandCall const&)
{
    return commands::BoundCommand(
        [](commands::CommandContext const&) -> commands::CommandReply { throw std::logic_error("broken body"); });
}

// Each step throws in one Sync and one Async entry. The check entries read with broken_body, so in
// those cases only the check can fail.
constexpr std::array<commands::CommandEntry, 6> broken_commands { {
    { "reader_sync", commands::Runs::Sync, allow_anyone, { .read = broken_reader } },
    { "reader_async", commands::Runs::Async, allow_anyone, { .read = broken_reader } },
    { "check_sync", commands::Runs::Sync, broken_check, { .read = broken_body } },
    { "check_async", commands::Runs::Async, broken_check, { .read = broken_body } },
    { "body_sync", commands::Runs::Sync, allow_anyone, { .read = broken_body } },
    { "body_async", commands::Runs::Async, allow_anyone, { .read = broken_body } },
} };

// Broken names go straight to dispatch with their entry; any other call falls through to the real
// handler, which is why window_action still works afterwards.
bool broken_or_real(shell::App& app, shell::InvokeRequest& request)
{
    for (auto const& entry : broken_commands) {
        if (entry.name == request.command) {
            commands::dispatch(entry, app, request);
            return true;
        }
    }
    return invoke_handler(app, request);
}

}

// An exception in a command, on the event loop or in a task, rejects that call with the dispatcher's
// text, and the program goes on answering.
TEST(Dispatcher, ACommandThatThrowsIsRejectedAndTheProgramRunsOn)
{
    shell::Builder builder;
    builder.setup(create_window({ .label = "main", .url = "index.html", .visible = false }))
        .invoke_handler(broken_or_real);
    HeadlessApp program(builder);
    ASSERT_TRUE(program.built()) << program.error();
    for (auto const& entry : broken_commands) {
        SCOPED_TRACE(entry.name);
        auto const reply = program.call("main", std::string(entry.name));
        EXPECT_FALSE(reply.resolved);
        // The text is the same whichever step threw and however the command runs.
        EXPECT_EQ(reply.text, "the command failed unexpectedly");
    }
    // A real command after all the failures still resolves, so the program goes on answering.
    auto const after = program.call("main", "window_action", R"({"action":"minimize"})");
    EXPECT_TRUE(after.resolved) << after.text;
}

TEST(CommandTable, NamesAreUniqueAndWithinTheirLengths)
{
    std::set<std::string_view> names;
    // Each name must be unique and 9 to 32 characters long, find must return this same entry by
    // address, and every entry must have a reader.
    for (auto const& entry : command_table().entries()) {
        SCOPED_TRACE(entry.name);
        EXPECT_TRUE(names.insert(entry.name).second);
        EXPECT_GE(entry.name.size(), 9u);
        EXPECT_LE(entry.name.size(), 32u);
        EXPECT_EQ(command_table().find(entry.name), &entry);
        EXPECT_NE(entry.binding.read, nullptr);
    }
}
