/*
 * Checks endpoint_of_sink against a table of sinks, each given as an optional description, a list
 * of property pairs and an optional port with its type and availability. The expected endpoint
 * holds an optional form factor, the description, a card name and a vendor as UTF-16, plus the
 * card path. The cases show several things. A headphone or headset port that is plugged in or
 * unknown chooses the form factor over a declared one. An unplugged jack gives an empty endpoint.
 * A text that is not UTF-8 is left out rather than converted.
 */
#include "platform/audio/sink_endpoint.h"

#include <gtest/gtest.h>
#include <pulse/def.h>

using namespace kavrion::audio;

namespace {

// Wraps a UTF-16 literal as a present optional so expected text fields can be written inline; a
// field left out of an expected endpoint stays absent.
std::optional<std::u16string> units(char16_t const* text) { return std::u16string(text); }

// Serves both as the sysfs.path property and as the expected card path, so the case shows the path
// passing through as given.
constexpr auto headset_card = "/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/sound/card1";

}

TEST(SinkEndpoint, ReadsFormFactorNamesAndCardPath)
{
    struct Case {
        char const* name;
        SinkDescription sink;
        SinkEndpoint endpoint;
    };
    // The card name is not always alsa.card_name. The PCI card and the platform card declared
    // internal both expect "Built-in Sound Card", and with no card name the HDMI and Bluetooth
    // sinks take device.product.name. A speaker port with no declared form still gives an
    // endpoint, only without a form factor.
    Case const cases[] = {
        { "USB headset named by its card",
            { "Acme Nova 7 Analog Stereo",
                { { "device.form_factor", "headset" }, { "alsa.card_name", "Acme Nova 7" },
                    { "device.product.name", "Nova 7 Wireless" }, { "device.vendor.name", "Acme" },
                    { "sysfs.path", headset_card } },
                SinkPort { PA_DEVICE_PORT_TYPE_ANALOG, PA_PORT_AVAILABLE_UNKNOWN } },
            { { headset_form_factor, units(u"Acme Nova 7 Analog Stereo"), units(u"Acme Nova 7"), units(u"Acme") },
                headset_card } },
        { "analogue jack with headphones plugged in",
            { "Built-in Audio Analog Stereo",
                { { "alsa.card_name", "HDA Intel PCH" }, { "device.product.name", "Cannon Lake PCH cAVS" },
                    { "device.vendor.name", "Intel Corporation" }, { "device.bus", "pci" },
                    { "sysfs.path", "/devices/pci0000:00/sound/card0" } },
                SinkPort { PA_DEVICE_PORT_TYPE_HEADPHONES, PA_PORT_AVAILABLE_YES } },
            { { headphones_form_factor, units(u"Built-in Audio Analog Stereo"), units(u"Built-in Sound Card"),
                  units(u"Intel Corporation") },
                "/devices/pci0000:00/sound/card0" } },
        { "a platform card built into the machine",
            { "Built-in Audio Stereo",
                { { "alsa.card_name", "rk3399-gru-sound" }, { "device.form_factor", "internal" } },
                SinkPort { PA_DEVICE_PORT_TYPE_HEADPHONES, PA_PORT_AVAILABLE_UNKNOWN } },
            { { headphones_form_factor, units(u"Built-in Audio Stereo"), units(u"Built-in Sound Card") } } },
        { "headset jack", { std::nullopt, {}, SinkPort { PA_DEVICE_PORT_TYPE_HEADSET, PA_PORT_AVAILABLE_YES } },
            { { headset_form_factor } } },
        { "jack that cannot tell whether something is plugged in counts",
            { std::nullopt, {}, SinkPort { PA_DEVICE_PORT_TYPE_HEADPHONES, PA_PORT_AVAILABLE_UNKNOWN } },
            { { headphones_form_factor } } },
        { "unplugged headphone jack",
            { std::nullopt, {}, SinkPort { PA_DEVICE_PORT_TYPE_HEADPHONES, PA_PORT_AVAILABLE_NO } }, {} },
        { "speakers", { "Speakers", {}, SinkPort { PA_DEVICE_PORT_TYPE_SPEAKER, PA_PORT_AVAILABLE_YES } },
            { { std::nullopt, units(u"Speakers") } } },
        { "declared headphones on a speaker port",
            { std::nullopt, { { "device.form_factor", "headphone" } },
                SinkPort { PA_DEVICE_PORT_TYPE_SPEAKER, PA_PORT_AVAILABLE_YES } },
            { { headphones_form_factor } } },
        { "another declared form with a headphone port",
            { std::nullopt, { { "device.form_factor", "speaker" } },
                SinkPort { PA_DEVICE_PORT_TYPE_HEADPHONES, PA_PORT_AVAILABLE_YES } },
            { { headphones_form_factor } } },
        { "no port, no form", { "HDMI", { { "device.product.name", "HDMI Audio" } }, std::nullopt },
            { { std::nullopt, units(u"HDMI"), units(u"HDMI Audio") } } },
        { "Bluetooth headset named by its product",
            { "Acme Buds", { { "device.form_factor", "headset" }, { "device.product.name", "Acme Buds" } },
                std::nullopt },
            { { headset_form_factor, units(u"Acme Buds"), units(u"Acme Buds") } } },
        { "texts that are not UTF-8 are absent",
            { "Acme \xFF", { { "device.form_factor", "headset" }, { "alsa.card_name", "\xC0\xAF" } }, std::nullopt },
            { { headset_form_factor } } },
    };
    for (auto const& c : cases) {
        // Names the failing case in each assertion message, since all cases share one EXPECT.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(endpoint_of_sink(c.sink), c.endpoint);
    }
}
