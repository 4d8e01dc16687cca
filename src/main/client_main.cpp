/*
 * Runs the client process from its switches to the end of the event loop. client_main either
 * restores the pointers and exits, or builds the configuration on a large-stack thread, picks the
 * web views' data folder and assembles the builder. It then opens the display under a watchdog,
 * makes the GTK runtime, and builds and runs the application. Each start-up failure is printed to
 * stderr and ends with fatal_exit_code, and a smoke run also ends the web engine, removes its data
 * and returns its report's exit code.
 */
#include "main/client_main.h"

#include "assets/embedded_asset_table.h"
#include "assets/scheme_handler.h"
#include "client_update/update_install.h"
#include "common/app_origin.h"
#include "common/startup_trace.h"
#include "common/url.h"
#include "config/app_context.h"
#include "cursor_skins/pointer_work.h"
#include "desktop/main_window.h"
#include "desktop/reveal.h"
#include "main/command_table.h"
#include "main/large_stack_thread.h"
#include "main/launch_mode.h"
#include "main/machine_facilities.h"
#include "main/setup.h"
#include "main/smoke_report.h"
#include "main/startup_failure.h"
#include "main/startup_watchdog.h"
#include "mini/smoke_data_dir.h"
#include "platform/folders/folders.h"
#include "platform/shell/gtk/gtk_runtime.h"
#include "site/app_identity.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

namespace kavrion {

namespace {

    constexpr std::size_t configuration_stack_bytes = 8 * 1024 * 1024;
    constexpr std::string_view web_view_folder = "webview";
    constexpr std::chrono::seconds display_answer_limit { 15 };
    constexpr std::chrono::seconds engine_end_limit { 30 };

    using Context = std::shared_ptr<config::AppContext const>;

    void report(std::string const& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

    int fatal(std::string const& line)
    {
        report(line);
        return fatal_exit_code;
    }

    // The start-up restore of the pointers, without any window or toolkit: it waits for the pointer
    // settings lock, so that it never runs beside a pointer change of this or another process, and
    // always ends with 0.
    int restore_cursors(files::Files& files)
    {
        // make_user_registry returns null when there is no roaming folder; the restore gets both
        // pointers as they are.
        auto const registry = make_user_registry(files);
        auto const theme = make_pointer_theme(files);
        cursor_skins::cursor_startup_restore(
            { registry.get(), theme.get() }, files, folders::local_app_folder(site::identifier));
        return 0;
    }

    // Without a home of the user's own there is nowhere private to keep the web views' data: a shared
    // temporary folder could be made or linked beforehand by another user.
    Result<std::filesystem::path> default_web_view_folder()
    {
        auto const local = folders::local_app_folder(site::identifier);
        if (!local)
            return Error("the user's data folder cannot be found: HOME is not set and the user has no home folder");
        return *local / web_view_folder;
    }

    [[noreturn]] void display_did_not_answer()
    {
        end_failed_start("the display did not answer within " + std::to_string(display_answer_limit.count()) + " s");
    }

    bool allows_shell_command(
        Context const& context, shell::CallOrigin const& origin, std::string_view page_url, std::string_view command)
    {
        auto const page = parse_url(page_url);
        // A page URL that does not parse, or parses to anything but an application page, counts as
        // Other; the grant is then decided by the window label, that origin and the command name.
        auto const from = page && is_app_page_url(*page) ? config::PageOrigin::Application : config::PageOrigin::Other;
        return config::may_call_shell_command(context->permission_grants, origin.window_label, from, command);
    }

    Result<Context> build_context()
    {
        Context context;
        std::string failure;
        // The configuration is built on its own thread with an 8 MiB stack; a std::exception is
        // caught there and carried back as text, since exceptions do not cross threads.
        bool const ran = run_on_large_stack("kavrion-config", configuration_stack_bytes, [&] {
            try {
                context = std::make_shared<config::AppContext const>(
                    config::build_app_context(assets::embedded_asset_table()));
            } catch (std::exception const& error) {
                failure = error.what();
            }
        });
        if (!ran)
            return Error("unable to create thread with 8MiB stack");
        // When the build threw, context stays null and failure holds the exception's message.
        if (!context)
            return Error("the application configuration could not be built: " + failure);
        return context;
    }

    shell::GtkRuntimeConfig runtime_config(
        Context const& context, std::shared_ptr<files::Files> files, std::filesystem::path data_folder)
    {
        auto const& icon = context->default_window_icon;
        return {
            .files = std::move(files),
            .default_data_folder = std::move(data_folder),
            .serve = assets::app_scheme_handler(context->assets, context->config.security_policy),
            .window_icon_rgba = { icon.rgba.begin(), icon.rgba.end() },
        };
    }

    // The web engine's processes write the pages' storage into the run's folder until they end,
    // also after the windows have gone: the folder is removed once they have.
    void remove_smoke_data(shell::Runtime& runtime, files::Files& files)
    {
        // end_web_engine reports false when the processes outlive the 30 s limit; the folder is
        // removed anyway, and both problems are only reported.
        if (!runtime.end_web_engine(engine_end_limit))
            report("the web engine's processes did not end within " + std::to_string(engine_end_limit.count()) + " s");
        if (auto const removed = mini::remove_mini_smoke_data_dir(files); !removed)
            report(removed.error().text());
    }

    void assemble(shell::Builder& builder, LaunchMode const& mode, Context const& context)
    {
        if (!mode.smoke())
            builder.single_instance(std::string(site::identifier), on_second_instance);
        client_update::install(builder,
            std::make_shared<client_update::UpdateEnvironment>(client_update::UpdateEnvironment {
                .settings = context->config.updater, .launcher = make_update_launcher() }));
        install_application(builder, { mode.smoke_report, mode.smoke(), mode.autostart });
        // The policy lambda holds its own share of the context, so the permission grants stay
        // alive as long as the policy does.
        builder.invoke_handler(invoke_handler)
            .shell_command_policy(
                [context](shell::CallOrigin const& origin, std::string_view page, std::string_view command) {
                    return allows_shell_command(context, origin, page, command);
                });
    }

}

int client_main(std::vector<std::string> const& arguments)
{
    startup_trace::mark(startup_trace::Phase::Entered);
    LaunchMode const mode = parse_launch_mode(arguments);
    auto const files = make_machine_files();
    // The pointer restore runs before any configuration or display, and its result is the
    // process's exit code.
    if (mode.restore_cursors)
        return restore_cursors(*files);
    // Set before anything is built, so the reveal latch already knows whether this launch started
    // hidden.
    process_reveal_latch().launched_hidden = mode.hidden();

    auto context = build_context();
    if (!context)
        return fatal(context.error().text());
    startup_trace::mark(startup_trace::Phase::Configuration);
    auto data_folder = default_web_view_folder();
    if (!data_folder)
        return fatal(std::string(startup_failure_text) + ": " + data_folder.error().text());
    if (mode.smoke())
        mini::remove_stopped_smoke_data_dirs(*files);
    shell::Builder builder;
    assemble(builder, mode, *context);

    // Only the display is timed: the rest of start-up may be slow on a busy machine, never stuck.
    {
        // display_did_not_answer never returns: it ends the start-up with a message that names the
        // 15 s limit.
        StartupWatchdog watchdog(display_answer_limit, display_did_not_answer);
        if (auto opened = shell::open_gtk_display(); !opened)
            return fatal(std::string(startup_failure_text) + ": " + opened.error().text());
    }
    startup_trace::mark(startup_trace::Phase::Display);
    // files is shared with the runtime, while data_folder is moved in and not used again here.
    auto runtime = shell::make_gtk_runtime(runtime_config(*context, files, std::move(*data_folder)));
    if (!runtime)
        return fatal(std::string(startup_failure_text) + ": " + runtime.error().text());
    startup_trace::mark(startup_trace::Phase::Runtime);
    // Runs after the runtime exists and before build, because it takes the runtime itself.
    manage_machine_facilities(builder, files, **runtime);
    auto built = builder.build(std::move(*runtime), arguments);
    if (!built)
        return fatal(std::string(startup_failure_text) + ": " + built.error().text());
    // A build that handed the launch over ends the process with 0 without running the event loop.
    if (built->handed_over)
        return 0;

    // The process ends without tearing the application down: tasks still running are abandoned
    // with it, as they would be by any other exit.
    shell::App& app = *built->app.release();
    app.run();
    // Only a smoke run cleans up and reports after the loop; every other run ends with 0 once run
    // returns.
    if (!mode.smoke())
        return 0;
    remove_smoke_data(app.runtime(), *files);
    // The smoke report is dereferenced here, so a smoke run must carry one.
    return smoke_exit_code(*mode.smoke_report);
}

}
