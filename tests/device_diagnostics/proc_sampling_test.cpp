// The sampler over the kernel's statistics: a fixture under overcommit, and this machine.
#include "device_diagnostics/resource_sampler.h"
#include "platform/counters/proc_counters.h"
#include "platform/counters/proc_readers.h"
#include "platform/drives/linux_drives.h"
#include "platform/system_info/linux_system_info.h"
#include "support/temporary_folder.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

using namespace kavrion;
using namespace kavrion::device_diagnostics;
using namespace std::chrono_literals;

namespace {

// Fixed power reads, Balanced on mains; these tests look only at the counters.
PowerReads const power_reads {
    [] {
        return Result<ActiveScheme>(ActiveScheme { "381b4222-f694-41f0-9685-ff5bb260df2e", "平衡" });
    },
    [] { return std::optional<std::uint8_t>(1); }
};

std::uint64_t cpu_ticks()
{
    std::ifstream in("/proc/stat");
    std::stringstream text;
    text << in.rdbuf();
    auto const times = counters::parse_cpu_times(text.str());
    // The tick total parsed from /proc/stat, or 0 when parsing gives nothing.
    return times ? times->total : 0;
}

}

TEST(ProcSampling, RefusesCommitAboveTheLimitUnderOvercommit)
{
    kavrion::testing::TemporaryFolder folder;
    // Copies one fixture snapshot over the folder, then replaces meminfo so Committed_AS is 1500
    // kB against a 1000 kB CommitLimit, which is 150% of the limit.
    auto const show = [&](char const* snapshot) {
        for (auto const& file :
            std::filesystem::directory_iterator(std::filesystem::path(KAVRION_PROC_FIXTURE_DIR) / snapshot))
            std::filesystem::copy_file(file.path(), folder / file.path().filename().string(),
                std::filesystem::copy_options::overwrite_existing);
        std::ofstream(folder / "meminfo") << "MemTotal: 1000 kB\nMemAvailable: 500 kB\n"
                                          << "CommitLimit: 1000 kB\nCommitted_AS: 1500 kB\n";
    };
    std::filesystem::create_directories(folder / "block" / "sda" / "device");
    // One clock shared by the counters and the sampler, moved by hand.
    std::chrono::steady_clock::time_point now {};
    counters::ProcCounters counters({ folder / "stat", folder / "meminfo", folder / "vmstat", folder / "diskstats",
        folder / "block", [&] { return now; } });
    system_info::LinuxSystemInfo system(folder / "meminfo");
    drives::LinuxDrives drives;
    ResourceSampler sampler;
    SampleSources const sources { counters, system, drives, power_reads, [&] { return now; } };

    show("first");
    (void)diagnostics_sample_blocking(sampler, sources, true);
    show("second");
    now += 1s;
    // One second later, the second snapshot is read.
    auto const sample = diagnostics_sample_blocking(sampler, sources, false);
    // 150% is over the limit, so commit is dropped and reported, while CPU still comes from the
    // two snapshots as 40%.
    EXPECT_FALSE(sample.commit_percent);
    EXPECT_EQ(sample.issues, (std::vector<std::string> { "内存提交计数器暂不可用" }));
    EXPECT_DOUBLE_EQ(sample.cpu_percent.value_or(-1), 40);
}

TEST(ProcSampling, ReadsThisMachine)
{
    // Default-constructed sources, read from this machine.
    counters::ProcCounters counters;
    system_info::LinuxSystemInfo system;
    drives::LinuxDrives drives;
    ResourceSampler sampler;
    SampleSources const sources { counters, system, drives, power_reads };

    auto const first = diagnostics_sample_blocking(sampler, sources, true);
    EXPECT_FALSE(first.cpu_percent);
    EXPECT_TRUE(first.memory_total_bytes);
    EXPECT_TRUE(first.system_drive.total_bytes);
    // The system drive keeps the label C: here too.
    EXPECT_EQ(first.system_drive.label, "C:");

    // The processor's ticks move a hundred times a second per processor.
    auto const ticks = cpu_ticks();
    auto const deadline = std::chrono::steady_clock::now() + 10s;
    // Waits at most ten seconds for the tick total to move, so the second sample spans some
    // processor time.
    while (cpu_ticks() == ticks && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    auto const second = diagnostics_sample_blocking(sampler, sources, false);
    ASSERT_TRUE(second.cpu_percent);
    EXPECT_GE(*second.cpu_percent, 0);
    EXPECT_LE(*second.cpu_percent, 100);
    bool const commit_issue
        = std::ranges::find(second.issues, std::string("内存提交计数器暂不可用")) != second.issues.end();
    // Commit is either given or listed as an issue, never both and never neither.
    EXPECT_NE(second.commit_percent.has_value(), commit_issue);
}
