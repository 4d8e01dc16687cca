#include "equipment_detection/headphone_scan.h"
#include "scan_fixture.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::equipment_detection;
using kavrion::testing::candidate_lines;
using kavrion::testing::FixtureMachine;
using kavrion::testing::machine_fixture;

namespace {

constexpr auto headset_guid = "{9A3F0E11-2B7C-4D1E-8A00-55AA00000002}";

std::string headset_key() { return container_key(devices::container_id_from_guid(headset_guid)); }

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
    nodes.push_back({ { "name", "usb" }, { "container", headset_guid }, { "busReportedDescription", product } });
    nodes.push_back({ { "name", "card" }, { "parent", "usb" }, { "container", headset_guid } });
    return { { "nodes", nodes }, { "mediaClass", { "card" } } };
}

}

TEST(HeadphoneScan, NamesEachHeadphoneEndpointByTheFirstFittingSource)
{
    auto const key = headset_key();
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
        char const* product = std::string_view(c.machine).starts_with("generic") ? "USB Headset" : "Acme Nova 7";
        machine["devices"] = headset_devices(product);
        FixtureMachine fixture(machine);
        ScanBudget const budget(fixture.clock());
        std::vector<PeripheralCandidate> candidates;
        EXPECT_EQ(audio_endpoint_scan(fixture.endpoints, fixture.devices, budget, candidates), c.issue);
        EXPECT_EQ(candidate_lines(candidates), c.candidates);
    }
}

TEST(HeadphoneScan, ReadsTheFirst32Of40Endpoints)
{
    nlohmann::json machine = { { "sinks", nlohmann::json::array() } };
    for (int index = 0; index < 40; ++index)
        machine["sinks"].push_back({ { "formFactor", 3 }, { "interfaceName", "Acme Nova " + std::to_string(index) } });
    FixtureMachine fixture(machine);
    ScanBudget const budget(fixture.clock());
    std::vector<PeripheralCandidate> candidates;
    EXPECT_EQ(audio_endpoint_scan(fixture.endpoints, fixture.devices, budget, candidates),
        "音频设备数量较多，已限制单次读取范围");
    ASSERT_EQ(candidates.size(), 32u);
    EXPECT_EQ(candidates.back().name, "Acme Nova 31");
}

TEST(HeadphoneScan, TheServiceGetsWhatIsLeftOfTheBudgetAndNothingOnceItIsSpent)
{
    FixtureMachine fixture(machine_fixture("nothing_at_all"));
    ScanBudget const budget(fixture.clock());
    ScanFindings findings;
    fixture.now += std::chrono::milliseconds(1200);
    scan_headphones(fixture.endpoints, fixture.devices, budget, findings);
    EXPECT_EQ(fixture.endpoints.time_given(), std::chrono::milliseconds(3800));

    FixtureMachine late(machine_fixture("nothing_at_all"));
    ScanBudget const spent(late.clock());
    late.now += std::chrono::seconds(5);
    scan_headphones(late.endpoints, late.devices, spent, findings);
    EXPECT_EQ(late.endpoints.time_given(), std::nullopt);
    EXPECT_EQ(findings.issues, std::vector<std::string> { "耳机信息读取尚未完成，可稍后刷新" });
}

TEST(HeadphoneScan, EndpointTextsMustFitWithTheirTerminator)
{
    EXPECT_EQ(endpoint_text_property(std::u16string(255, u'a')), std::string(255, 'a'));
    EXPECT_EQ(endpoint_text_property(std::u16string(256, u'a')), std::nullopt);
    EXPECT_EQ(endpoint_text_property(u" Acme\u0085"), "Acme");
    EXPECT_EQ(endpoint_text_property(std::nullopt), std::nullopt);
}
