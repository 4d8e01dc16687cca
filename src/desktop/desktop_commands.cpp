#include "desktop/desktop_commands.h"

#include "commands/command_reply.h"
#include "embedded_workspaces/official_links/official_links.h"
#include "platform/opener/url_opener.h"

namespace kavrion {

Result<void> open_external(opener::UrlOpener& opener, std::string_view url)
{
    auto const link = embedded_workspaces::parse_official_https_link(url);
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
