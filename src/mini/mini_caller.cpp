/*
 * Checks that a command comes from the assistant's page, loaded in one of the assistant's three
 * windows.
 */
#include "mini/mini_caller.h"

#include "common/app_origin.h"
#include "common/url.h"
#include "common/window_labels.h"
#include "desktop/app_pages.h"
#include "platform/shell/app.h"
#include "platform/shell/window_requests.h"

#include <algorithm>
#include <array>

namespace kavrion::mini {

namespace {

    constexpr std::array assistant_windows { mini_ball_label, mini_card_label, mini_panel_label };

}

Result<void> require_mini_caller(shell::App& app, shell::CallOrigin const& origin)
{
    auto const page = shell::current_page_url(app.runtime(), origin.webview_label);
    // A page address that cannot be read and one that cannot be parsed both give the same
    // unreadable-caller error.
    auto const address = page ? parse_url(*page) : Result<Url>(Error(unreadable_mini_caller_text));
    if (!address)
        return Error(unreadable_mini_caller_text);
    bool const assistant_window = std::ranges::find(assistant_windows, origin.window_label) != assistant_windows.end();
    // All three must hold: an application page, exactly the assistant's path, and a known window
    // label. An assistant window showing any other page fails.
    if (!is_app_page_url(*address) || address->path() != mini_page_path || !assistant_window)
        return Error(not_mini_caller_text);
    return {};
}

}
