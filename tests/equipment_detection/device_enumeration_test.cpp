/*
 * Tests the reading of keyboards and mice from a fixture device tree. HID interfaces are read
 * first, then the keyboard and mouse class lists, and each becomes a candidate line of kind, key,
 * source, name and maker. A candidate's key is its container's key when the node has a non-zero
 * container, otherwise node:N for its place in the node list. Fetch counts are capped, and a
 * shared five-second scan budget stops later walks, with an issue recorded for each. Each test
 * builds a FixtureMachine, a ScanBudget on its clock and a ScanFindings, then compares the
 * findings with expected lines.
 */
#include "equipment_detection/device_enumeration.h"
#include "scan_fixture.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::equipment_detection;
using kavrion::testing::candidate_lines;
using kavrion::testing::FixtureMachine;
using kavrion::testing::machine_fixture;

namespace {

// Issue text expected once for each walk that the spent budget stops.
constexpr auto slow_issue = "部分外设响应较慢，尚未读取全部型号";

// The expected line with "{A}" standing for the key of the container of that name.
std::string with_keys(std::string line)
{
    // Only the first {A} and the first {B} are replaced, which is enough because each expected
    // line holds one key.
    auto const replace = [&](std::string_view mark, char const* guid) {
        if (auto const at = line.find(mark); at != std::string::npos)
            line.replace(at, mark.size(), container_key(devices::container_id_from_guid(guid)));
    };
    replace("{A}", "{6B7A1C20-0D4E-4A55-9F10-3C2B1A000001}");
    replace("{B}", "{6B7A1C20-0D4E-4A55-9F10-3C2B1A000002}");
    return line;
}

// candidates are expected lines with {A}/{B} marks still in them; issues are compared as given.
struct EnumerationCase {
    char const* name;
    char const* devices;
    std::vector<std::string> candidates;
    std::vector<std::string> issues;
};

ScanFindings enumerate(nlohmann::json const& devices)
{
    // Wraps the devices in a {"devices": ...} machine fixture and runs one enumeration against a
    // fresh budget on the fixture's clock.
    FixtureMachine machine(nlohmann::json { { "devices", devices } });
    ScanBudget const budget(machine.clock());
    ScanFindings findings;
    enumerate_peripheral_devices(machine.devices, budget, findings);
    return findings;
}

}

TEST(DeviceEnumeration, CombinedReceiverGivesBothKindsUnderOneContainerKey)
{
    auto const findings = enumerate(machine_fixture("combo_receiver")["devices"]);
    // Expected order: the two interfaces give a hid and a pnp line each, keyboard before mouse.
    // The two class lists then add one pnp line each, all under container {A}.
    std::vector<std::string> expected;
    for (auto const* line : {
             "keyboard {A} hid \"Acme Combo Set\" maker=Acme override=-",
             "keyboard {A} pnp \"Acme Combo Set\" maker=Acme override=-",
             "mouse {A} hid \"Acme Combo Set\" maker=Acme override=-",
             "mouse {A} pnp \"Acme Combo Set\" maker=Acme override=-",
             "keyboard {A} pnp \"Acme Combo Set\" maker=Acme override=-",
             "mouse {A} pnp \"Acme Combo Set\" maker=Acme override=-",
         })
        expected.push_back(with_keys(line));
    EXPECT_EQ(candidate_lines(findings.candidates), expected);
    // No issues: nothing failed, hit a cap or ran out of budget.
    EXPECT_TRUE(findings.issues.empty());
}

TEST(DeviceEnumeration, ReadsTheTreeByTheNameAndWalkRules)
{
    // Usage page 1 with usage 6 reads as a keyboard and with usage 2 as a mouse, as in the HID
    // usage tables. Usage 5 on page 1 and anything on page 13 give no kind and are skipped. node:N
    // counts from 1 in the order of the nodes list, so input, the second node, is node:2.
    EnumerationCase const cases[] = {
        { "an interface without product string still gives its pnp name",
            R"({ "nodes": [ { "name": "hid", "deviceDescription": "USB Optical Mouse" } ],
                 "hidInterfaces": [ { "device": "hid", "usagePage": 1, "usage": 2 } ] })",
            { "mouse node:1 pnp \"USB Optical Mouse\" maker=- override=-" }, {} },
        { "the HID maker is kept as read, the pnp maker is filtered",
            R"({ "nodes": [ { "name": "hid", "manufacturer": "Microsoft", "deviceDescription": "HID Keyboard Device" } ],
                 "hidInterfaces": [ { "device": "hid", "usagePage": 1, "usage": 6, "product": "Keys", "manufacturer": "Microsoft" } ] })",
            { "keyboard node:1 hid \"Keys\" maker=Microsoft override=-",
                "keyboard node:1 pnp \"HID Keyboard Device\" maker=- override=-" },
            {} },
        { "interfaces whose device, usage or kind cannot be told are skipped",
            R"({ "nodes": [ { "name": "hid", "deviceDescription": "Acme Pad" } ],
                 "hidInterfaces": [ { "usagePage": 1, "usage": 2, "product": "No Device" },
                                    { "device": "hid", "product": "No Caps" },
                                    { "device": "hid", "usagePage": 1, "usage": 5, "product": "Game Pad" },
                                    { "device": "hid", "usagePage": 13, "usage": 2, "product": "Digitizer" } ] })",
            {}, {} },
        { "without a container the node key and no ancestors",
            R"({ "nodes": [ { "name": "usb", "busReportedDescription": "Acme Glide" },
                            { "name": "input", "parent": "usb", "deviceDescription": "PS/2 Mouse" } ],
                 "mouseClass": [ "input" ] })",
            { "mouse node:2 pnp \"PS/2 Mouse\" maker=- override=-" }, {} },
        { "hub and controller names are skipped, the next name is used",
            R"({ "nodes": [ { "name": "hub", "busReportedDescription": "xHCI Host Controller",
                              "friendlyName": "USB Root Hub", "deviceDescription": "Acme Dock Keys" } ],
                 "keyboardClass": [ "hub" ] })",
            { "keyboard node:1 pnp \"Acme Dock Keys\" maker=- override=-" }, {} },
        { "the walk stops at a parent of another container and at the fourth node",
            R"({ "nodes": [ { "name": "five", "container": "{6B7A1C20-0D4E-4A55-9F10-3C2B1A000001}", "busReportedDescription": "Too Far" },
                            { "name": "four", "parent": "five", "container": "{6B7A1C20-0D4E-4A55-9F10-3C2B1A000001}" },
                            { "name": "three", "parent": "four", "container": "{6B7A1C20-0D4E-4A55-9F10-3C2B1A000001}" },
                            { "name": "two", "parent": "three", "container": "{6B7A1C20-0D4E-4A55-9F10-3C2B1A000001}" },
                            { "name": "one", "parent": "two", "container": "{6B7A1C20-0D4E-4A55-9F10-3C2B1A000001}",
                              "deviceDescription": "HID Keyboard Device" },
                            { "name": "hub", "busReportedDescription": "Acme Hub Keys" },
                            { "name": "other", "parent": "hub", "container": "{6B7A1C20-0D4E-4A55-9F10-3C2B1A000002}",
                              "deviceDescription": "Keyboard" } ],
                 "keyboardClass": [ "one", "other" ] })",
            { "keyboard {A} pnp \"HID Keyboard Device\" maker=- override=-",
                "keyboard {B} pnp \"Keyboard\" maker=- override=-" },
            {} },
        { "a later name replaces a held one only with a higher score",
            R"({ "nodes": [ { "name": "usb", "container": "{6B7A1C20-0D4E-4A55-9F10-3C2B1A000001}",
                              "manufacturer": "Acme", "busReportedDescription": "Acme Glide" },
                            { "name": "input", "parent": "usb", "container": "{6B7A1C20-0D4E-4A55-9F10-3C2B1A000001}",
                              "busReportedDescription": "Glide", "friendlyName": "Glide Pro", "deviceDescription": "USB Mouse" } ],
                 "mouseClass": [ "input" ] })",
            { "mouse {A} pnp \"Acme Glide\" maker=Acme override=-" }, {} },
        { "an all-zero container is none",
            R"({ "nodes": [ { "name": "input", "container": "{00000000-0000-0000-0000-000000000000}", "deviceDescription": "Mouse" } ],
                 "mouseClass": [ "input" ] })",
            { "mouse node:1 pnp \"Mouse\" maker=- override=-" }, {} },
        { "the HID list cannot be opened: the classes are still read",
            R"({ "nodes": [ { "name": "input", "deviceDescription": "Acme Keys" } ],
                 "hidInterfaces": null, "keyboardClass": [ "input" ] })",
            { "keyboard node:1 pnp \"Acme Keys\" maker=- override=-" },
            { "HID 产品信息暂时不可用，将尝试系统设备名称" } },
        { "a class list that cannot be opened says nothing", R"({ "keyboardClass": null, "mouseClass": null })", {},
            {} },
        { "a failed class fetch stops that class with its hint",
            R"({ "nodes": [ { "name": "a", "deviceDescription": "Acme Keys" }, { "name": "b", "deviceDescription": "Other Keys" },
                            { "name": "m", "deviceDescription": "Acme Glide" } ],
                 "keyboardClass": [ "a", { "fails": true }, "b" ], "mouseClass": [ "m" ] })",
            { "keyboard node:1 pnp \"Acme Keys\" maker=- override=-",
                "mouse node:3 pnp \"Acme Glide\" maker=- override=-" },
            { "部分系统设备名称暂时不可用" } },
        { "a failed HID fetch ends the walk quietly",
            R"({ "nodes": [ { "name": "hid" } ],
                 "hidInterfaces": [ { "fails": true }, { "device": "hid", "usagePage": 1, "usage": 2, "product": "Acme Glide" } ] })",
            {}, {} },
    };
    // In the walk case, nodes one to four share container A, so the name comes from one and five's
    // "Too Far" is never used. The parent of other is hub, outside B, so "Acme Hub Keys" is not
    // used either.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const findings = enumerate(nlohmann::json::parse(c.devices));
        std::vector<std::string> expected;
        for (auto const& line : c.candidates)
            expected.push_back(with_keys(line));
        // Candidates and issues are compared in full and in order.
        EXPECT_EQ(candidate_lines(findings.candidates), expected);
        EXPECT_EQ(findings.issues, c.issues);
    }
}

TEST(DeviceEnumeration, FetchesAtMost192InterfacesAnd64DevicesPerClass)
{
    auto devices = nlohmann::json::object();
    devices["nodes"] = { { { "name", "keys" }, { "deviceDescription", "Acme Keys" } } };
    devices["hidInterfaces"] = nlohmann::json::array();
    // 250 interfaces and 70 class entries, of which only 192 and 64 are fetched. Each fetch gives
    // one candidate here, and the cap adds a single issue.
    for (int index = 0; index < 250; ++index)
        devices["hidInterfaces"].push_back({ { "device", "keys" }, { "usagePage", 1 }, { "usage", 6 } });
    devices["keyboardClass"] = nlohmann::json::array();
    for (int index = 0; index < 70; ++index)
        devices["keyboardClass"].push_back("keys");

    FixtureMachine machine(nlohmann::json { { "devices", devices } });
    ScanBudget const budget(machine.clock());
    ScanFindings findings;
    enumerate_peripheral_devices(machine.devices, budget, findings);

    // fetches counts every answered fetch, interfaces and class entries together.
    EXPECT_EQ(machine.devices.fetches(), 192u + 64u);
    EXPECT_EQ(findings.candidates.size(), 192u + 64u);
    EXPECT_EQ(findings.issues, std::vector<std::string> { "外设接口数量较多，已限制单次读取范围" });
}

TEST(DeviceEnumeration, ASlowNodeSpendsTheBudgetForEveryLaterWalk)
{
    // The slow interface takes 5000 ms, the whole budget. Its node still yields its pnp line, but
    // the late interface and both class walks each stop with the slow issue, three in all.
    auto const findings = enumerate(nlohmann::json::parse(R"({
        "nodes": [ { "name": "slow", "deviceDescription": "Acme Keys" }, { "name": "late", "deviceDescription": "Late Keys" } ],
        "hidInterfaces": [ { "device": "slow", "usagePage": 1, "usage": 6, "delayMs": 5000 },
                           { "device": "late", "usagePage": 1, "usage": 6 } ],
        "keyboardClass": [ "late" ], "mouseClass": [ "late" ] })"));
    EXPECT_EQ(candidate_lines(findings.candidates),
        std::vector<std::string> { "keyboard node:1 pnp \"Acme Keys\" maker=- override=-" });
    EXPECT_EQ(findings.issues, (std::vector<std::string> { slow_issue, slow_issue, slow_issue }));
}

TEST(DeviceEnumeration, TheBudgetIsSpentAtFiveSeconds)
{
    struct Case {
        char const* name;
        std::chrono::milliseconds passed;
        bool spent;
        std::chrono::milliseconds left;
    };
    using std::chrono::milliseconds;
    // left is 5000 ms minus the time passed, never below zero. 4999 ms passed leaves 1 ms; at 5000
    // ms the budget is spent and 0 ms are left, as it is long after.
    Case const cases[] = {
        { "at the start", milliseconds(0), false, milliseconds(5000) },
        { "4.999 s", milliseconds(4999), false, milliseconds(1) },
        { "5 s", milliseconds(5000), true, milliseconds(0) },
        { "long after", milliseconds(60000), true, milliseconds(0) },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Instant now {};
        // The clock lambda captures now by reference, so advancing now after construction moves
        // the budget's clock. The budget's start is the clock's reading at construction, here
        // zero.
        ScanBudget const budget([&] { return now; });
        now += c.passed;
        EXPECT_EQ(budget.spent(), c.spent);
        EXPECT_EQ(budget.left(), c.left);
    }
}
