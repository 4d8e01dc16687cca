#include "platform/audio/sink_endpoint.h"

#include <pulse/def.h>
#include <pulse/proplist.h>

namespace kavrion::audio {

namespace {

    std::optional<std::string> property(SinkDescription const& sink, char const* key)
    {
        auto const found = sink.properties.find(std::string_view(key));
        return found == sink.properties.end() ? std::nullopt : std::optional(found->second);
    }

    std::optional<std::u16string> utf16_text(std::optional<std::string> const& text)
    {
        return text ? devices::utf16_from_utf8(*text) : std::nullopt;
    }

    std::optional<std::uint32_t> form_factor_of(SinkDescription const& sink)
    {
        auto const declared = property(sink, PA_PROP_DEVICE_FORM_FACTOR);
        if (declared == "headphone")
            return headphones_form_factor;
        if (declared == "headset")
            return headset_form_factor;
        if (!sink.active_port || sink.active_port->available == PA_PORT_AVAILABLE_NO)
            return std::nullopt;
        if (sink.active_port->type == PA_DEVICE_PORT_TYPE_HEADPHONES)
            return headphones_form_factor;
        if (sink.active_port->type == PA_DEVICE_PORT_TYPE_HEADSET)
            return headset_form_factor;
        return std::nullopt;
    }

}

SinkEndpoint endpoint_of_sink(SinkDescription const& sink)
{
    auto card = property(sink, "alsa.card_name");
    if (!card)
        card = property(sink, PA_PROP_DEVICE_PRODUCT_NAME);
    SinkEndpoint endpoint;
    endpoint.properties.form_factor = form_factor_of(sink);
    endpoint.properties.endpoint_name = utf16_text(sink.description);
    endpoint.properties.interface_name = utf16_text(card);
    endpoint.properties.manufacturer = utf16_text(property(sink, PA_PROP_DEVICE_VENDOR_NAME));
    endpoint.sysfs_path = property(sink, "sysfs.path");
    return endpoint;
}

}
