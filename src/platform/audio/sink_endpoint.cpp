#include "platform/audio/sink_endpoint.h"

#include <pulse/def.h>
#include <pulse/proplist.h>

namespace kavrion::audio {

namespace {

    // The card of a jack of the machine's own is named as the other platform names such a jack, after
    // its driver: by a name that is no product's, which the name rules count as a sound card's.
    constexpr std::string_view machine_card_name = "Built-in Sound Card";
    constexpr std::string_view pci_bus = "pci";
    constexpr std::string_view bluetooth_bus = "bluetooth";
    // What the system calls a card built into the machine that is on no bus of its own (a platform
    // device).
    constexpr std::string_view internal_form = "internal";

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

    // A card on the machine's PCI bus (on-board, or a sound card in a slot), or a platform card.
    bool is_machine_card(SinkDescription const& sink)
    {
        auto const bus = property(sink, PA_PROP_DEVICE_BUS);
        return bus == pci_bus || (!bus && property(sink, PA_PROP_DEVICE_FORM_FACTOR) == internal_form);
    }

    // A Bluetooth device is named by the name it gives itself, which the server makes the sink's
    // description; a USB one by its card, as its product names it.
    std::optional<std::string> interface_name_of(SinkDescription const& sink)
    {
        if (property(sink, PA_PROP_DEVICE_BUS) == bluetooth_bus)
            return sink.description;
        if (is_machine_card(sink))
            return std::string(machine_card_name);
        auto card = property(sink, "alsa.card_name");
        return card ? card : property(sink, PA_PROP_DEVICE_PRODUCT_NAME);
    }

}

SinkEndpoint endpoint_of_sink(SinkDescription const& sink)
{
    SinkEndpoint endpoint;
    endpoint.properties.form_factor = form_factor_of(sink);
    endpoint.properties.endpoint_name = utf16_text(sink.description);
    endpoint.properties.interface_name = utf16_text(interface_name_of(sink));
    endpoint.properties.manufacturer = utf16_text(property(sink, PA_PROP_DEVICE_VENDOR_NAME));
    endpoint.sysfs_path = property(sink, "sysfs.path");
    return endpoint;
}

}
