/*
 * Table test of may_call_shell_command against the grants from permission_grants. The cases expect
 * only the event listen and unlisten commands to pass, and only for the main, mini-card, mini-ball
 * and mini-panel labels on a page with the application origin. Labels and commands are matched
 * exactly, case included, so a label prefix, an empty label or a different letter case is refused.
 */
#include "config/permission_grants.h"

#include <gtest/gtest.h>

namespace kavrion::config {
namespace {

    // One row holds a trace name, the window label, the page origin, the command, and whether the
    // call is expected to be allowed.
    struct Case {
        char const* name;
        char const* window;
        PageOrigin origin;
        char const* command;
        bool allowed;
    };

    constexpr Case cases[] = {
        { "main subscribes", "main", PageOrigin::Application, "plugin:event|listen", true },
        { "main ends a subscription", "main", PageOrigin::Application, "plugin:event|unlisten", true },
        { "card subscribes", "mini-card", PageOrigin::Application, "plugin:event|listen", true },
        { "ball subscribes", "mini-ball", PageOrigin::Application, "plugin:event|listen", true },
        { "panel ends a subscription", "mini-panel", PageOrigin::Application, "plugin:event|unlisten", true },
        { "main moves a window", "main", PageOrigin::Application, "plugin:window|set_position", false },
        { "main checks for updates", "main", PageOrigin::Application, "plugin:updater|check", false },
        { "main registers a shortcut", "main", PageOrigin::Application, "plugin:global-shortcut|register", false },
        { "main emits an event", "main", PageOrigin::Application, "plugin:event|emit", false },
        { "official site in main", "main", PageOrigin::Other, "plugin:event|listen", false },
        { "official site in the card", "mini-card", PageOrigin::Other, "plugin:event|listen", false },
        { "workspace view", "workspace-maps", PageOrigin::Application, "plugin:event|listen", false },
        { "label differs in case", "Main", PageOrigin::Application, "plugin:event|listen", false },
        { "label prefix", "mini", PageOrigin::Application, "plugin:event|listen", false },
        { "command differs in case", "main", PageOrigin::Application, "plugin:event|Listen", false },
        { "empty label", "", PageOrigin::Application, "plugin:event|listen", false },
    };

    // The window, updater, shortcut and emit rows are refused even in main, so the grant is per
    // command and not per plugin. The rows with an Other origin are refused even in labels whose
    // application pages may subscribe.
    TEST(PermissionGrants, OnlyEventSubscriptionInTheAppWindowsFromTheAppOrigin)
    {
        for (auto const& c : cases) {
            // SCOPED_TRACE tags each failure with the row name, because all the rows run inside
            // one test.
            SCOPED_TRACE(c.name);
            EXPECT_EQ(may_call_shell_command(permission_grants(), c.window, c.origin, c.command), c.allowed);
        }
    }

}
}
