/*
 * Writes and reads back, as a JSON object, the pointer theme the display had before: an X resource
 * line or an explicit none, and a desktop setting with a flag for its default. parse_earlier_theme
 * accepts only what earlier_theme_text writes plus the older "resource" form, and inherited_theme
 * picks from such a record the theme name to fall back to.
 */
#include "platform/pointer_theme/earlier_theme.h"

#include "platform/pointer_theme/resource_text.h"
#include "records/json_value.h"

#include <algorithm>

namespace kavrion::pointer_theme {

namespace {

    // "resource" is null when the display had no theme resource. Records of the first form keep the
    // resource's value there instead of its line; they are still read.
    constexpr char const* resource_value_key = "resource";
    constexpr char const* resource_line_key = "resourceLine";
    constexpr char const* setting_key = "setting";
    // Present, and true, only when the setting followed the desktop's default.
    constexpr char const* setting_default_key = "settingDefault";

    // A single path component: not empty, not "." or "..", no '/', and a plain resource value as
    // well.
    bool is_theme_name(std::string_view name)
    {
        return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos
            && is_plain_resource_value(name);
    }

    using ResourceLine = std::optional<std::string>;

    // The whole line a key's text gives the resource; none when it gives none.
    ResourceLine line_of(std::string const& key, std::string text)
    {
        // The older form holds a bare value, so the line is rebuilt from it; a "resourceLine" text
        // is kept only when resource_line gives it back unchanged for the theme resource.
        if (key == resource_value_key)
            return written_resource_line(theme_resource_name, text);
        if (resource_line(text, theme_resource_name) == text)
            return text;
        return std::nullopt;
    }

    // The resource a key gives, an empty value for none; none when the key does not take that value.
    std::optional<ResourceLine> resource_of(std::string const& key, records::JsonValue const& value)
    {
        // Outer none rejects the record; an inner none records that the display had no resource,
        // which only a null "resource" may say.
        if (key == resource_value_key && value.is_null())
            return ResourceLine();
        auto line = value.is_string() ? line_of(key, value.get<std::string>()) : std::nullopt;
        if (!line)
            return std::nullopt;
        return line;
    }

}

bool is_our_theme(std::string_view name)
{
    if (!name.starts_with(our_theme_prefix))
        return false;
    auto const digits = name.substr(our_theme_prefix.size());
    // Exactly our_theme_digits lower-case hex digits after the prefix; upper-case letters fail.
    return digits.size() == our_theme_digits
        && std::ranges::all_of(digits, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::optional<std::string> inherited_theme(EarlierTheme const& earlier)
{
    // The resource is preferred; an absent, null or unusable one falls through to the setting.
    if (earlier.resource && *earlier.resource) {
        auto const value = resource_value(**earlier.resource, theme_resource_name);
        if (value && is_theme_name(*value))
            return value;
    }
    if (earlier.setting && is_theme_name(earlier.setting->theme))
        return earlier.setting->theme;
    return std::nullopt;
}

std::string earlier_theme_text(EarlierTheme const& earlier)
{
    records::JsonValue json = records::JsonValue::object();
    if (earlier.resource) {
        if (*earlier.resource)
            json[resource_line_key] = **earlier.resource;
        else
            json[resource_value_key] = nullptr;
    }
    if (earlier.setting) {
        json[setting_key] = earlier.setting->theme;
        // Written only when true; a false flag leaves the key out.
        if (earlier.setting->is_default)
            json[setting_default_key] = true;
    }
    return json.dump();
}

std::optional<EarlierTheme> parse_earlier_theme(std::string_view text)
{
    auto const parsed = records::parse_json_value(text);
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    EarlierTheme earlier;
    std::optional<bool> is_default;
    for (auto const& [key, value] : parsed->items()) {
        if (key == resource_value_key || key == resource_line_key) {
            auto resource = resource_of(key, value);
            // Both resource keys in one record, or a bad value in either, reject the whole record.
            if (!resource || earlier.resource)
                return std::nullopt;
            earlier.resource = std::move(resource);
        } else if (key == setting_key && value.is_string()) {
            earlier.setting = ThemeSettingValue { value.get<std::string>() };
        } else if (key == setting_default_key && value.is_boolean()) {
            is_default = value.get<bool>();
        } else {
            // Any other key, or a known key with the wrong type, rejects the record.
            return std::nullopt;
        }
    }
    // Applied after the loop because "settingDefault" may come before "setting" in the object; a
    // flag without a setting is rejected.
    if (is_default) {
        if (!earlier.setting)
            return std::nullopt;
        earlier.setting->is_default = *is_default;
    }
    return earlier;
}

}
