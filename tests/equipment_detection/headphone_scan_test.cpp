/*
 * Tests the headphone stage of the peripheral scan. audio_endpoint_scan lists the sound service's
 * output endpoints, keeps the ones it takes for headphones and writes one candidate for each. A
 * candidate carries a key, a source, a name, a maker and an override. scan_headphones wraps that
 * scan in the shared time budget and records its issue in ScanFindings. Fixture machines describe
 * sinks and a device tree as JSON. SinkEndpoints instead passes realistic PulseAudio sink
 * descriptions through endpoint_of_sink. Results are compared as candidate_lines text together
 * with the single issue the scan returns.
 */
#include "equipment_detection/headphone_scan.h"
#include "equipment_detection/peripheral_names.h"
#include "platform/audio/sink_endpoint.h"
#include "scan_fixture.h"

#include <gtest/gtest.h>
#include <pulse/def.h>

using namespace kavrion;
using namespace kavrion::equipment_detection;
using kavrion::testing::candidate_lines;
using kavrion::testing::FixtureMachine;
using kavrion::testing::machine_fixture;

namespace {

// This GUID must match the container literal in the machines JSON below. That is how the sinks,
// the card and the USB node come to share one container.
constexpr auto headset_guid = "{9A3F0E11-2B7C-4D1E-8A00-55AA00000002}";

// The key goes through the same container_id_from_guid and container_key steps the scan uses, so
// the expected lines match the scan's own output byte for byte.
std::string headset_key() { return container_key(devices::container_id_from_guid(headset_guid)); }

// machine selects an entry of the machines JSON and candidates lists the expected candidate_lines.
// issue is the one text the scan returns, or nullopt when it has none.
struct HeadphoneCase {
    char const* name;
    char const* machine;
    std::vector<std::string> candidates;
    std::optional<std::string> issue;
};

// A headset's card, its USB interface and the USB device that names it, in the container above.
nlohmann::json headset_devices(char const* product)
{
    auto nodes = nlohmann::json::array();
    // The USB node's busReportedDescription is the text a candidate with the pnp source takes as
    // its name.
    nodes.push_back({ { "name", "usb" }, { "container", headset_guid }, { "busReportedDescription", product } });
    // The card names the USB node as its parent, so the scan can climb from the sink's card to the
    // USB device that names the product.
    nodes.push_back({ { "name", "card" }, { "parent", "usb" }, { "container", headset_guid } });
    return { { "nodes", nodes }, { "mediaClass", { "card" } } };
}

// The sound server's sinks, each read as the Linux endpoints read it.
class SinkEndpoints final : public audio::AudioEndpoints {
public:
    // Each sink is kept as given, and list and endpoint answer from this vector.
    explicit SinkEndpoints(std::vector<audio::SinkDescription> sinks)
        : m_sinks(std::move(sinks))
    {
    }
    // The timeout is ignored and the listing always succeeds. These cases therefore never meet a
    // failed or slow listing.
    audio::EndpointListing list(std::chrono::milliseconds) override
    {
        return { audio::ListingStatus::Listed, m_sinks.size() };
    }
    // at() throws for an index outside the listing. Each sink is converted by endpoint_of_sink,
    // the same step the Linux endpoints use, and only its properties are returned.
    std::optional<audio::EndpointProperties> endpoint(std::size_t index) override
    {
        return audio::endpoint_of_sink(m_sinks.at(index)).properties;
    }

private:
    std::vector<audio::SinkDescription> m_sinks;
};

}

TEST(HeadphoneScan, NamesEachHeadphoneEndpointByTheFirstFittingSource)
{
    auto const key = headset_key();
    // The cases show the naming order. A sink in the headset's container is named by the USB
    // product, with source pnp. If that product is generic, the interface name takes over, with
    // source audio. If there is no interface name either, the generic product is kept with
    // override=generic. Without a container, the interface name gives an audio: key. The endpoint
    // name alone also gets override=generic, and with no names at all a fixed fallback name is
    // used. A maker of Generic is filtered out. Two endpoints of one headset give two equal lines,
    // since merging happens later in the report.
    HeadphoneCase const cases[] = {
        { "USB headset named by its card's device", "model adapter",
            { "headphones " + key + " pnp \"Acme Nova 7\" maker=- override=-" }, std::nullopt },
        { "adapter without a model name, interface name present", "generic adapter",
            { "headphones " + key + " audio \"USB Audio Device\" maker=- override=-" }, std::nullopt },
        { "adapter without a model name, no interface name", "generic adapter, no interface",
            { "headphones " + key + " pnp \"USB Headset\" maker=- override=generic" }, std::nullopt },
        { "Realtek analogue jack", "jack",
            { "headphones audio:realtekraudio audio \"Realtek(R) Audio\" maker=Realtek override=-" }, std::nullopt },
        { "only the endpoint's own name", "endpoint name only",
            { "headphones audio:headsetearphone audio \"Headset Earphone\" maker=- override=generic" }, std::nullopt },
        { "no names at all", "no names", { "headphones audio:耳机输出 audio \"耳机输出\" maker=Acme override=generic" },
            std::nullopt },
        { "speakers and unreadable endpoints are skipped", "speakers", {}, std::nullopt },
        { "two endpoints of one headset give one key twice", "two endpoints",
            { "headphones " + key + " pnp \"Acme Nova 7\" maker=- override=-",
                "headphones " + key + " pnp \"Acme Nova 7\" maker=- override=-" },
            std::nullopt },
        { "no sound service", "no service", {}, "耳机设备信息暂时不可用" },
        { "the service cannot list", "listing fails", {}, "播放设备信息暂时不可用" },
        { "a slow endpoint", "slow", { "headphones audio:acmenova7 audio \"Acme Nova 7\" maker=- override=-" },
            "部分耳机设备响应较慢，可稍后刷新" },
    };
    // sinks set to null stands for no sound service, and an object with listingFails stands for a
    // listing that fails. The unreadable entry is an endpoint whose properties cannot be read.
    // delayMs makes that endpoint answer late. The endpoint with form factor 1 and the one with no
    // form factor give no candidate.
    auto const machines = nlohmann::json::parse(R"({
        "model adapter": { "sinks": [ { "formFactor": 5, "endpointName": "Headset Earphone", "interfaceName": "USB Audio Device",
                                        "manufacturer": "Generic", "container": "{9A3F0E11-2B7C-4D1E-8A00-55AA00000002}" } ] },
        "generic adapter": { "sinks": [ { "formFactor": 3, "endpointName": "Headphones", "interfaceName": "USB Audio Device",
                                          "container": "{9A3F0E11-2B7C-4D1E-8A00-55AA00000002}" } ] },
        "generic adapter, no interface": { "sinks": [ { "formFactor": 3, "endpointName": "Headphones",
                                                        "container": "{9A3F0E11-2B7C-4D1E-8A00-55AA00000002}" } ] },
        "jack": { "sinks": [ { "formFactor": 3, "endpointName": "Headphones", "interfaceName": "Realtek(R) Audio",
                               "manufacturer": "Realtek" } ] },
        "endpoint name only": { "sinks": [ { "formFactor": 5, "endpointName": "Headset Earphone" } ] },
        "no names": { "sinks": [ { "formFactor": 5, "manufacturer": "Acme" } ] },
        "speakers": { "sinks": [ { "formFactor": 1, "endpointName": "Speakers", "interfaceName": "Acme Nova 7" },
                                 { "endpointName": "Unknown", "interfaceName": "Acme Nova 7" },
                                 { "unreadable": true } ] },
        "two endpoints": { "sinks": [ { "formFactor": 5, "container": "{9A3F0E11-2B7C-4D1E-8A00-55AA00000002}" },
                                      { "formFactor": 3, "container": "{9A3F0E11-2B7C-4D1E-8A00-55AA00000002}" } ] },
        "no service": { "sinks": null },
        "listing fails": { "sinks": { "listingFails": true } },
        "slow": { "sinks": [ { "formFactor": 3, "interfaceName": "Acme Nova 7", "delayMs": 5000 },
                             { "formFactor": 3, "interfaceName": "Never Read" } ] }
    })");
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto machine = machines.at(c.machine);
        // The generic machines get a generic USB product, so the scan has to fall past it to the
        // interface or endpoint names. Every other machine gets a model product.
        char const* product = std::string_view(c.machine).starts_with("generic") ? "USB Headset" : "Acme Nova 7";
        // Every machine gets the same device tree. Sinks without the headset's container never
        // reach it.
        machine["devices"] = headset_devices(product);
        FixtureMachine fixture(machine);
        // The budget starts at the fixture clock's current time. The slow case uses this to see
        // the first endpoint's 5000 ms delay end the reading before the second endpoint.
        ScanBudget const budget(fixture.clock());
        std::vector<PeripheralCandidate> candidates;
        // The scan appends to candidates rather than replacing them, and it returns at most one
        // issue text.
        EXPECT_EQ(audio_endpoint_scan(fixture.endpoints, fixture.devices, budget, candidates), c.issue);
        EXPECT_EQ(candidate_lines(candidates), c.candidates);
    }
}

TEST(HeadphoneScan, ReadsTheFirst32Of40Endpoints)
{
    nlohmann::json machine = { { "sinks", nlohmann::json::array() } };
    // There are 40 headphone sinks, each with its own interface name, so each of them could give a
    // candidate.
    for (int index = 0; index < 40; ++index)
        machine["sinks"].push_back({ { "formFactor", 3 }, { "interfaceName", "Acme Nova " + std::to_string(index) } });
    FixtureMachine fixture(machine);
    ScanBudget const budget(fixture.clock());
    std::vector<PeripheralCandidate> candidates;
    // The scan stops at 32 endpoints and returns the issue that says the read range was limited.
    EXPECT_EQ(audio_endpoint_scan(fixture.endpoints, fixture.devices, budget, candidates),
        "音频设备数量较多，已限制单次读取范围");
    ASSERT_EQ(candidates.size(), 32u);
    // The last candidate is index 31, so the scan reads the endpoints in listing order and keeps
    // the first 32.
    EXPECT_EQ(candidates.back().name, "Acme Nova 31");
}

TEST(HeadphoneScan, TheServiceGetsWhatIsLeftOfTheBudgetAndNothingOnceItIsSpent)
{
    FixtureMachine fixture(machine_fixture("nothing_at_all"));
    ScanBudget const budget(fixture.clock());
    ScanFindings findings;
    // With 1200 ms of the budget already spent, the sound service is given the remaining 3800 ms,
    // so the budget spans 5000 ms in all.
    fixture.now += std::chrono::milliseconds(1200);
    scan_headphones(fixture.endpoints, fixture.devices, budget, findings);
    EXPECT_EQ(fixture.endpoints.time_given(), std::chrono::milliseconds(3800));

    FixtureMachine late(machine_fixture("nothing_at_all"));
    ScanBudget const spent(late.clock());
    // At 5 s the budget is used up, so the endpoints are never asked at all. The scan records the
    // not-yet-finished issue in findings instead.
    late.now += std::chrono::seconds(5);
    scan_headphones(late.endpoints, late.devices, spent, findings);
    EXPECT_EQ(late.endpoints.time_given(), std::nullopt);
    EXPECT_EQ(findings.issues, std::vector<std::string> { "耳机信息读取尚未完成，可稍后刷新" });
}

TEST(HeadphoneScan, EndpointTextsMustFitWithTheirTerminator)
{
    // The 255-unit case is accepted and the 256-unit case is refused, because a text must leave
    // room for its terminator. Trimming matches device_text_from_utf16, so U+0085 at the end goes,
    // and a missing property stays missing.
    EXPECT_EQ(endpoint_text_property(std::u16string(255, u'a')), std::string(255, 'a'));
    EXPECT_EQ(endpoint_text_property(std::u16string(256, u'a')), std::nullopt);
    EXPECT_EQ(endpoint_text_property(u" Acme\u0085"), "Acme");
    EXPECT_EQ(endpoint_text_property(std::nullopt), std::nullopt);
}

// Sinks as PulseAudio (and PipeWire's PulseAudio server) describe them on real machines: the
// on-board jack names no headphone model, so the report adds its analogue-headphone hint; a USB or
// Bluetooth headset keeps its product's name.
TEST(HeadphoneScan, NamesTheJacksOfTheMachinesOwnCardsGenericallyAndHeadsetsByTheirProducts)
{
    struct Case {
        char const* name;
        audio::SinkDescription sink;
        // The identification field is the expected result of candidate_identification. It is null
        // where no candidate is expected.
        std::optional<std::string> candidate; // none: not a headphone
        char const* identification;
    };
    using Port = audio::SinkPort;
    // Both PCI internal cards, the HDA headphone port and the SOF headset port, get the fixed
    // Built-in Sound Card name and key. Their maker comes from device.vendor.name, and they
    // classify as generic whatever their description says. The HDMI port gives no headphone. The
    // USB sink counts even though its port is analog with unknown availability. It is named
    // without the profile suffix of its description and keeps its vendor name. Bluetooth sinks on
    // either server take their description and have no maker, because a bluetooth: vendor id is
    // not turned into one.
    Case const cases[] = {
        { "HDA Intel analogue jack, headphones plugged in",
            { "Built-in Audio Analog Stereo",
                { { "alsa.card_name", "HDA Intel PCH" },
                    { "alsa.long_card_name", "HDA Intel PCH at 0xb1238000 irq 145" },
                    { "alsa.driver_name", "snd_hda_intel" }, { "alsa.name", "ALC257 Analog" }, { "device.api", "alsa" },
                    { "device.bus", "pci" }, { "device.bus_path", "pci-0000:00:1f.3" },
                    { "sysfs.path", "/devices/pci0000:00/0000:00:1f.3/sound/card0" }, { "device.vendor.id", "8086" },
                    { "device.vendor.name", "Intel Corporation" }, { "device.product.id", "9dc8" },
                    { "device.product.name", "Cannon Point-LP High Definition Audio Controller" },
                    { "device.form_factor", "internal" }, { "device.profile.name", "analog-stereo" },
                    { "device.description", "Built-in Audio Analog Stereo" },
                    { "device.icon_name", "audio-card-pci" } },
                Port { PA_DEVICE_PORT_TYPE_HEADPHONES, PA_PORT_AVAILABLE_YES } },
            "headphones audio:builtinsoundcard audio \"Built-in Sound Card\" maker=Intel Corporation override=-",
            "generic" },
        { "SOF headset jack",
            { "Tiger Lake-LP Smart Sound Technology Audio Controller Speaker + Headphones",
                { { "alsa.card_name", "sof-hda-dsp" },
                    { "alsa.long_card_name", "LENOVO-20XWCTO1WW-ThinkPadX1Carbon9th" },
                    { "alsa.driver_name", "snd_soc_skl_hda_dsp" }, { "device.api", "alsa" }, { "device.bus", "pci" },
                    { "device.bus_path", "pci-0000:00:1f.3-platform-skl_hda_dsp_generic" },
                    { "sysfs.path", "/devices/pci0000:00/0000:00:1f.3/skl_hda_dsp_generic/sound/card0" },
                    { "device.vendor.name", "Intel Corporation" },
                    { "device.product.name", "Tiger Lake-LP Smart Sound Technology Audio Controller" },
                    { "device.profile.name", "HiFi" },
                    { "device.description",
                        "Tiger Lake-LP Smart Sound Technology Audio Controller Speaker + Headphones" } },
                Port { PA_DEVICE_PORT_TYPE_HEADSET, PA_PORT_AVAILABLE_YES } },
            "headphones audio:builtinsoundcard audio \"Built-in Sound Card\" maker=Intel Corporation override=-",
            "generic" },
        { "HDMI of the graphics card",
            { "TU106 High Definition Audio Controller Digital Stereo (HDMI)",
                { { "alsa.card_name", "HDA NVidia" }, { "alsa.driver_name", "snd_hda_intel" }, { "device.bus", "pci" },
                    { "device.bus_path", "pci-0000:01:00.1" },
                    { "sysfs.path", "/devices/pci0000:00/0000:00:01.0/0000:01:00.1/sound/card1" },
                    { "device.vendor.name", "NVIDIA Corporation" },
                    { "device.product.name", "TU106 High Definition Audio Controller" },
                    { "device.profile.name", "hdmi-stereo" } },
                Port { PA_DEVICE_PORT_TYPE_HDMI, PA_PORT_AVAILABLE_YES } },
            std::nullopt, nullptr },
        { "USB headset",
            { "G435 Wireless Gaming Headset Analog Stereo",
                { { "alsa.card_name", "G435 Wireless Gaming Headset" },
                    { "alsa.long_card_name",
                        "Logitech G435 Wireless Gaming Headset at usb-0000:00:14.0-3, full speed" },
                    { "alsa.driver_name", "snd_usb_audio" }, { "device.api", "alsa" }, { "device.bus", "usb" },
                    { "device.bus_path", "pci-0000:00:14.0-usb-0:3:1.0" },
                    { "sysfs.path", "/devices/pci0000:00/0000:00:14.0/usb1/1-3/1-3:1.0/sound/card2" },
                    { "device.vendor.id", "046d" }, { "device.vendor.name", "Logitech, Inc." },
                    { "device.product.id", "0acb" }, { "device.product.name", "G435 Wireless Gaming Headset" },
                    { "device.serial", "Logitech_G435_Wireless_Gaming_Headset_V001008005.1" },
                    { "device.form_factor", "headset" }, { "device.profile.name", "analog-stereo" },
                    { "device.description", "G435 Wireless Gaming Headset Analog Stereo" } },
                Port { PA_DEVICE_PORT_TYPE_ANALOG, PA_PORT_AVAILABLE_UNKNOWN } },
            "headphones audio:g435wirelessgamingheadset audio \"G435 Wireless Gaming Headset\" maker=Logitech, Inc. "
            "override=-",
            "model" },
        { "Bluetooth headset on PulseAudio",
            { "WH-1000XM4",
                { { "bluetooth.protocol", "a2dp_sink" }, { "bluetooth.codec", "sbc" },
                    { "device.description", "WH-1000XM4" }, { "device.string", "14:3F:A6:00:00:01" },
                    { "device.api", "bluez" }, { "device.class", "sound" }, { "device.bus", "bluetooth" },
                    { "device.form_factor", "headphone" }, { "bluez.path", "/org/bluez/hci0/dev_14_3F_A6_00_00_01" },
                    { "bluez.class", "0x240404" }, { "bluez.alias", "WH-1000XM4" },
                    { "device.icon_name", "audio-headphones-bluetooth" } },
                Port { PA_DEVICE_PORT_TYPE_HEADPHONES, PA_PORT_AVAILABLE_YES } },
            "headphones audio:wh1000xm4 audio \"WH-1000XM4\" maker=- override=-", "model" },
        { "Bluetooth headset on PipeWire",
            { "WH-1000XM4",
                { { "api.bluez5.address", "14:3F:A6:00:00:01" }, { "api.bluez5.codec", "ldac" },
                    { "api.bluez5.profile", "a2dp-sink" }, { "device.api", "bluez5" }, { "device.bus", "bluetooth" },
                    { "device.description", "WH-1000XM4" }, { "device.form_factor", "headphone" },
                    { "device.name", "bluez_card.14_3F_A6_00_00_01" }, { "device.product.id", "0x0d58" },
                    { "device.vendor.id", "bluetooth:054c" }, { "media.class", "Audio/Sink" },
                    { "node.name", "bluez_output.14_3F_A6_00_00_01.1" } },
                Port { PA_DEVICE_PORT_TYPE_HEADPHONES, PA_PORT_AVAILABLE_UNKNOWN } },
            "headphones audio:wh1000xm4 audio \"WH-1000XM4\" maker=- override=-", "model" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        SinkEndpoints endpoints({ c.sink });
        // The empty machine supplies only the device tree and the clock. The endpoints come from
        // SinkEndpoints.
        FixtureMachine fixture(nlohmann::json::object());
        ScanBudget const budget(fixture.clock());
        std::vector<PeripheralCandidate> candidates;
        EXPECT_EQ(audio_endpoint_scan(endpoints, fixture.devices, budget, candidates), std::nullopt);
        EXPECT_EQ(candidate_lines(candidates),
            c.candidate ? std::vector<std::string> { *c.candidate } : std::vector<std::string> {});
        // Identification is checked only when exactly one candidate came out, which skips the HDMI
        // case.
        if (c.identification && candidates.size() == 1) {
            EXPECT_EQ(candidate_identification(candidates.front()), c.identification);
        }
    }
}
