#include "desktop/desktop_commands.h"

#include "commands/command_reply.h"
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

    Error unavailable() { return Error(std::string(desktop_preferences_unavailable_text)); }

    commands::CommandReply status_reply(Result<DesktopStatus> const& status)
    {
        if (!status)
            return status.error();
        return desktop_status_json(*status);
    }

    Result<DesktopStatus> current_status(DesktopState& desktop)
    {
        auto status = desktop.status.lock();
        if (!status)
            return unavailable();
        return **status;
    }

}

Result<DesktopStatus> apply_desktop_preferences(DesktopState& desktop, records::DesktopPreferences const& preferences)
{
    auto applying = desktop.apply_lock.lock();
    if (!applying)
        return unavailable();
    if (!desktop.settings_path)
        return Error(std::string(preferences_not_savable_text));
    if (auto saved = save_desktop_preferences(*desktop.settings_path, preferences); !saved)
        return saved.error();
    auto const shortcut = desktop.shortcuts_ready
        ? set_quick_open_shortcut(*desktop.shortcuts, preferences.quick_open_enabled)
        : ShortcutOutcome { false, std::string(shortcuts_unavailable_text) };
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

Result<commands::BoundCommand> read_get_desktop_preferences(commands::CommandCall const& call)
{
    auto desktop = call.state<DesktopState>(state_parameter);
    if (!desktop)
        return desktop.error();
    return commands::BoundCommand([desktop = std::move(*desktop)](commands::CommandContext const&) {
        return status_reply(current_status(*desktop));
    });
}

// An exception or a lost task in the blocking work rejects with the retry text, never the
// dispatcher's own.
Result<commands::BoundCommand> read_set_desktop_preferences(commands::CommandCall const& call)
{
    auto preferences = call.argument<records::DesktopPreferences>(0);
    if (!preferences)
        return preferences.error();
    auto desktop = call.state<DesktopState>(state_parameter);
    if (!desktop)
        return desktop.error();
    return commands::BoundCommand(
        [desktop = std::move(*desktop), preferences = *preferences](commands::CommandContext const& context) {
            try {
                return status_reply(context.app.tasks().run_blocking(
                    [desktop, preferences] { return apply_desktop_preferences(*desktop, preferences); }));
            } catch (...) {
                return commands::CommandReply(Error(std::string(preferences_update_failed_text)));
            }
        });
}

Result<commands::BoundCommand> read_desktop_quit(commands::CommandCall const&)
{
    return commands::BoundCommand([](commands::CommandContext const& context) {
        quit_application(context.app);
        return commands::reply_null({});
    });
}

Result<void> open_external(opener::UrlOpener& opener, std::string_view url)
{
    auto const link = site::parse_official_https_link(url);
    if (!link)
        return link.error();
    if (!opener.open(link->href()))
        return Error(std::string(browser_unavailable_text));
    return {};
}

Result<commands::BoundCommand> read_open_external(commands::CommandCall const& call)
{
    auto url = call.argument<std::string>(0);
    if (!url)
        return url.error();
    auto url_opener = call.state<opener::UrlOpener>("opener");
    if (!url_opener)
        return url_opener.error();
    return commands::BoundCommand(
        [url = std::move(*url), url_opener = std::move(*url_opener)](
            commands::CommandContext const&) { return commands::reply_null(open_external(*url_opener, url)); });
}

}
