/*
 * Drives the page-to-native call bridge through a headless application. Each test builds a program
 * with a Builder (windows, an invoke handler, sometimes a shell-command policy), then sends raw
 * message text or a prepared PageMessage through the headless runtime and checks the one reply the
 * page gets. The cases cover how a message is read and limited in size, refusal of pages outside
 * the application and of frames, the policy for shell commands, and that a responder answers at
 * most once, even from a worker or when a task throws.
 */
#include "platform/shell/bridge.h"
#include "records/record_io.h"
#include "support/headless_app.h"
#include "support/windows.h"

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>

using kavrion::testing::create_window;
using namespace kavrion;
using kavrion::testing::CallCase;
using kavrion::testing::HeadlessApp;

namespace {

// A program with one command, "echo", and event subscriptions allowed for the window "main".
shell::Builder echo_program()
{
    // Two windows are set up so the policy below can be seen to tell them apart by label.
    shell::Builder builder;
    builder.setup(create_window({ .label = "main", .url = "index.html" }))
        .setup(create_window({ .label = "other", .url = "index.html" }))
        .invoke_handler([](shell::App&, shell::InvokeRequest& request) {
            // Returning false leaves the call unclaimed; the cases below show it then comes back
            // as "Command <name> not found".
            if (request.command != "echo")
                return false;
            // The arguments are written back compactly, so a call without "args" resolves to "{}":
            // the bridge hands the handler an empty object in that case.
            request.responder.resolve(records::write_record_compact(request.arguments));
            return true;
        })
        .shell_command_policy([](shell::CallOrigin const& origin, std::string_view page, std::string_view) {
            // The third argument is ignored here, yet the "another shell command" case is still
            // refused from main, so passing this policy alone does not admit every shell command.
            return origin.window_label == "main" && page.starts_with("oriel://localhost/");
        });
    return builder;
}

}

// Every message gets exactly one reply, resolved or rejected, and its text is compared whole.
// Command names are matched exactly: a trailing space or a capital letter makes them unknown.
TEST(Bridge, AnswersEveryCallOnce)
{
    auto builder = echo_program();
    HeadlessApp program(builder);
    ASSERT_TRUE(program.built()) << program.error();

    struct Case {
        char const* name;
        std::string message;
        bool resolved;
        std::string text;
    };
    // In the nesting case the outer object plus 127 arrays reach 128 levels. The prefix
    // {"cmd":"echo","args": is 21 characters long, so the reader stops at column 21 + 127 = 148,
    // which is the last '['. The oversized case is one byte over max_message_bytes.
    Case const cases[] = {
        { "known command", R"({"cmd":"echo","args":{"a":[1,2.5,"汉字"]}})", true, R"({"a":[1,2.5,"汉字"]})" },
        { "arguments left out", R"({"cmd":"echo"})", true, "{}" },
        { "unknown command", R"({"cmd":"echo "})", false, "Command echo  not found" },
        { "upper case", R"({"cmd":"Echo","args":{}})", false, "Command Echo not found" },
        { "no command", R"({"args":{}})", false, "the call names no command" },
        { "not json", "{", false, "the call could not be read: EOF while parsing an object at line 1 column 1" },
        { "nested too deep", R"({"cmd":"echo","args":)" + std::string(127, '[') + std::string(127, ']') + "}", false,
            "the call could not be read: recursion limit exceeded at line 1 column 148" },
        { "too large", std::string(shell::bridge::max_message_bytes + 1, ' '), false,
            "the call is larger than the 32 MiB that a page may send" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // call_raw posts the text as the page itself would, with no envelope added.
        auto reply = program.call_raw("main", c.message);
        EXPECT_EQ(reply.resolved, c.resolved);
        EXPECT_EQ(reply.text, c.text);
    }
}

TEST(Bridge, ShellCommandsFollowThePolicy)
{
    auto builder = echo_program();
    HeadlessApp program(builder);
    ASSERT_TRUE(program.built()) << program.error();

    // Each CallCase gives the window, command, JSON arguments, whether it resolves, and the reply
    // text. The event name "a b" is refused even though the policy allows main, so event names are
    // checked on their own.
    CallCase const cases[] = {
        { "listen from main", "main", "plugin:event|listen", R"({"event":"desktop-home"})", true, "null" },
        { "unlisten from main", "main", "plugin:event|unlisten", R"({"event":"mini:state","id":3})", true, "null" },
        { "listen from another window", "other", "plugin:event|listen", R"({"event":"desktop-home"})", false,
            "plugin:event|listen not allowed" },
        { "another shell command", "main", "plugin:window|close", "{}", false, "plugin:window|close not allowed" },
        { "odd event name", "main", "plugin:event|listen", R"({"event":"a b"})", false, "invalid event name" },
    };
    expect_answers(program, cases);

    // Once main shows an outside page, the call gets the refusal text for foreign pages, the same
    // one the next test expects, and not the policy's "not allowed".
    program.runtime().navigate("main", "https://elsewhere.example/");
    EXPECT_EQ(program.call("main", "plugin:event|listen", R"({"event":"x"})").text, "此页面无权调用桌面功能");
}

// The message channel is there in every page a web view shows: the shell hears only views that show
// one of the application's pages, and reads nothing of another page's message. The http(s) form of
// the application's origin is another page here.
TEST(Bridge, HearsOnlyTheApplicationsPages)
{
    shell::Builder builder;
    // Atomic, because the handler and the test may run on different threads.
    std::atomic<int> handled { 0 };
    builder.setup(create_window({ .label = "main", .url = "http://oriel.localhost/" }))
        .setup(create_window({ .label = "frame", .url = "about:blank" }))
        .invoke_handler([&](shell::App&, shell::InvokeRequest& request) {
            ++handled;
            request.responder.resolve("null");
            return true;
        })
        .shell_command_policy([](shell::CallOrigin const&, std::string_view, std::string_view) { return true; });
    HeadlessApp program(builder);
    ASSERT_TRUE(program.built()) << program.error();

    std::atomic<bool> read = false;
    // PageMessage takes whether it is text, the length the engine reports, and a reader for the
    // body. The length is twice the limit, so a refusal for size would show a different text; the
    // foreign refusal must come first, and without the body being read.
    shell::PageMessage const large { true, shell::bridge::max_message_bytes * 2, [&] {
                                        read = true;
                                        return std::string();
                                    } };
    for (char const* window : { "main", "frame" }) {
        SCOPED_TRACE(window);
        for (std::string const message : { R"({"cmd":"window_action","args":{"action":"minimize"}})",
                 R"({"cmd":"plugin:event|listen","args":{"event":"desktop-home"}})", "not even JSON" }) {
            auto const reply = program.call_raw(window, message);
            EXPECT_FALSE(reply.resolved);
            EXPECT_EQ(reply.text, "此页面无权调用桌面功能");
        }
        // call hands a PageMessage to the bridge as the engine would and yields the reply through
        // a future.
        auto const reply = program.runtime().call({ window, window }, large).get();
        EXPECT_EQ(reply.text, "此页面无权调用桌面功能");
    }
    // The handler never ran and no body was copied for either window.
    EXPECT_EQ(handled.load(), 0);
    EXPECT_FALSE(read.load());
}

// A frame inside an application page, of whatever origin, posts to the same channel as the page's
// bridge: what did not come through that bridge is refused as another page's call, and not read.
TEST(Bridge, HearsNothingFromAFrameInsideAnApplicationPage)
{
    auto builder = echo_program();
    HeadlessApp program(builder);
    ASSERT_TRUE(program.built()) << program.error();
    std::atomic<bool> read = false;
    // A 2-byte message and one twice the limit get the same refusal, so the frame check comes
    // before the size check.
    for (std::size_t const length : { std::size_t(2), shell::bridge::max_message_bytes * 2 }) {
        shell::PageMessage framed { true, length, [&] {
                                       read = true;
                                       return std::string(R"({"cmd":"echo","args":{}})");
                                   } };
        // Marks the message as posted by a frame other than the page's main frame.
        framed.from_main_frame = false;
        auto const reply = program.runtime().call({ "main", "main" }, framed).get();
        EXPECT_FALSE(reply.resolved);
        EXPECT_EQ(reply.text, "此页面无权调用桌面功能");
    }
    EXPECT_FALSE(read.load());
}

// The length the engine reports decides before any copy is made.
TEST(Bridge, RefusesAnOversizedCallBeforeCopyingIt)
{
    auto builder = echo_program();
    HeadlessApp program(builder);
    std::atomic<bool> read = false;
    // One byte over the limit by the reported length: the refusal must come before the reader is
    // called.
    shell::PageMessage const large { true, shell::bridge::max_message_bytes + 1, [&] {
                                        read = true;
                                        return std::string("{}");
                                    } };
    auto const reply = program.runtime().call({ "main", "main" }, large).get();
    EXPECT_FALSE(reply.resolved);
    EXPECT_EQ(reply.text, "the call is larger than the 32 MiB that a page may send");
    EXPECT_FALSE(read.load());

    // A message that is not text is refused with its own text, and its empty reader is never
    // called.
    shell::PageMessage const not_text { false, 0, {} };
    EXPECT_EQ(program.runtime().call({ "main", "main" }, not_text).get().text, "the call is not text");
}

TEST(Bridge, ACallThatNobodyAnswersIsRejected)
{
    shell::Builder builder;
    builder.setup(create_window({ .label = "main", .url = "index.html" }))
        .invoke_handler([](shell::App&, shell::InvokeRequest&) { return true; });
    HeadlessApp program(builder);
    auto reply = program.call("main", "anything");
    EXPECT_FALSE(reply.resolved);
    EXPECT_EQ(reply.text, shell::dropped_call_text);
}

TEST(Bridge, AnAnswerFromAWorkerReachesThePageOnce)
{
    shell::Builder builder;
    builder.setup(create_window({ .label = "main", .url = "index.html" }))
        .invoke_handler([](shell::App& app, shell::InvokeRequest& request) {
            // The worker holds its own copy of the responder. The first answer reaches the page;
            // the reject after it is dropped.
            app.tasks().spawn([responder = request.responder] {
                responder.resolve("1");
                responder.reject("second answer");
            });
            return true;
        });
    HeadlessApp program(builder);
    auto reply = program.call("main", "later");
    EXPECT_TRUE(reply.resolved);
    EXPECT_EQ(reply.text, "1");
}

TEST(Bridge, ATaskThatThrowsRejectsItsCall)
{
    shell::Builder builder;
    builder.setup(create_window({ .label = "main", .url = "index.html" }))
        .invoke_handler([](shell::App& app, shell::InvokeRequest& request) {
            // The exception unwinds the task with its responder copy unanswered, so the page gets
            // dropped_call_text and not the exception's message.
            app.tasks().spawn([responder = request.responder] { throw std::runtime_error("broken command"); });
            return true;
        });
    HeadlessApp program(builder);
    auto reply = program.call("main", "throws");
    EXPECT_FALSE(reply.resolved);
    EXPECT_EQ(reply.text, shell::dropped_call_text);
    // A second call behaves the same, which shows the task pool keeps working after a task threw.
    EXPECT_EQ(program.call("main", "throws").text, shell::dropped_call_text) << "the workers still run";
}
