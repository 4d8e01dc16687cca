/*
 * Checks the child-view service the runtime hands out, through a headless application whose
 * recorder (HeadlessChildViews) keeps each view's config, bounds, visibility, focus, reload count
 * and evaluated scripts. Tests call the service from task workers or the test thread and read the
 * recorder afterwards. They also make the recorder refuse chosen operations to see the backend's
 * text passed on, close the owning window to see its views go, and end the loop to see a worker's
 * call fail. A last table checks how a Content-Disposition value is judged an attachment.
 */
#include "common/url.h"
#include "platform/shell/child_views.h"
#include "platform/shell/window_requests.h"
#include "support/headless_app.h"
#include "support/windows.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::shell;
using kavrion::testing::create_window;
using kavrion::testing::HeadlessApp;
using Operation = HeadlessChildViews::Operation;

namespace {

// The fractional height shows that logical bounds need not be whole numbers.
constexpr LogicalRect area { 10, 44, 800, 600.5 };

Builder main_window()
{
    Builder builder;
    // The host window stays hidden; child views are created in it all the same.
    builder.setup(create_window({ .label = "main", .url = "index.html", .visible = false }));
    return builder;
}

ChildViewConfig maps_view()
{
    // The label differs from every window label, which matters because views and windows share one
    // label space (see label_taken below).
    return { .label = "workspace-full-maps",
        .window_label = "main",
        .bounds = area,
        .data_folder = "/data/full-maps",
        .init_script = "window.x=1" };
}

// Runs work on a task worker, as an asynchronous command would, and waits for it.
template<typename Work>
void from_worker(App& app, Work work)
{
    // If an ASSERT fails inside work, it only returns from work, so done is still set and the test
    // thread is not left waiting.
    std::promise<void> done;
    app.tasks().spawn([&] {
        work();
        done.set_value();
    });
    done.get_future().wait();
}

}

// Each operation returns only once the main thread has applied it, so a worker sees the outcome
// straight away.
TEST(ChildViews, WorkersOperateAViewOnTheMainThreadAndSeeTheOutcome)
{
    auto builder = main_window();
    HeadlessApp program(builder);
    ASSERT_TRUE(program.built()) << program.error();
    auto& recorded = program.runtime().views();

    from_worker(program.app(), [&] {
        auto& views = program.app().runtime().child_views();
        ASSERT_TRUE(views.create(maps_view()).ok());
        EXPECT_TRUE(views.exists("workspace-full-maps"));
        // A new view has no page until it is navigated, so url fails with no_page and not no_view.
        EXPECT_EQ(views.url("workspace-full-maps").error().text(), child_view_failure::no_page);
        ASSERT_TRUE(views.navigate("workspace-full-maps", "HTTPS://app.kavrion.example:443/maps").ok());
        EXPECT_EQ(*views.url("workspace-full-maps"), "https://app.kavrion.example/maps");
        ASSERT_TRUE(views.evaluate("workspace-full-maps", "document.title='a'").ok());
        ASSERT_TRUE(views.set_bounds("workspace-full-maps", { 0.5, 44, 1, 2 }).ok());
        ASSERT_TRUE(views.show("workspace-full-maps").ok());
        ASSERT_TRUE(views.focus("workspace-full-maps").ok());
        ASSERT_TRUE(views.reload("workspace-full-maps").ok());
    });

    // Read on the test thread after the worker ended; the recorder holds the state left by every
    // step above.
    auto const view = recorded.view("workspace-full-maps");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->config.init_script, "window.x=1");
    EXPECT_EQ(view->config.data_folder, "/data/full-maps");
    EXPECT_EQ(view->bounds, (LogicalRect { 0.5, 44, 1, 2 }));
    EXPECT_TRUE(view->visible && view->focused);
    EXPECT_EQ(view->reloads, 1);
    EXPECT_EQ(recorded.scripts(),
        (std::vector<HeadlessChildViews::Script> { { "workspace-full-maps", "document.title='a'" } }));

    from_worker(program.app(), [&] {
        auto& views = program.app().runtime().child_views();
        ASSERT_TRUE(views.hide("workspace-full-maps").ok());
        // The hidden state is already in the recorder inside the worker, so hide did not return
        // before it was applied.
        EXPECT_FALSE(program.runtime().views().view("workspace-full-maps")->visible);
        ASSERT_TRUE(views.close("workspace-full-maps").ok());
        EXPECT_FALSE(views.exists("workspace-full-maps"));
    });
    // Closing removes the view from the recorder as well as from the service.
    EXPECT_FALSE(recorded.view("workspace-full-maps"));
}

TEST(ChildViews, RefuseWhatNoViewCouldBeWithOneText)
{
    auto builder = main_window();
    HeadlessApp program(builder);
    ASSERT_TRUE(program.built()) << program.error();
    auto& views = program.app().runtime().child_views();
    ASSERT_TRUE(views.create(maps_view()).ok());

    // Each case starts from a valid config under a free label and changes one field, so each fails
    // for a single reason.
    auto const with = [](auto change) {
        auto config = maps_view();
        config.label = "workspace-full-tools";
        change(config);
        return config;
    };
    struct Case {
        char const* name;
        ChildViewConfig config;
        std::string_view text;
    };
    double const nan = std::nan("");
    // A label already used by a view or by a window is label_taken. An empty label, an unknown
    // window, and a NaN, infinite or negative bound each have their own text.
    Case const creations[] = {
        { "label of a view", maps_view(), child_view_failure::label_taken },
        { "label of a window", with([](auto& c) { c.label = "main"; }), child_view_failure::label_taken },
        { "no label", with([](auto& c) { c.label.clear(); }), child_view_failure::no_label },
        { "no such window", with([](auto& c) { c.window_label = "mini-panel"; }), child_view_failure::no_window },
        { "NaN", with([&](auto& c) { c.bounds.x = nan; }), child_view_failure::bad_rectangle },
        { "infinite", with([](auto& c) { c.bounds.height = INFINITY; }), child_view_failure::bad_rectangle },
        { "negative width", with([](auto& c) { c.bounds.width = -1; }), child_view_failure::bad_rectangle },
    };
    for (auto const& c : creations) {
        SCOPED_TRACE(c.name);
        auto const created = views.create(c.config);
        ASSERT_FALSE(created.ok());
        EXPECT_EQ(created.error().text(), c.text);
    }
    // None of the refused creations left a view behind.
    EXPECT_FALSE(views.exists("workspace-full-tools"));

    std::string_view const missing = "workspace-full-tools";
    // Every operation on an unknown label fails with the same no_view text.
    Result<void> const operations[] = { views.navigate(missing, "https://app.kavrion.example/"), views.reload(missing),
        views.evaluate(missing, "1"), views.show(missing), views.hide(missing), views.set_bounds(missing, area),
        views.focus(missing), views.close(missing) };
    for (auto const& outcome : operations) {
        ASSERT_FALSE(outcome.ok());
        EXPECT_EQ(outcome.error().text(), child_view_failure::no_view);
    }
    EXPECT_EQ(views.url(missing).error().text(), child_view_failure::no_view);
    // Unlike window addresses, a relative address is not joined to the application's origin here;
    // it is refused as invalid.
    EXPECT_EQ(views.navigate("workspace-full-maps", "/maps").error().text(), url_failure::invalid);
    EXPECT_EQ(
        views.set_bounds("workspace-full-maps", { 0, nan, 1, 1 }).error().text(), child_view_failure::bad_rectangle);
}

TEST(ChildViews, PassOnTheBackendsFailureAndGoWithTheirWindow)
{
    auto builder = main_window();
    builder.setup(create_window({ .label = "mini-panel", .url = "mini/index.html" })); // keeps the application running
    HeadlessApp program(builder);
    ASSERT_TRUE(program.built()) << program.error();
    auto& views = program.app().runtime().child_views();
    auto& recorded = program.runtime().views();
    // refuse makes the recorder fail one operation on one label with the given text, which the
    // service passes on unchanged.
    recorded.refuse("workspace-full-tools", Operation::Create, "out of memory");
    recorded.refuse("workspace-full-maps", Operation::Evaluate, "the web process is gone");
    recorded.refuse("workspace-full-maps", Operation::Show, "cannot show");

    EXPECT_EQ(views.create(maps_view()).ok(), true);
    auto tools = maps_view();
    tools.label = "workspace-full-tools";
    // A creation the backend refuses leaves no view registered.
    EXPECT_EQ(views.create(tools).error().text(), "out of memory");
    EXPECT_FALSE(views.exists("workspace-full-tools"));
    EXPECT_EQ(views.evaluate("workspace-full-maps", "1").error().text(), "the web process is gone");
    EXPECT_EQ(views.show("workspace-full-maps").error().text(), "cannot show");
    // The refused evaluate recorded no script.
    EXPECT_TRUE(recorded.scripts().empty());

    // Closing the host window and letting the loop settle removes its child views from both the
    // service and the recorder.
    ASSERT_TRUE(request_window(program.app().runtime(), "main", WindowRequest::Close).ok());
    program.settle();
    EXPECT_FALSE(views.exists("workspace-full-maps"));
    EXPECT_FALSE(recorded.view("workspace-full-maps"));
}

TEST(ChildViews, AWorkerIsToldWhenTheLoopIsGone)
{
    // Built without HeadlessApp, so the test runs the loop itself and can end it.
    auto headless = std::make_unique<HeadlessRuntime>();
    auto built = main_window().build(std::move(headless), {});
    ASSERT_TRUE(built.ok());
    App& app = *built->app;
    std::promise<Result<void>> shown;
    app.tasks().spawn([&] {
        // The loop is asked to end before show is called. run returns the exit code 3, and the
        // worker's call fails with event_loop_gone_text and does not hang.
        app.exit(3);
        shown.set_value(app.runtime().child_views().show("workspace-full-maps"));
    });
    EXPECT_EQ(app.run(), 3);
    auto const outcome = shown.get_future().get();
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error().text(), event_loop_gone_text);
}

TEST(ChildViews, AResponseIsSavedAsAFileWhenItsDispositionTypeIsAttachment)
{
    struct Case {
        char const* value;
        bool attachment;
    };
    // Only the disposition type counts. It is compared without regard to case, after spaces and
    // tabs are trimmed and up to the first ';'. "attachments", a parameter naming attachment, and
    // an empty value do not count.
    Case const cases[] = {
        { "attachment", true },
        { "Attachment; filename=\"sheet.txt\"", true },
        { " \tATTACHMENT \t; filename=x", true },
        { "inline", false },
        { "inline; filename=\"attachment\"", false },
        { "attachments", false },
        { "form-data; name=attachment", false },
        { "", false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(is_attachment_disposition(c.value), c.attachment);
    }
}
