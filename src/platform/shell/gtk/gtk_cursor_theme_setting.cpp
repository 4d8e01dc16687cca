#include "platform/shell/gtk/gtk_cursor_theme_setting.h"

#include "platform/shell/gtk/gobject_ptr.h"

#include <gio/gio.h>

namespace kavrion::shell {

namespace {

    constexpr char const* schema_id = "org.gnome.desktop.interface";
    constexpr char const* theme_key = "cursor-theme";

    struct CharFree {
        void operator()(gchar* text) const { g_free(text); }
    };

    class GSettingsCursorTheme final : public pointer_theme::CursorThemeSetting {
    public:
        std::optional<pointer_theme::ThemeSettingValue> read() override
        {
            auto const settings = open();
            std::unique_ptr<gchar, CharFree> const theme(g_settings_get_string(settings.get(), theme_key));
            if (!theme)
                return std::nullopt;
            return pointer_theme::ThemeSettingValue { theme.get(), !has_user_value(settings.get()) };
        }

        // Synced before returning: the start-up restore ends right after it.
        bool write(std::string const& theme) override
        {
            auto const settings = open();
            bool const written = g_settings_set_string(settings.get(), theme_key, theme.c_str());
            g_settings_sync();
            return written;
        }

        bool reset() override
        {
            auto const settings = open();
            g_settings_reset(settings.get(), theme_key);
            g_settings_sync();
            return !has_user_value(settings.get());
        }

    private:
        static bool has_user_value(GSettings* settings)
        {
            return VariantPtr(g_settings_get_user_value(settings, theme_key)) != nullptr;
        }

        // A fresh object for each call, so no signal of it ever waits for a main loop.
        static GObjectPtr<GSettings> open() { return GObjectPtr<GSettings>(g_settings_new(schema_id)); }
    };

}

std::shared_ptr<pointer_theme::CursorThemeSetting> connect_cursor_theme_setting()
{
    // GSettings aborts the process for a schema it does not know, so it is looked up first.
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source)
        return nullptr;
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, schema_id, TRUE);
    if (!schema)
        return nullptr;
    bool const has_key = g_settings_schema_has_key(schema, theme_key);
    g_settings_schema_unref(schema);
    if (!has_key)
        return nullptr;
    return std::make_shared<GSettingsCursorTheme>();
}

}
