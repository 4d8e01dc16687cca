/*
 * Exercises the functions a task worker uses to reach windows on a HeadlessApp's event loop.
 * Requests are posted and return at once, while a query waits for the loop to answer, so a query
 * made after some requests sees their effect. The headless runtime keeps a list of the requests it
 * carried out. The second test ends the loop first and checks that a pending query and any later
 * request fail rather than block.
 */
#include "platform/shell/window_requests.h"
#include "support/headless_app.h"
#include "support/windows.h"

#include <gtest/gtest.h>

using kavrion::testing::create_window;
using namespace kavrion;
using namespace kavrion::shell;
using kavrion::testing::HeadlessApp;

namespace {

// One hidden window labelled main, loading index.html.
Builder one_window()
{
    Builder builder;
    builder.setup(create_window({ .label = "main", .url = "index.html", .visible = false }));
    return builder;
}

// Runs work on a task worker, as an asynchronous command would, and waits for it.
template<typename Work>
void from_worker(App& app, Work work)
{
    // Both the promise and work are captured by reference, so waiting below keeps them alive until
    // the worker has finished.
    std::promise<void> done;
    app.tasks().spawn([&] {
        work();
        done.set_value();
    });
    done.get_future().wait();
}

}

TEST(WindowRequests, WorkersPostRequestsThatRunInOrder)
{
    auto builder = one_window();
    HeadlessApp program(builder);
    ASSERT_TRUE(program.built()) << program.error();

    from_worker(program.app(), [&] {
        auto& runtime = program.app().runtime();
        EXPECT_TRUE(window_exists(runtime, "main"));
        EXPECT_FALSE(window_exists(runtime, "mini-ball"));
        EXPECT_TRUE(request_window(runtime, "main", WindowRequest::Show).ok());
        EXPECT_TRUE(request_window(runtime, "main", WindowRequest::Focus).ok());
        EXPECT_TRUE(request_window(runtime, "main", WindowRequest::Maximize).ok());
        EXPECT_TRUE(request_resize_drag(runtime, "main", ResizeDirection::NorthWest).ok());
        // The query waits for the loop, so it sees the requests made before it.
        auto maximized = ask_window(runtime, "main", WindowQuery::IsMaximized);
        ASSERT_TRUE(maximized.ok());
        EXPECT_TRUE(*maximized);
        // The address is the app's own scheme and host plus the url the window was created with;
        // an unknown label gives nullopt rather than an error.
        EXPECT_EQ(current_page_url(runtime, "main"), "oriel://localhost/index.html");
        EXPECT_EQ(current_page_url(runtime, "nowhere"), std::nullopt);
        EXPECT_FALSE(ask_window(runtime, "nowhere", WindowQuery::IsVisible).ok());
    });
    // The runtime logs each carried-out request as label, colon and action, in posting order; the
    // query is not logged, and NorthWest appears as nw.
    EXPECT_EQ(program.runtime().requests(),
        (std::vector<std::string> { "main:show", "main:focus", "main:maximize", "main:start-resize-drag-nw" }));
}

TEST(WindowRequests, FailOnceTheEventLoopHasEnded)
{
    auto builder = one_window();
    auto runtime = std::make_unique<HeadlessRuntime>();
    // A reference is kept before ownership moves into the builder, so the worker can still ask
    // this runtime to stop.
    HeadlessRuntime& headless = *runtime;
    auto built = builder.build(std::move(runtime), {});
    ASSERT_TRUE(built.ok());
    auto& app = *built->app;

    std::promise<Result<bool>> asked;
    // The query is posted but the loop ends before running it: the worker must not wait forever.
    app.tasks().spawn([&] {
        // Exit is requested before the query is posted. run returns the exit code given here, 3,
        // and the query comes back with the event_loop_gone_text error.
        headless.request_exit(3);
        asked.set_value(ask_window(app.runtime(), "main", WindowQuery::IsVisible));
    });
    EXPECT_EQ(app.run(), 3);
    auto answer = asked.get_future().get();
    ASSERT_FALSE(answer.ok());
    EXPECT_EQ(answer.error().text(), event_loop_gone_text);
    EXPECT_FALSE(request_window(app.runtime(), "main", WindowRequest::Show).ok());
}
