/*
 * Reads and writes the client's autostart entry through the Registry state the application
 * manages. When that state is absent, reading and writing each fail with a text of their own.
 */
#include "mini/autostart_access.h"

#include "desktop/autostart.h"
#include "platform/registry/registry.h"
#include "platform/shell/app.h"

namespace kavrion::mini {

Result<bool> read_mini_autostart(shell::App& app)
{
    auto const registry = app.state<registry::Registry>();
    if (!registry)
        return Error(autostart_unreadable_text);
    return read_autostart_entry(*registry);
}

Result<void> write_mini_autostart(shell::App& app, bool enabled)
{
    auto const registry = app.state<registry::Registry>();
    if (!registry)
        return Error(autostart_not_opened_text);
    return write_autostart_entry(*registry, enabled);
}

}
