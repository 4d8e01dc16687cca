#include "language/language_commands.h"

#include "commands/command_reply.h"
#include "commands/trusted_caller.h"
#include "desktop/client_state.h"
#include "language/language_hooks.h"
#include "language/locale_sync_script.h"
#include "language/theme_sync_script.h"
#include "language/ui_choices.h"
#include "platform/shell/app.h"
#include "platform/shell/app_hooks.h"
#include "platform/shell/child_views.h"
#include "site/view_labels.h"

#include <optional>
#include <vector>

namespace kavrion::language {

namespace {

    // Lists the open views, then stores the value: two plain locks taken one after the other. The
    // command lock the caller holds keeps views from opening or closing in between, and a failed
    // listing leaves the value as it was.
    template<typename Store>
    Result<std::vector<std::string>> list_views_and_store(shell::App& app, ClientState& state, Store store)
    {
        auto ids = shell::call_hook(app, &LanguageHooks::open_workspace_ids);
        if (!ids)
            return ids;
        auto status = state.status.lock();
        if (!status)
            return Error(client_state_unavailable_text);
        store(**status);
        return ids;
    }

    // A view without a web view is passed over. A failed hand-over is reported with the web-view
    // layer's description, or with failure_text when there is one.
    Result<void> push_to_views(shell::ChildViews& views, std::vector<std::string> const& ids, std::string const& script,
        std::optional<std::string_view> failure_text)
    {
        for (auto const& id : ids) {
            auto const label = site::workspace_label(id);
            if (!label)
                return label.error();
            if (!views.exists(*label))
                continue;
            if (auto const handed = views.evaluate(*label, script); !handed)
                return failure_text ? Error(*failure_text) : handed.error();
        }
        return {};
    }

}

Result<void> set_theme(shell::App& app, ClientState& state, std::string const& theme)
{
    if (!is_ui_theme(theme))
        return Error(invalid_theme_text);
    auto const hold = state.command_lock.lock();
    auto const ids = list_views_and_store(app, state, [&](ClientStatus& status) { status.theme = theme; });
    if (!ids)
        return ids.error();
    return push_to_views(app.runtime().child_views(), *ids, language::theme_sync_script(theme), std::nullopt);
}

Result<void> set_language(shell::App& app, ClientState& state, std::string const& locale)
{
    auto valid = validate_ui_locale(locale);
    if (!valid)
        return valid.error();
    auto const hold = state.command_lock.lock();
    auto const ids = list_views_and_store(app, state, [&](ClientStatus& status) { status.language = *valid; });
    if (!ids)
        return ids.error();
    return push_to_views(
        app.runtime().child_views(), *ids, build_locale_sync_script(*valid), language_sync_failed_text);
}

namespace {

    using namespace commands;

    // The body of a setting command: the value, then the state it is stored in.
    template<Result<void> (*Set)(shell::App&, ClientState&, std::string const&)>
    CommandReply store_setting(CommandContext const& context, std::string const& value, ClientState& state)
    {
        return reply_null(Set(context.app, state, value));
    }

    constexpr CommandEntry rows[] = {
        { "set_language", Runs::Async, require_trusted_caller,
            bind<&store_setting<set_language>>(arg<std::string>("locale"), state<ClientState>("state")) },
        { "set_theme", Runs::Async, require_trusted_caller,
            bind<&store_setting<set_theme>>(arg<std::string>("theme"), state<ClientState>("state")) },
    };

}

std::span<commands::CommandEntry const> language_commands() { return rows; }

}
