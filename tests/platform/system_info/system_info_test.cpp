/*
 * Tests the Linux system information readers. It covers the parser that turns a meminfo line into
 * bytes and the mapping from a machine name to a Windows-style architecture code. It also covers
 * LinuxSystemInfo, which reads memory from whatever file path it is given. Each table case names
 * itself through SCOPED_TRACE, so a failure shows which row broke.
 */
#include "platform/system_info/linux_system_info.h"
#include "platform/system_info/meminfo.h"
#include "support/temporary_folder.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace kavrion::system_info;
using kavrion::testing::TemporaryFolder;

TEST(Meminfo, ReadsKilobyteLinesInBytes)
{
    struct Case {
        char const* name;
        char const* text;
        char const* key;
        std::optional<std::uint64_t> bytes;
    };
    // A kB value is multiplied by 1024. 18014398509481984 × 1024 is 2^64, one past the largest
    // 64-bit value, so it gives nullopt; one less gives 2^64 − 1024, which fits. The key must
    // match whole and carry the kB unit.
    Case const cases[] = {
        { "a line among others", "MemTotal:  16 kB\nMemAvailable:    8 kB\n", "MemAvailable", 8192 },
        { "the key whole, not a prefix", "MemTotalX: 1 kB\nMemTotal: 2 kB\n", "MemTotal", 2048 },
        { "missing", "MemFree: 1 kB\n", "MemTotal", std::nullopt },
        { "a count without unit", "HugePages_Total:   0\n", "HugePages_Total", std::nullopt },
        { "not a number", "MemTotal: lots kB\n", "MemTotal", std::nullopt },
        { "too large in bytes", "MemTotal: 18014398509481984 kB\n", "MemTotal", std::nullopt },
        { "the largest that fits", "MemTotal: 18014398509481983 kB\n", "MemTotal", 18014398509481983ull * 1024 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(meminfo_bytes(c.text, c.key), c.bytes);
    }
}

TEST(LinuxSystemInfo, NamesTheArchitectureAsWindowsDoes)
{
    struct Case {
        char const* machine;
        std::uint16_t code;
    };
    // Machine names not in the mapping, such as riscv64 and the empty string, give
    // architecture_unknown.
    Case const cases[] = {
        { "x86_64", architecture_amd64 }, { "aarch64", architecture_arm64 }, { "i686", architecture_intel },
        { "i386", architecture_intel }, { "armv7l", architecture_arm }, { "armv6l", architecture_arm },
        { "ia64", architecture_ia64 }, { "riscv64", architecture_unknown }, { "", architecture_unknown },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.machine);
        EXPECT_EQ(architecture_of_machine(c.machine), c.code);
    }
}

TEST(LinuxSystemInfo, ReadsMemoryAndTheMachineItRunsOn)
{
    TemporaryFolder folder;
    std::ofstream(folder / "meminfo") << "MemTotal:  2000 kB\nMemFree: 100 kB\nMemAvailable:  500 kB\n";
    LinuxSystemInfo info(folder / "meminfo");
    // MemoryStatus holds total then available, in bytes. MemFree is not used, so 2000 kB and 500
    // kB give 2,048,000 and 512,000.
    EXPECT_EQ(info.memory_status(), (MemoryStatus { 2000 * 1024, 500 * 1024 }));
    // These come from the running machine, so only bounds are checked.
    EXPECT_GE(info.active_processor_count(), 1u);
    EXPECT_NE(info.native_architecture(), architecture_unknown);

    std::ofstream(folder / "meminfo") << "MemTotal:  2000 kB\n";
    // The same object now sees a file without MemAvailable, so it reads the file on every call.
    // Either a missing line or a missing file gives an empty result.
    EXPECT_FALSE(info.memory_status());
    EXPECT_FALSE(LinuxSystemInfo(folder / "missing").memory_status());
}
