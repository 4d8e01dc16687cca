// Two diagnostics commands on the real runtime, called as the main page calls them: the read-back
// of the settings the fake trainer saved, and the equipment card saved through GTK's own save dialog,
// driven with the keyboard.

#include "commands/trusted_caller.h"
#include "equipment_card/card_pictures.h"
#include "gui/gtk_run.h"
#include "gui/training_staging.h"
#include "gui/x11_windows.h"
#include "images/png_decoder.h"
#include "main/command_table.h"
#include "platform/files/linux_files.h"
#include "platform/save_dialog/save_dialog.h"
#include "platform/shell/gtk/gtk_save_dialog.h"
#include "platform/shell/window_requests.h"
#include "support/child_process.h"
#include "support/file_text.h"
#include "support/temporary_folder.h"
#include "support/windows.h"

#include <future>
#include <gtest/gtest.h>

using namespace kavrion;
using namespace std::chrono_literals;
using kavrion::testing::ChildProcess;
using kavrion::testing::display_environment;

namespace {

// The save dialog's title; focus_dialog finds the dialog's X window only by this exact text.
constexpr char const* dialog_title = "保存装备图片";

// A page call from the main window's page through the program's command table; its answer.
shell::Answer call(shell::App& app, std::string command, records::JsonValue arguments)
{
    // The promise is held through a shared pointer that the responder's callback captures by
    // value, so the callback still has it if it fires after this function has timed out and
    // returned.
    auto answer = std::make_shared<std::promise<shell::Answer>>();
    auto answered = answer->get_future();
    // The request is built and dispatched on the runtime's thread, as a page call would be, while
    // the calling thread only waits on the future; app is captured by reference and must outlive
    // the posted work.
    app.runtime().post([&app, command = std::move(command), arguments = std::move(arguments), answer]() mutable {
        shell::InvokeRequest request { { "main", "main" }, std::move(command), std::move(arguments),
            shell::Responder(app.runtime(), [answer](shell::Answer const& reply) { answer->set_value(reply); }) };
        // When invoke_handler does not take the command, the request is rejected, so the future
        // still gets an answer instead of running out the wait.
        if (!invoke_handler(app, request))
            request.responder.reject("unknown command");
    });
    // With no answer after loaded_machine_ms, the result is unresolved with the text "(no
    // answer)", which the tests' expectations then print.
    if (answered.wait_for(std::chrono::milliseconds(kavrion::testing::loaded_machine_ms)) != std::future_status::ready)
        return { false, "(no answer)" };
    return answered.get();
}

// Runs xdotool on the test display with the given arguments; for example, {"key", "Return"} runs
// "/usr/bin/xdotool key Return". It is true only when xdotool exits with status 0 within 30
// seconds.
bool key_strokes(std::vector<std::string> argv)
{
    argv.insert(argv.begin(), "/usr/bin/xdotool");
    auto const code = ChildProcess(argv, display_environment()).wait(30s);
    // An empty result from wait counts as failure, as does any non-zero exit status.
    return code && *code == 0;
}

// Waits for the dialog and gives it the keyboard.
bool focus_dialog(kavrion::testing::X11Display& display)
{
    // The dialog opens some time after the command is posted, so its window is polled until it
    // exists and is viewable.
    if (!kavrion::testing::eventually([&] {
            auto const dialog = display.find(dialog_title);
            return dialog && dialog->viewable;
        }))
        return false;
    // The window is looked up again for its id, because the lookup inside the predicate did not
    // outlive it.
    auto const id = std::to_string(display.find(dialog_title)->id);
    // windowactivate is tried first and windowfocus only if it fails; success needs just one of
    // them to exit with 0.
    return key_strokes({ "windowactivate", "--sync", id }) || key_strokes({ "windowfocus", "--sync", id });
}

TEST(DiagnosticsOnGtk, ReadsTheSettingsTheTrainerSaved)
{
    // The shared fake service is reset so that no state from an earlier test reaches this one.
    kavrion::testing::FakeService::shared().reset();
    kavrion::testing::TemporaryFolder data;
    shell::Answer reply;
    shell::Builder builder;
    builder.setup(kavrion::testing::create_window({ .label = "main", .url = "index.html", .inner_size = { 900, 600 } }))
        .setup([&](shell::App& app) -> Result<void> {
            auto const generation = kavrion::testing::stage_training(app);
            app.runtime().post([&app, &data, generation] {
                kavrion::testing::open_training_view(app, data.path(), { 10, 50, 600, 400 }, generation);
            });
            // call waits for work it posts to the runtime, so it is made from a spawned task
            // rather than from the runtime's own thread.
            app.tasks().spawn([&app, &reply] {
                // Called as the main page, once that page has shown: the trainer's page may come first.
                if (kavrion::testing::trainer_loaded() && kavrion::testing::eventually([&] {
                        return commands::require_trusted_caller(app, { "main", "main" }).ok();
                    }))
                    reply = call(app, "diagnostics_training_preferences", records::JsonValue::object());
                // exit is reached on every path, so run_on_gtk returns; if the wait failed, reply
                // keeps its default, and the expectations below report that.
                app.exit(0);
            });
            return {};
        });
    auto const code = kavrion::testing::run_on_gtk(builder, { .data_folder = data.path() });
    ASSERT_TRUE(code.ok()) << code.error().text();
    ASSERT_EQ(*code, 0);
    EXPECT_TRUE(reply.resolved) << reply.text;
    // The expected text fixes the field order and the numbers as written, 800.0 and 0.45.
    EXPECT_EQ(reply.text, R"({"dpi":800.0,"sensitivity":0.45,"source":"saved-training","reason":null})");
}

TEST(DiagnosticsOnGtk, SavesTheCardWhereTheUserTypedAndNothingWhenCancelled)
{
    kavrion::testing::TemporaryFolder data;
    kavrion::testing::TemporaryFolder saved;
    records::JsonValue const card { { "dataUrl",
        kavrion::testing::png_data_url(kavrion::testing::solid_png(1080, 1440)) } };
    std::vector<std::string> failures;
    shell::Answer typed;
    shell::Answer cancelled;
    shell::Builder builder;
    builder.setup(kavrion::testing::create_window({ .label = "main", .url = "index.html", .inner_size = { 900, 600 } }))
        .setup([&](shell::App& app) -> Result<void> {
            kavrion::testing::stage_login(app);
            // The GTK save dialog and Linux file access are registered as states, so the command
            // saves through them.
            app.states().manage(std::shared_ptr<save_dialog::SaveDialog>(shell::make_gtk_save_dialog()));
            app.states().manage(std::shared_ptr<files::Files>(std::make_shared<files::LinuxFiles>()));
            app.tasks().spawn([&] {
                kavrion::testing::X11Display display;
                if (!kavrion::testing::eventually([&] {
                        return commands::require_trusted_caller(app, { "main", "main" }).ok();
                    }))
                    failures.push_back("the main page never showed: "
                        + shell::current_page_url(app.runtime(), "main").value_or("(none)"));
                // call returns only once the dialog closes, so it runs on its own thread while
                // this task types into the dialog.
                auto pending = std::async(
                    std::launch::async, [&] { return call(app, "diagnostics_save_equipment_card", card); });
                // ctrl+a selects whatever name the dialog proposes, so the typed path replaces it;
                // the path ends in "card" with no extension, while the test expects card.png in
                // that folder.
                if (!focus_dialog(display) || !key_strokes({ "key", "--clearmodifiers", "ctrl+a" })
                    || !key_strokes({ "type", "--delay", "30", (saved.path() / "card").string() })
                    || !key_strokes({ "key", "Return" }))
                    failures.push_back("the name was not typed into the dialog");
                // This blocks until Return has closed the dialog or call has given up with "(no
                // answer)".
                typed = pending.get();

                // A second save of the same card, this time closed with Escape, checks that
                // cancelling writes nothing.
                pending = std::async(
                    std::launch::async, [&] { return call(app, "diagnostics_save_equipment_card", card); });
                if (!focus_dialog(display) || !key_strokes({ "key", "Escape" }))
                    failures.push_back("the dialog was not closed");
                cancelled = pending.get();
                app.exit(0);
            });
            return {};
        });
    auto const code = kavrion::testing::run_on_gtk(builder, { .data_folder = data.path() });
    ASSERT_TRUE(code.ok()) << code.error().text();
    ASSERT_EQ(*code, 0);
    // Failures gathered on the worker are reported here, on the test's thread, once the run has
    // ended.
    for (auto const& failure : failures)
        ADD_FAILURE() << failure;

    EXPECT_TRUE(typed.resolved) << typed.text;
    EXPECT_EQ(typed.text, R"({"saved":true,"fileName":"card.png"})");
    auto const written = kavrion::testing::file_text(saved.path() / "card.png");
    // The written file must decode as a PNG with the card's size of 1080 by 1440.
    auto const picture
        = images::decode_png(std::span(reinterpret_cast<std::uint8_t const*>(written.data()), written.size()),
            { 1080, 1440, 1080 * 1440, 1 << 25, 1 << 25 });
    EXPECT_EQ(picture.failure, images::DecodeFailure::None);
    EXPECT_EQ(picture.image.width, 1080u);
    EXPECT_EQ(picture.image.height, 1440u);
    EXPECT_EQ(cancelled.text, R"({"saved":false,"fileName":null})");
}

}
