#include "platform/pointer_theme/earlier_theme.h"

#include "platform/pointer_theme/resource_text.h"
#include "records/json_value.h"

namespace kavrion::pointer_theme {

namespace {

    constexpr char const* resource_key = "resource";
    constexpr char const* setting_key = "setting";

    bool is_theme_name(std::string_view name)
    {
        return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos
            && is_plain_resource_value(name) && !is_our_theme(name);
    }

}

bool is_our_theme(std::string_view name) { return name.starts_with(our_theme_prefix); }

std::optional<std::string> inherited_theme(EarlierTheme const& earlier)
{
    if (earlier.resource && *earlier.resource && is_theme_name(**earlier.resource))
        return **earlier.resource;
    if (earlier.setting && is_theme_name(*earlier.setting))
        return *earlier.setting;
    return std::nullopt;
}

std::string earlier_theme_text(EarlierTheme const& earlier)
{
    records::JsonValue json = records::JsonValue::object();
    if (earlier.resource) {
        if (*earlier.resource)
            json[resource_key] = **earlier.resource;
        else
            json[resource_key] = nullptr;
    }
    if (earlier.setting)
        json[setting_key] = *earlier.setting;
    return json.dump();
}

std::optional<EarlierTheme> parse_earlier_theme(std::string_view text)
{
    auto const parsed = records::parse_json_value(text);
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    EarlierTheme earlier;
    for (auto const& [key, value] : parsed->items()) {
        if (key == resource_key && (value.is_null() || value.is_string()))
            earlier.resource = value.is_null() ? std::optional<std::string>() : value.get<std::string>();
        else if (key == setting_key && value.is_string())
            earlier.setting = value.get<std::string>();
        else
            return std::nullopt;
    }
    return earlier;
}

}
