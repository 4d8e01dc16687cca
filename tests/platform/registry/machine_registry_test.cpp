/*
 * Tests the machine registry, which answers a few LocalMachine values from Linux files and passes
 * every other call to the registry it wraps. The processor name comes from cpuinfo, and the
 * product name and display version come from os-release, read as the shell would; these answered
 * values cannot be written or deleted. Both files are read on each query, so a file that goes away
 * makes its value not found.
 */
#include "platform/registry/fake_registry.h"
#include "platform/registry/machine_registry.h"
#include "platform/registry/machine_values.h"
#include "platform/registry/registry_text.h"
#include "support/temporary_folder.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace kavrion::registry;
using kavrion::testing::TemporaryFolder;

namespace {

// The answered values live under these two LocalMachine keys; the same paths under any other hive
// are not answered.
constexpr Hive machine = Hive::LocalMachine;
constexpr char const* processor_key = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
constexpr char const* version_key = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

}

TEST(MachineValues, NameTheProcessorFromCpuinfo)
{
    struct Case {
        char const* name;
        char const* cpuinfo;
        std::optional<std::string> processor;
    };
    // The rows give the order: the first "model name" wins over everything, even over a "Hardware"
    // line before it; without one, "Hardware" wins over "Model", and "Model" is used alone; a
    // value of only spaces gives nothing.
    Case const cases[] = {
        { "x86", "processor\t: 0\nvendor_id\t: AuthenticAMD\nmodel name\t: AMD Ryzen 7 5800X 8-Core Processor\n\n"
                 "processor\t: 1\nmodel name\t: other\n",
            "AMD Ryzen 7 5800X 8-Core Processor" },
        { "ARM with the SoC and the board", "processor\t: 0\nBogoMIPS\t: 108.00\n\nHardware\t: BCM2835\nModel\t\t: Raspberry Pi 4\n",
            "BCM2835" },
        { "ARM with the board alone", "processor\t: 0\nModel\t\t: Raspberry Pi 4 Model B Rev 1.4\n",
            "Raspberry Pi 4 Model B Rev 1.4" },
        { "a model name before the others", "Hardware\t: X\nmodel name\t: ARMv7 Processor rev 3 (v7l)\n",
            "ARMv7 Processor rev 3 (v7l)" },
        { "a blank model name", "model name\t:   \n", std::nullopt },
        { "nothing", "", std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cpuinfo_processor_name(c.cpuinfo), c.processor);
    }
}

TEST(MachineValues, ReadOsReleaseAsTheShellWould)
{
    struct Case {
        char const* name;
        char const* text;
        std::optional<std::string> value;
    };
    // As in the shell: double quotes take backslash escapes, single quotes keep backslashes, an
    // unquoted value is taken as it is, and the last assignment wins. A key must match in full,
    // and an unclosed quote or an empty value gives nothing.
    Case const cases[] = {
        { "double quotes", "NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
            "Debian GNU/Linux 12 (bookworm)" },
        { "escapes inside double quotes", "PRETTY_NAME=\"A \\\"quoted\\\" \\$name\"\n", "A \"quoted\" $name" },
        { "single quotes keep backslashes", "PRETTY_NAME='A\\b'\n", "A\\b" },
        { "plain", "PRETTY_NAME=Arch\n", "Arch" },
        { "the last assignment", "PRETTY_NAME=one\nPRETTY_NAME=two\n", "two" },
        { "a longer key is another", "PRETTY_NAME_X=one\n", std::nullopt },
        { "unterminated quote", "PRETTY_NAME=\"open\n", std::nullopt },
        { "empty", "PRETTY_NAME=\"\"\n", std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(os_release_value(c.text, "PRETTY_NAME"), c.value);
    }
}

TEST(MachineRegistry, AnswersTheMachineValuesAndPassesTheRestOn)
{
    TemporaryFolder folder;
    // Both files are written into a temporary folder, and os-release is reached through a symbolic
    // link to show the link is followed.
    std::ofstream(folder / "cpuinfo") << "model name\t: Intel(R) Core(TM) i7-9700K CPU @ 3.60GHz\n";
    std::ofstream(folder / "os-release") << "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nVERSION_ID=\"12\"\n";
    std::filesystem::create_symlink(folder / "os-release", folder / "os-release-link");
    auto wrapped = std::make_shared<FakeRegistry>();
    // The wrapped fake registry counts writes, so the test can show none of the answered values
    // reach it.
    MachineRegistry registry(wrapped, { folder / "cpuinfo", folder / "os-release-link" });

    struct Case {
        char const* name;
        Hive hive;
        char const* path;
        char const* value;
        std::optional<std::string> text;
    };
    // Key paths and value names match without regard to case; the display version is the
    // VERSION_ID value; there is no build number to give; and the current user's hive answers none
    // of them.
    Case const cases[] = {
        { "the processor", machine, processor_key, "ProcessorNameString", "Intel(R) Core(TM) i7-9700K CPU @ 3.60GHz" },
        { "the product, through a link", machine, version_key, "ProductName", "Debian GNU/Linux 12 (bookworm)" },
        { "the version, in another letter case", machine, "software\\microsoft\\windows nt\\currentversion",
            "displayversion", "12" },
        { "no build", machine, version_key, "CurrentBuildNumber", std::nullopt },
        { "the same path of the user's", Hive::CurrentUser, processor_key, "ProcessorNameString", std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const read = registry.query_value(c.hive, c.path, c.value);
        if (!c.text) {
            EXPECT_EQ(read.status, Status::NotFound);
            continue;
        }
        ASSERT_EQ(read.status, Status::Ok);
        // Answered values are string values, UTF-16 with a terminator.
        EXPECT_EQ(read.value, (RawValue { type_sz, string_value_data(*c.text) }));
    }

    // The answered values are read-only: writing or deleting one fails, and the wrapped registry
    // sees no write.
    EXPECT_EQ(registry.set_value(machine, version_key, "ProductName", { type_sz, string_value_data("x") }), Status::Failed);
    EXPECT_EQ(registry.delete_value(machine, processor_key, "ProcessorNameString"), Status::Failed);
    EXPECT_EQ(wrapped->writes, 0);

    // Everything else is the wrapped registry's, the machine's policy values among them.
    RawValue const policy { 4, { 1, 0, 0, 0 } };
    constexpr char const* policy_key = "Software\\Policies\\Microsoft\\Windows\\Personalization";
    // Keys outside the answered ones reach the wrapped registry, and reading back through either
    // registry gives the same value.
    ASSERT_EQ(registry.create_key(machine, policy_key), Status::Ok);
    ASSERT_EQ(registry.set_value(machine, policy_key, "NoChangingMousePointers", policy), Status::Ok);
    EXPECT_EQ(wrapped->query_value(machine, policy_key, "NoChangingMousePointers").value, policy);
    EXPECT_EQ(registry.query_value(machine, policy_key, "NoChangingMousePointers").value, policy);

    // The file is read on each query, so once cpuinfo is gone the processor name is not found.
    std::filesystem::remove(folder / "cpuinfo");
    EXPECT_EQ(registry.query_value(machine, processor_key, "ProcessorNameString").status, Status::NotFound);
}
