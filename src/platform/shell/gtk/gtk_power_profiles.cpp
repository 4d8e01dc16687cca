/*
 * Reads and sets the power-profiles daemon's ActiveProfile property on the system bus through the
 * standard Properties interface. connect_power_profiles opens the system bus and asks the bus
 * daemon whether the profiles name has an owner. It returns null when either step fails; otherwise
 * it hands the connection to a DbusProfileDaemon. Both of that object's methods go through `call`,
 * which blocks for at most five seconds and reduces any failure to a null reply.
 */
#include "platform/shell/gtk/gtk_power_profiles.h"

#include "platform/shell/gtk/gobject_ptr.h"

#include <gio/gio.h>

namespace kavrion::shell {

namespace {

    constexpr char const* daemon_name = "net.hadess.PowerProfiles";
    constexpr char const* daemon_path = "/net/hadess/PowerProfiles";
    constexpr char const* properties_interface = "org.freedesktop.DBus.Properties";
    constexpr char const* active_profile_property = "ActiveProfile";
    // A daemon that hangs must not keep a power command waiting for the bus's default 25 s.
    constexpr int call_timeout_ms = 5000;

    // Frees a GError that a failed call filled in, once its owner leaves scope.
    struct ErrorFree {
        void operator()(GError* error) const { g_error_free(error); }
    };
    using ErrorPtr = std::unique_ptr<GError, ErrorFree>;

    // Returns null on any failure: the error is freed, not passed on. NO_AUTO_START means an
    // absent daemon is not launched by bus activation. The defaults address the profiles daemon;
    // connect_power_profiles overrides them to reach the bus daemon itself.
    VariantPtr call(GDBusConnection* bus, char const* interface, char const* method, GVariant* arguments,
        GVariantType const* reply_type, char const* name = daemon_name, char const* path = daemon_path)
    {
        GError* error = nullptr;
        VariantPtr reply(g_dbus_connection_call_sync(bus, name, path, interface, method, arguments, reply_type,
            G_DBUS_CALL_FLAGS_NO_AUTO_START, call_timeout_ms, nullptr, &error));
        ErrorPtr owned(error);
        return reply;
    }

    class DbusProfileDaemon final : public power::ProfileDaemon {
    public:
        explicit DbusProfileDaemon(GObjectPtr<GDBusConnection> bus)
            : m_bus(std::move(bus))
        {
        }

        // Get returns the property boxed as "(v)". A failed call gives nullopt, and so does a
        // boxed value that is not a string.
        std::optional<std::string> active_profile() override
        {
            auto const reply = call(m_bus.get(), properties_interface, "Get",
                g_variant_new("(ss)", daemon_name, active_profile_property), G_VARIANT_TYPE("(v)"));
            if (!reply)
                return std::nullopt;
            VariantPtr boxed;
            {
                GVariant* inner = nullptr;
                // The "v" format hands back a new reference, which `boxed` takes over and
                // releases.
                g_variant_get(reply.get(), "(v)", &inner);
                boxed.reset(inner);
            }
            if (!g_variant_is_of_type(boxed.get(), G_VARIANT_TYPE_STRING))
                return std::nullopt;
            return std::string(g_variant_get_string(boxed.get(), nullptr));
        }

        // No reply type is required, so success is simply a non-null reply. The copy into `text`
        // gives the NUL-terminated string that `c_str` needs, because a string_view need not end
        // in one.
        bool set_active_profile(std::string_view profile) override
        {
            std::string const text(profile);
            return call(m_bus.get(), properties_interface, "Set",
                       g_variant_new("(ssv)", daemon_name, active_profile_property, g_variant_new_string(text.c_str())),
                       nullptr)
                != nullptr;
        }

    private:
        GObjectPtr<GDBusConnection> m_bus;
    };

}

std::shared_ptr<power::ProfileDaemon> connect_power_profiles()
{
    GError* error = nullptr;
    auto bus = adopt(g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, &error));
    ErrorPtr owned(error);
    if (!bus)
        return nullptr;
    // NameHasOwner asks whether the daemon is running now. If the call fails, `has_owner` stays
    // FALSE, so the result is null, as it is for no owner.
    auto const owner = call(bus.get(), "org.freedesktop.DBus", "NameHasOwner", g_variant_new("(s)", daemon_name),
        G_VARIANT_TYPE("(b)"), "org.freedesktop.DBus", "/org/freedesktop/DBus");
    gboolean has_owner = FALSE;
    if (owner)
        g_variant_get(owner.get(), "(b)", &has_owner);
    if (!has_owner)
        return nullptr;
    return std::make_shared<DbusProfileDaemon>(std::move(bus));
}

}
