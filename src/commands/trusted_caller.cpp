/*
 * Checks that a command call comes from the main window while it shows one of the application's
 * own pages.
 */
#include "commands/trusted_caller.h"

#include "common/app_origin.h"
#include "common/url.h"
#include "common/window_labels.h"
#include "platform/shell/app.h"
#include "platform/shell/window_requests.h"

namespace kavrion::commands {

Result<void> require_trusted_caller(shell::App& app, shell::CallOrigin const& origin)
{
    if (origin.webview_label != main_window_label)
        return Error(untrusted_caller_text);
    // The page is read from the runtime rather than taken from the call. An unreadable or
    // unparsable address gets a different refusal than a foreign one.
    auto const page = shell::current_page_url(app.runtime(), origin.webview_label);
    if (!page)
        return Error(unreadable_caller_text);
    auto const parsed = parse_url(*page);
    if (!parsed)
        return Error(unreadable_caller_text);
    if (!is_app_page_url(*parsed))
        return Error(untrusted_caller_text);
    return {};
}

}
