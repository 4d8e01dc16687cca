/*
 * Tests the machine inventory read over a fake registry, fake system information, fake drives and
 * a fake display configuration. Each case starts from one machine whose expected snapshot is the
 * baseline. It changes one thing in the fakes and edits the expected snapshot to match, so each
 * row shows one rule: how a value is corrected, when it becomes null, and which issue text names
 * the gap. The last test fixes a snapshot's JSON layout, key order and nulls included.
 */
#include "device_diagnostics/machine_inventory.h"
#include "platform/displays/fake_display_configuration.h"
#include "platform/drives/fake_drives.h"
#include "platform/registry/fake_registry.h"
#include "platform/registry/registry_text.h"
#include "platform/system_info/fake_system_info.h"
#include "records/record_io.h"

#include <functional>
#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::device_diagnostics;
using displays::Adapter;
using displays::DisplayMode;

namespace {

constexpr char const* processor_key = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
constexpr char const* version_key = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
constexpr std::uint64_t gib = 1ull << 30;

// Builds an adapter named \\.\DISPLAYn with one active, attached monitor and the given mode. The
// digit is made from number, so only 0 to 9 give a proper name.
Adapter attached_adapter(int number, std::u16string gpu, std::u16string monitor, std::optional<DisplayMode> mode)
{
    auto const name = u"\\\\.\\DISPLAY" + std::u16string(1, static_cast<char16_t>(u'0' + number));
    return { { name, std::move(gpu), displays::attached_to_desktop },
        { { name + u"\\Monitor0", std::move(monitor), displays::monitor_active | displays::monitor_attached } }, mode };
}

// A Windows 11 machine with one display, over fakes.
struct InventoryRig {
    registry::FakeRegistry registry;
    system_info::FakeSystemInfo system;
    drives::FakeDrives drives;
    displays::FakeDisplayConfiguration displays;

    // The product name says Windows 10, but with build 22631 the baseline expects Windows 11 Pro,
    // so the name is corrected from the build. The processor name's trailing spaces are trimmed in
    // the baseline.
    InventoryRig()
    {
        set_text(processor_key, "ProcessorNameString", "Intel(R) Core(TM) i7-9700K CPU @ 3.60GHz   ");
        set_text(version_key, "ProductName", "Windows 10 Pro");
        set_text(version_key, "CurrentBuildNumber", "22631");
        set_text(version_key, "DisplayVersion", "23H2");
        set(version_key, "UBR", { 4, { 0x6c, 0x11, 0, 0 } });
        auto adapter
            = attached_adapter(1, u"NVIDIA GeForce RTX 3070", u"Generic PnP Monitor", DisplayMode { 2560, 1440, 144 });
        // The primary flag makes the baseline display's isPrimary true.
        adapter.device.state_flags |= displays::primary_device;
        displays.reading.adapters = { adapter };
        // The path for DISPLAY1 names its monitor, so the baseline display takes this name over
        // the monitor's own. Other cases remove or spoil this path to show the fallback.
        displays.reading.configuration = displays::PathConfiguration { { { u"\\\\.\\DISPLAY1", u"DELL U2720Q" } }, 2 };
    }

    // Creates the key before setting the value; both results are ignored.
    void set(char const* key, char const* name, registry::RawValue const& value)
    {
        (void)registry.create_key(registry::Hive::LocalMachine, key);
        (void)registry.set_value(registry::Hive::LocalMachine, key, name, value);
    }
    void set_text(char const* key, char const* name, std::string const& text)
    {
        set(key, name, { registry::type_sz, registry::string_value_data(text) });
    }

    DeviceSnapshot read() { return diagnostics_inventory_blocking({ registry, system, drives, displays }); }
};

// Values the rig does not set, such as the memory, the drive and the 8 processors, come from the
// fakes' own defaults.
DeviceSnapshot expected_baseline()
{
    DeviceSnapshot snapshot;
    snapshot.cpu = { "Intel(R) Core(TM) i7-9700K CPU @ 3.60GHz", 8 };
    snapshot.gpus = { { "NVIDIA GeForce RTX 3070" } };
    snapshot.memory = { 16 * gib };
    snapshot.system_drive = { "C:", 100 * gib, 500 * gib };
    snapshot.os = { "Windows 11 Pro", "23H2 (22631.4460)", "x64" };
    snapshot.displays = { { "DELL U2720Q", 2560, 1440, 144, true } };
    return snapshot;
}

// Compares field by field so a failure names the field. captured_at_ms is not compared.
void expect_same(DeviceSnapshot const& actual, DeviceSnapshot const& expected)
{
    EXPECT_EQ(actual.cpu, expected.cpu);
    EXPECT_EQ(actual.gpus, expected.gpus);
    EXPECT_EQ(actual.memory, expected.memory);
    EXPECT_EQ(actual.system_drive, expected.system_drive);
    EXPECT_EQ(actual.os, expected.os);
    EXPECT_EQ(actual.displays, expected.displays);
    EXPECT_EQ(actual.issues, expected.issues);
}

}

TEST(MachineInventory, ReadsTheMachineAndNamesEachGap)
{
    struct Case {
        char const* name;
        std::function<void(InventoryRig&)> change;
        std::function<void(DeviceSnapshot&)> expect;
    };
    // Build 19045 keeps the product name Windows 10 Pro. An unknown later build written with a
    // leading plus still reads as 22635 but gives only "Windows". Build 0 counts as none, so the
    // name is left as read and the version is the display version alone.
    Case const cases[] = {
        { "the baseline", [](InventoryRig&) {}, [](DeviceSnapshot&) {} },
        { "Windows 10", [](InventoryRig& rig) { rig.set_text(version_key, "CurrentBuildNumber", "19045"); },
            [](DeviceSnapshot& s) { s.os.name = "Windows 10 Pro", s.os.version = "23H2 (19045.4460)"; } },
        { "a later build not known",
            [](InventoryRig& rig) { rig.set_text(version_key, "CurrentBuildNumber", "+22635"); },
            [](DeviceSnapshot& s) { s.os.name = "Windows", s.os.version = "23H2 (22635.4460)"; } },
        { "build 0 is none", [](InventoryRig& rig) { rig.set_text(version_key, "CurrentBuildNumber", "0"); },
            [](DeviceSnapshot& s) { s.os.name = "Windows 10 Pro", s.os.version = "23H2"; } },
        { "no names of Windows",
            [](InventoryRig& rig) {
                // With all three names gone, the name and version are null and each gets its own
                // issue, in that order.
                for (auto const* value : { "ProductName", "CurrentBuildNumber", "DisplayVersion" })
                    (void)rig.registry.delete_value(registry::Hive::LocalMachine, version_key, value);
            },
            [](DeviceSnapshot& s) {
                s.os.name.reset(), s.os.version.reset();
                s.issues = { "Windows 产品名称暂不可用", "Windows 版本暂不可用" };
            } },
        { "a processor name longer than the buffer",
            [](InventoryRig& rig) { rig.set_text(processor_key, "ProcessorNameString", std::string(512, 'x')); },
            [](DeviceSnapshot& s) { s.cpu.name.reset(), s.issues = { "处理器型号暂不可用" }; } },
        { "no processors, an unknown architecture",
            [](InventoryRig& rig) {
                // Zero processors and an unknown architecture each null their field and add an
                // issue, processors first.
                rig.system.processors = 0, rig.system.architecture = system_info::architecture_unknown;
            },
            [](DeviceSnapshot& s) {
                s.cpu.logical_processors.reset(), s.os.architecture.reset();
                s.issues = { "逻辑处理器数量暂不可用", "系统架构暂不可用" };
            } },
        { "ARM64", [](InventoryRig& rig) { rig.system.architecture = system_info::architecture_arm64; },
            [](DeviceSnapshot& s) { s.os.architecture = "ARM64"; } },
        { "memory that cannot be",
            [](InventoryRig& rig) {
                rig.system.memory = system_info::MemoryStatus { 1, 2 };
            },
            [](DeviceSnapshot& s) { s.memory.total_bytes.reset(), s.issues = { "物理内存容量暂不可用" }; } },
        { "no lettered Windows folder", [](InventoryRig& rig) { rig.drives.folder = u"\\\\server\\Windows"; },
            [](DeviceSnapshot& s) { s.system_drive = {}, s.issues = { "系统盘位置暂不可用" }; } },
        { "adapters that differ in ASCII case only, and in another letter's case",
            [](InventoryRig& rig) {
                // The DISPLAY2 name differs from the first adapter in ASCII case only and is
                // merged into it. The Ä and ä names differ only in a non-ASCII letter, so both are
                // kept as separate GPUs.
                rig.displays.reading.adapters.push_back(
                    { { u"\\\\.\\DISPLAY2", u"nvidia GEFORCE rtx 3070", 0 }, {}, {} });
                rig.displays.reading.adapters.push_back({ { u"\\\\.\\DISPLAY3", u"Ärger GPU", 0 }, {}, {} });
                rig.displays.reading.adapters.push_back({ { u"\\\\.\\DISPLAY4", u"ärger GPU", 0 }, {}, {} });
            },
            [](DeviceSnapshot& s) {
                s.gpus = { { "NVIDIA GeForce RTX 3070" }, { "Ärger GPU" }, { "ärger GPU" } };
            } },
        { "a mirroring driver",
            [](InventoryRig& rig) {
                // A mirroring driver adds neither a GPU nor a display, so the snapshot stays at
                // the baseline.
                auto mirror = attached_adapter(2, u"Remote Display Mirror", u"Mirror", DisplayMode { 800, 600, 60 });
                mirror.device.state_flags |= displays::mirroring_driver;
                rig.displays.reading.adapters.push_back(mirror);
            },
            [](DeviceSnapshot&) {} },
        { "a refresh rate of 1 is the hardware's default",
            [](InventoryRig& rig) { rig.displays.reading.adapters[0].current_mode->frequency = 1; },
            [](DeviceSnapshot& s) {
                // A refresh rate of 1 becomes null, and the issue names the display by its 1-based
                // position.
                s.displays[0].refresh_hz.reset();
                s.issues = { "显示输出 1 的分辨率或刷新率未能完整读取" };
            } },
        { "a failed configuration query names the display by its monitor",
            [](InventoryRig& rig) { rig.displays.reading.configuration.reset(); },
            [](DeviceSnapshot& s) { s.displays[0].name = "Generic PnP Monitor"; } },
        { "a configuration of more than 64 paths is not used",
            [](InventoryRig& rig) {
                // 65 paths, one past 64, make the whole configuration unused, so the name falls
                // back to the monitor. The 257-mode case below does the same one past 256.
                rig.displays.reading.configuration->paths.resize(65, { u"\\\\.\\DISPLAY9", u"X" });
            },
            [](DeviceSnapshot& s) { s.displays[0].name = "Generic PnP Monitor"; } },
        { "a configuration of 257 modes is not used",
            [](InventoryRig& rig) { rig.displays.reading.configuration->mode_count = 257; },
            [](DeviceSnapshot& s) { s.displays[0].name = "Generic PnP Monitor"; } },
        { "the source name matches in another ASCII case",
            [](InventoryRig& rig) {
                // The source device name matches in another ASCII case, so the configured name is
                // still used.
                rig.displays.reading.configuration->paths[0].source_device_name = u"\\\\.\\display1";
            },
            [](DeviceSnapshot&) {} },
        { "a path without its monitor's name",
            [](InventoryRig& rig) { rig.displays.reading.configuration->paths[0].monitor_friendly_name = u"  "; },
            [](DeviceSnapshot& s) { s.displays[0].name = "Generic PnP Monitor"; } },
        { "a second display without monitor or mode",
            [](InventoryRig& rig) {
                // A second attached adapter with the same GPU name adds no GPU. It does add a
                // display whose values are all null and which is not primary, with two issues
                // numbered 2.
                rig.displays.reading.adapters.push_back(
                    { { u"\\\\.\\DISPLAY2", u"NVIDIA GeForce RTX 3070", displays::attached_to_desktop }, {}, {} });
            },
            [](DeviceSnapshot& s) {
                s.displays.push_back({ std::nullopt, std::nullopt, std::nullopt, std::nullopt, false });
                s.issues = { "显示输出 2 的设备名称暂不可用", "显示输出 2 的分辨率或刷新率未能完整读取" };
            } },
        { "the first active monitor names the display",
            [](InventoryRig& rig) {
                auto& monitors = rig.displays.reading.adapters[0].monitors;
                // The inactive monitor, with flags 0, comes first but is skipped. With no
                // configuration, the active monitor names the display.
                monitors.insert(monitors.begin(), { u"\\\\.\\DISPLAY1\\Monitor0", u"Inactive", 0 });
                rig.displays.reading.configuration.reset();
            },
            [](DeviceSnapshot& s) { s.displays[0].name = "Generic PnP Monitor"; } },
        { "no outputs", [](InventoryRig& rig) { rig.displays.reading = {}; },
            [](DeviceSnapshot& s) {
                // With no adapters, both lists are empty and each gets its issue.
                s.gpus.clear(), s.displays.clear();
                s.issues = { "显卡适配器信息暂不可用", "当前会话的显示设备信息暂不可用" };
            } },
        { "64 adapters at the most",
            [](InventoryRig& rig) {
                rig.displays.reading.adapters.clear();
                // Of 70 adapters only the first 64 are read. None is attached, so no display is
                // read and only the display issue appears.
                for (int index = 0; index < 70; ++index) {
                    auto const name = "GPU " + std::to_string(index);
                    rig.displays.reading.adapters.push_back(
                        { { u"A", std::u16string(name.begin(), name.end()), 0 }, {}, {} });
                }
            },
            [](DeviceSnapshot& s) {
                s.gpus.clear(), s.displays.clear();
                for (int index = 0; index < 64; ++index)
                    s.gpus.push_back({ "GPU " + std::to_string(index) });
                s.issues = { "当前会话的显示设备信息暂不可用" };
            } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        InventoryRig rig;
        c.change(rig);
        auto expected = expected_baseline();
        c.expect(expected);
        // Each case uses a fresh rig, so no change carries into the next case.
        expect_same(rig.read(), expected);
    }
}

TEST(DeviceSnapshot, WritesEveryKeyInOrderWithNulls)
{
    DeviceSnapshot snapshot;
    snapshot.captured_at_ms = 5;
    snapshot.cpu = { std::nullopt, 8 };
    snapshot.gpus = { { "GPU" } };
    snapshot.os = { "Windows 11 Pro", std::nullopt, "x64" };
    snapshot.displays = { { "screen", 1920, 1080, std::nullopt, true } };
    snapshot.issues = { "处理器型号暂不可用" };
    // Every key is written in a fixed order, with null for each empty value, including the memory
    // and system drive left unset.
    EXPECT_EQ(records::write_record_compact(snapshot),
        R"({"capturedAtMs":5,"cpu":{"name":null,"logicalProcessors":8},"gpus":[{"name":"GPU"}],)"
        R"("memory":{"totalBytes":null},"systemDrive":{"label":null,"freeBytes":null,"totalBytes":null},)"
        R"("os":{"name":"Windows 11 Pro","version":null,"architecture":"x64"},)"
        R"("displays":[{"name":"screen","width":1920,"height":1080,"refreshHz":null,"isPrimary":true}],)"
        R"("issues":["处理器型号暂不可用"]})");
}
