/*
 * Implements the main page's desktop commands and the table that binds them. Setting preferences
 * runs apply_desktop_preferences on the blocking pool: it holds apply_lock, saves the file first,
 * then switches the quick-open shortcut, then copies the outcome into the guarded DesktopStatus.
 * Reading only copies that status. A link reaches the browser only after parsing as an official
 * https link. Every entry requires a trusted caller.
 */
#include "desktop/desktop_commands.h"

#include "commands/command_reply.h"
#include "commands/trusted_caller.h"
#include "desktop/desktop_preferences_file.h"
#include "desktop/desktop_state.h"
#include "desktop/main_window.h"
#include "desktop/quick_open.h"
#include "platform/opener/url_opener.h"
#include "platform/shell/app.h"
#include "site/official_links.h"

namespace kavrion {

namespace {

    constexpr std::string_view state_parameter = "state";

    Error unavailable() { return Error(desktop_preferences_unavailable_text); }

    // A failed status becomes the error reply; a present one becomes its compact JSON text.
    commands::CommandReply status_reply(Result<DesktopStatus> const& status)
    {
        if (!status)
            return status.error();
        return desktop_status_json(*status);
    }

    Result<DesktopStatus> current_status(DesktopState& desktop)
    {
        // A lock that cannot be had gives the unavailable text rather than a default status.
        auto status = desktop.status.lock();
        if (!status)
            return unavailable();
        return **status;
    }

}

Result<DesktopStatus> apply_desktop_preferences(
    DesktopState& desktop, files::Files& files, records::DesktopPreferences const& preferences)
{
    auto applying = desktop.apply_lock.lock();
    if (!applying)
        return unavailable();
    // Without a settings path nothing changes; a failed save also returns before the shortcut or
    // the status is touched, so the file and the shown status stay in step.
    if (!desktop.settings_path)
        return Error(preferences_not_savable_text);
    if (auto saved = save_desktop_preferences(files, *desktop.settings_path, preferences); !saved)
        return saved.error();
    // When the shortcut facility never installed, the preference is still recorded, but the status
    // shows not registered with the shortcuts-unavailable text.
    auto const shortcut = desktop.shortcuts_ready
        ? set_quick_open_shortcut(*desktop.shortcuts, preferences.quick_open_enabled)
        : ShortcutOutcome { false, std::string(shortcuts_unavailable_text) };
    // Taken while apply_lock is held, keeping the order apply_lock before status; a successful
    // save also clears any earlier load error.
    auto status = desktop.status.lock();
    if (!status)
        return unavailable();
    (*status)->quick_open_enabled = preferences.quick_open_enabled;
    (*status)->stay_in_tray = preferences.stay_in_tray;
    (*status)->preferences_error.reset();
    (*status)->shortcut_registered = shortcut.registered;
    (*status)->shortcut_error = shortcut.error;
    return **status;
}

// A parse failure returns its own error; a false from the opener gives the browser-unavailable
// text.
Result<void> open_external(opener::UrlOpener& opener, std::string_view url)
{
    auto const link = site::parse_official_https_link(url);
    if (!link)
        return link.error();
    if (!opener.open(link->href()))
        return Error(browser_unavailable_text);
    return {};
}

namespace {

    using namespace commands;

    CommandReply get_preferences(CommandContext const&, DesktopState& desktop)
    {
        return status_reply(current_status(desktop));
    }

    // An exception or a lost task in the blocking work rejects with the retry text, never the
    // dispatcher's own.
    CommandReply set_preferences(CommandContext const& context, records::DesktopPreferences const& preferences,
        DesktopState& desktop, files::Files& files)
    {
        try {
            return status_reply(context.app.tasks().run_blocking(
                [&] { return apply_desktop_preferences(desktop, files, preferences); }));
        } catch (...) {
            return Error(preferences_update_failed_text);
        }
    }

    CommandReply quit(CommandContext const& context)
    {
        quit_application(context.app);
        return reply_null({});
    }

    CommandReply open_link(CommandContext const&, std::string const& url, opener::UrlOpener& url_opener)
    {
        return reply_null(open_external(url_opener, url));
    }

    // Quit and reading run synchronously; saving and opening links run asynchronously. Parameters
    // bind by name, the DesktopState under "state".
    constexpr CommandEntry rows[] = {
        { "desktop_quit", Runs::Sync, require_trusted_caller, bind<&quit>() },
        { "get_desktop_preferences", Runs::Sync, require_trusted_caller,
            bind<&get_preferences>(state<DesktopState>(state_parameter)) },
        { "set_desktop_preferences", Runs::Async, require_trusted_caller,
            bind<&set_preferences>(arg<records::DesktopPreferences>("preferences"),
                state<DesktopState>(state_parameter), state<files::Files>("files")) },
        { "open_external", Runs::Async, require_trusted_caller,
            bind<&open_link>(arg<std::string>("url"), state<opener::UrlOpener>("opener")) },
    };

}

std::span<commands::CommandEntry const> desktop_commands() { return rows; }

}
