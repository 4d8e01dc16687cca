/*
 * Tests the steps that turn Linux display data into Windows-style display devices. These are the
 * monitor name from an EDID block, device descriptions from a pci.ids text, refresh rates from
 * mode timings, adapters and path configuration assembled from X outputs and graphics cards, and
 * DRM cards listed from a sysfs-like folder. Fixtures are read as raw bytes from the fixture
 * folder.
 */
#include "platform/displays/drm_cards.h"
#include "platform/displays/edid.h"
#include "platform/displays/pci_ids.h"
#include "platform/displays/xrandr_display_configuration.h"
#include "support/temporary_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace kavrion::displays;
using kavrion::testing::TemporaryFolder;

namespace {

std::string fixture(char const* name)
{
    std::ifstream in(std::filesystem::path(KAVRION_DISPLAYS_FIXTURE_DIR) / name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::uint8_t> fixture_bytes(char const* name)
{
    auto const text = fixture(name);
    return { text.begin(), text.end() };
}

}

TEST(Edid, NamesTheMonitorOfItsNameDescriptor)
{
    EXPECT_EQ(edid_monitor_name(fixture_bytes("dell_u2720q.bin")), u"DELL U2720Q");
    EXPECT_EQ(edid_monitor_name(fixture_bytes("unnamed.bin")), std::nullopt);

    auto full = fixture_bytes("dell_u2720q.bin");
    std::string const thirteen = "ABCDEFGHIJKLM";
    // Overwrites the thirteen bytes from offset 95. The expected result shows these are the whole
    // name text, so a name filling all 13 bytes needs no line feed to end it.
    std::copy(thirteen.begin(), thirteen.end(), full.begin() + 95);
    EXPECT_EQ(edid_monitor_name(full), u"ABCDEFGHIJKLM") << "a full name has no line feed";

    auto short_block = fixture_bytes("dell_u2720q.bin");
    // 127 bytes is one short of a 128-byte EDID block.
    short_block.resize(127);
    EXPECT_EQ(edid_monitor_name(short_block), std::nullopt);
    auto bad_header = fixture_bytes("dell_u2720q.bin");
    bad_header[1] = 0;
    EXPECT_EQ(edid_monitor_name(bad_header), std::nullopt);
}

TEST(PciIds, DescribeADeviceByItsVendorAndDevice)
{
    struct Case {
        char const* name;
        std::uint16_t vendor;
        std::uint16_t device;
        char const* description;
    };
    // A description joins the vendor line with a device line listed under that same vendor. A
    // device not listed there falls back to its four-digit lowercase hex id after the vendor name,
    // and an unlisted vendor gives both ids in hex. Subsystem and class lines are not matched as
    // devices or vendors.
    Case const cases[] = {
        { "both listed", 0x10de, 0x2484, "NVIDIA Corporation GA104 [GeForce RTX 3070]" },
        { "the device of its own vendor", 0x8086, 0x2484, "Intel Corporation Not the NVIDIA one" },
        { "a device of another vendor", 0x1002, 0x1b80, "Advanced Micro Devices, Inc. [AMD/ATI] 1b80" },
        { "a subsystem is no device", 0x10de, 0x1043, "NVIDIA Corporation 1043" },
        { "an unlisted vendor", 0x1af4, 0x0050, "1af4 0050" },
        { "a class is no vendor", 0x0003, 0x0000, "0003 0000" },
    };
    auto const ids = fixture("pci.ids");
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pci_device_description(ids, c.vendor, c.device), c.description);
    }
    EXPECT_EQ(pci_device_description("", 0x10de, 0x2484), "10de 2484");
}

TEST(XrandrOutputs, RefreshRatesRoundHalfAwayFromZero)
{
    struct Case {
        std::uint64_t dot_clock;
        std::uint32_t h_total;
        std::uint32_t v_total;
        std::uint32_t hertz;
    };
    // Hertz is dot clock / (h_total × v_total), rounded. 148,500,000 / 2,475,000 = 60 exactly, and
    // 148,350,000 / 2,475,000 ≈ 59.94 → 60. 100 / 200 = 0.5 → 1 and 99 / 200 = 0.495 → 0. A zero
    // clock or total gives 0.
    Case const cases[] = {
        { 148'500'000, 2200, 1125, 60 },
        { 148'350'000, 2200, 1125, 60 }, // 59.94
        { 100, 10, 20, 1 }, // exactly 0.5
        { 99, 10, 20, 0 },
        { 0, 2200, 1125, 0 },
        { 148'500'000, 0, 1125, 0 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.dot_clock);
        EXPECT_EQ(refresh_rate(c.dot_clock, c.h_total, c.v_total), c.hertz);
    }
}

TEST(DisplayReading, DescribesOutputsAndCardsAsWindowsDoes)
{
    auto const dell = fixture_bytes("dell_u2720q.bin");
    auto const unnamed = fixture_bytes("unnamed.bin");
    // Fields are the output name, whether it is connected, whether the server names it primary,
    // its EDID and its current mode.
    std::vector<XOutput> const outputs {
        { "DP-1", true, false, unnamed, DisplayMode { 1920, 1080, 60 } },
        { "HDMI-1", true, true, dell, DisplayMode { 3840, 2160, 30 } },
        { "DP-2", false, false, {}, std::nullopt },
    };
    std::vector<GraphicsCard> const cards {
        { "Intel Corporation CoffeeLake-S GT2 [UHD Graphics 630]", {} },
        { "NVIDIA Corporation GA104 [GeForce RTX 3070]", { dell } },
        { "Advanced Micro Devices, Inc. [AMD/ATI] Navi 21", {} },
    };
    auto const reading = assemble_display_reading(outputs, cards);

    // HDMI-1's EDID is in the NVIDIA card's connector list, so that card describes it; DP-1 and
    // DP-2 match no card and take the first card's description. Each output is an adapter with one
    // monitor named after the output, and the unused AMD card follows with no monitor. Only
    // connected outputs are attached, active and given a mode.
    std::vector<Adapter> const adapters {
        { { u"\\\\.\\DISPLAY1", u"Intel Corporation CoffeeLake-S GT2 [UHD Graphics 630]", attached_to_desktop },
            { { u"\\\\.\\DISPLAY1\\Monitor0", u"DP-1", monitor_active | monitor_attached } },
            DisplayMode { 1920, 1080, 60 } },
        { { u"\\\\.\\DISPLAY2", u"NVIDIA Corporation GA104 [GeForce RTX 3070]", attached_to_desktop | primary_device },
            { { u"\\\\.\\DISPLAY2\\Monitor0", u"HDMI-1", monitor_active | monitor_attached } },
            DisplayMode { 3840, 2160, 30 } },
        { { u"\\\\.\\DISPLAY3", u"Intel Corporation CoffeeLake-S GT2 [UHD Graphics 630]", 0 },
            { { u"\\\\.\\DISPLAY3\\Monitor0", u"DP-2", 0 } }, std::nullopt },
        { { u"\\\\.\\DISPLAY4", u"Advanced Micro Devices, Inc. [AMD/ATI] Navi 21", 0 }, {}, std::nullopt },
    };
    EXPECT_EQ(reading.adapters, adapters);
    PathConfiguration const configuration { { { u"\\\\.\\DISPLAY1", u"" }, { u"\\\\.\\DISPLAY2", u"DELL U2720Q" } },
        4 };
    EXPECT_EQ(reading.configuration, configuration);
}

TEST(DisplayReading, MarksTheFirstAttachedOutputPrimaryWhenTheServerNamesNone)
{
    std::vector<XOutput> const outputs {
        { "DP-1", false, true, {}, std::nullopt },
        { "DP-2", true, false, {}, DisplayMode { 1280, 1024, 75 } },
        { "DP-3", true, false, {}, DisplayMode { 1280, 1024, 75 } },
    };
    auto const reading = assemble_display_reading(outputs, {});
    ASSERT_EQ(reading.adapters.size(), 3u);
    // DP-1 is marked primary but not connected, so it gets no flags. The primary flag goes to
    // DP-2, the first connected output.
    EXPECT_EQ(reading.adapters[0].device.state_flags, 0u);
    EXPECT_EQ(reading.adapters[1].device.state_flags, attached_to_desktop | primary_device);
    EXPECT_EQ(reading.adapters[2].device.state_flags, attached_to_desktop);
    EXPECT_EQ(reading.adapters[1].device.device_string, u"") << "no card to describe it";
}

TEST(DisplayReading, ListsTheCardsAloneWithoutAnXDisplay)
{
    auto const reading = assemble_display_reading(std::nullopt, { { "NVIDIA Corporation 2484", {} } });
    EXPECT_FALSE(reading.configuration);
    ASSERT_EQ(reading.adapters.size(), 1u);
    EXPECT_EQ(reading.adapters[0].device, (DisplayDevice { u"\\\\.\\DISPLAY1", u"NVIDIA Corporation 2484", 0 }));
}

TEST(DrmCards, ListsTheCardsInNumberOrderWithTheirConnectorsMonitors)
{
    TemporaryFolder drm;
    auto const card = [&](char const* name, char const* vendor, char const* device) {
        std::filesystem::create_directories(drm / name / "device");
        std::ofstream(drm / name / "device" / "vendor") << vendor << "\n";
        std::ofstream(drm / name / "device" / "device") << device << "\n";
    };
    card("card10", "0x1002", "0x73bf");
    card("card2", "0x10de", "0x2484");
    std::filesystem::create_directories(drm / "card2-HDMI-A-1");
    std::ofstream(drm / "card2-HDMI-A-1" / "edid", std::ios::binary) << fixture("dell_u2720q.bin");
    std::filesystem::create_directories(drm / "card2-DP-1");
    std::ofstream(drm / "card2-DP-1" / "edid"); // nothing plugged in
    std::filesystem::create_directories(drm / "renderD128");
    std::filesystem::create_directories(drm / "card3" / "device"); // no PCI ids

    // Cards are ordered by number (card2, card3, card10), not by name. card3 has no vendor file
    // and is listed without ids, the empty EDID of card2-DP-1 is left out, and renderD128 is not a
    // card.
    auto const cards = list_drm_cards(drm.path());
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0].vendor, 0x10de);
    EXPECT_EQ(cards[0].device, 0x2484);
    EXPECT_EQ(cards[0].connector_edids, (std::vector<std::vector<std::uint8_t>> { fixture_bytes("dell_u2720q.bin") }));
    EXPECT_FALSE(cards[1].vendor);
    EXPECT_EQ(cards[2].vendor, 0x1002);
    EXPECT_TRUE(cards[2].connector_edids.empty());
    EXPECT_TRUE(list_drm_cards(drm / "missing").empty());
}
