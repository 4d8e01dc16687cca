#include "platform/pointer_theme/linux_pointer_theme.h"

#include "platform/folders/folders.h"
#include "platform/pointer_theme/earlier_theme.h"
#include "platform/pointer_theme/resource_text.h"
#include "platform/pointer_theme/theme_folder.h"
#include "platform/pointer_theme/x_display.h"

namespace kavrion::pointer_theme {

namespace {

    constexpr std::string_view icons_folder = ".icons"; // where libXcursor looks in the home folder

    // What the two channels name now; a channel that cannot be asked names nothing. Each names a
    // theme of the program's only where its folder is the program's too.
    struct Channels {
        std::unique_ptr<XDisplay> display;
        std::optional<std::optional<std::string>> resource_line;
        std::optional<ThemeSettingValue> setting;
        bool resource_is_ours = false;
        bool setting_is_ours = false;

        std::optional<std::string> resource_theme() const
        {
            return resource_line && *resource_line ? resource_value(**resource_line, theme_resource_name)
                                                   : std::nullopt;
        }
        std::optional<std::string> our_theme() const
        {
            if (resource_is_ours)
                return resource_theme();
            if (setting_is_ours)
                return setting->theme;
            return std::nullopt;
        }
    };

    class LinuxPointerTheme final : public PointerTheme {
    public:
        LinuxPointerTheme(std::filesystem::path icons, std::shared_ptr<CursorThemeSetting> setting, files::Files& files)
            : m_files(files)
            , m_icons(std::move(icons))
            , m_setting(std::move(setting))
        {
        }

        Selection select(std::vector<RoleImages> const& roles) override
        {
            auto const channels = read_channels();
            auto const earlier = earlier_theme(channels);
            return roles.empty() ? put_back(channels, earlier) : take_up(channels, earlier, roles);
        }

    private:
        Channels read_channels()
        {
            Channels channels { XDisplay::open() };
            if (channels.display)
                channels.resource_line = channels.display->theme_resource_line();
            if (m_setting)
                channels.setting = m_setting->read();
            auto const is_ours = [this](std::optional<std::string> const& theme) {
                return theme && is_our_theme_folder(m_files, m_icons, *theme);
            };
            channels.resource_is_ours = is_ours(channels.resource_theme());
            channels.setting_is_ours = channels.setting && is_ours(channels.setting->theme);
            return channels;
        }

        // Our theme in place: what it recorded (nothing when that is lost). Else what the desktop
        // names now is what it had before.
        EarlierTheme earlier_theme(Channels const& channels)
        {
            if (auto const ours = channels.our_theme())
                return read_earlier_theme(m_files, m_icons, *ours).value_or(EarlierTheme {});
            return { channels.resource_line, channels.setting };
        }

        Selection take_up(Channels const& channels, EarlierTheme const& earlier, std::vector<RoleImages> const& roles)
        {
            auto const theme = write_theme_folder(m_files, m_icons, roles, earlier);
            if (!theme)
                return Selection::NotWritten;
            auto const line = written_resource_line(theme_resource_name, *theme);
            bool took = channels.display && channels.resource_line && line
                && channels.display->set_theme_resource_line(line) && channels.display->set_root_pointer(*theme);
            // A setting that could not be read is not overwritten: its earlier value would be lost.
            if (channels.setting)
                took = m_setting->write(*theme) && took;
            remove_our_themes(m_files, m_icons, theme);
            return took ? Selection::Taken : Selection::NotTaken;
        }

        // Taken when each channel that named a theme of the program's names the earlier one again; a
        // channel that names another theme is left as the user set it.
        Selection put_back(Channels const& channels, EarlierTheme const& earlier)
        {
            bool took = true;
            if (channels.resource_is_ours) {
                took = earlier.resource && channels.display->set_theme_resource_line(*earlier.resource)
                    && channels.display->set_root_pointer(inherited_theme(earlier));
            }
            // A setting that followed the desktop's default follows it again.
            if (channels.setting_is_ours) {
                bool const set = earlier.setting
                    && (earlier.setting->is_default ? m_setting->reset() : m_setting->write(earlier.setting->theme));
                took = set && took;
            }
            remove_our_themes(m_files, m_icons, std::nullopt);
            return took ? Selection::Taken : Selection::NotTaken;
        }

        files::Files& m_files;
        std::filesystem::path m_icons;
        std::shared_ptr<CursorThemeSetting> m_setting;
    };

}

std::shared_ptr<PointerTheme> make_linux_pointer_theme(std::shared_ptr<CursorThemeSetting> setting, files::Files& files)
{
    auto const home = folders::home_folder();
    if (!home)
        return nullptr;
    return std::make_shared<LinuxPointerTheme>(*home / icons_folder, std::move(setting), files);
}

}
