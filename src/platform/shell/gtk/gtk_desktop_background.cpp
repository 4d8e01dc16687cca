/*
 * Reads the wallpaper's picture URI from GSettings fresh on each call and keeps no state between
 * calls. The schema is looked up in the default source, and the settings object is built from that
 * schema rather than from its id, so a system without the schema or key gets nullopt instead of a
 * GSettings failure.
 */
#include "platform/shell/gtk/gtk_desktop_background.h"

#include "platform/shell/gtk/gobject_ptr.h"

#include <gio/gio.h>

namespace kavrion::shell {

namespace {

    constexpr char const* background_schema = "org.gnome.desktop.background";
    constexpr char const* picture_key = "picture-uri";

    struct SchemaUnref {
        void operator()(GSettingsSchema* schema) const { g_settings_schema_unref(schema); }
    };

    class GnomeDesktopBackground final : public wallpaper::DesktopBackground {
    public:
        std::optional<std::string> picture_uri() override
        {
            GSettingsSchemaSource* source = g_settings_schema_source_get_default();
            if (!source)
                return std::nullopt;
            std::unique_ptr<GSettingsSchema, SchemaUnref> const schema(
                g_settings_schema_source_lookup(source, background_schema, TRUE));
            // A schema that lacks the key counts as absent too, so the string is only read once
            // both the schema and the key exist.
            if (!schema || !g_settings_schema_has_key(schema.get(), picture_key))
                return std::nullopt;
            GObjectPtr<GSettings> const settings(g_settings_new_full(schema.get(), nullptr, nullptr));
            gchar* uri = g_settings_get_string(settings.get(), picture_key);
            // A null string becomes an empty one, so nullopt means only that the schema or key is
            // missing, never that the value is unset.
            std::string text = uri ? uri : "";
            g_free(uri);
            return text;
        }
    };

}

std::shared_ptr<wallpaper::DesktopBackground> gnome_desktop_background()
{
    return std::make_shared<GnomeDesktopBackground>();
}

}
