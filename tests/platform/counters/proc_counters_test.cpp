/*
 * Tests the counters read from the kernel's statistics files: first the text parsers alone, then
 * ProcCounters reading a temporary folder filled from fixture snapshots. ProcFolder copies a
 * snapshot in and hands out ProcSources: the file paths plus a clock lambda the test moves between
 * collections. A rate needs this order: show, build ProcCounters from sources(), add counters,
 * collect, show the next snapshot, move the clock, collect again.
 */
#include "platform/counters/proc_counters.h"
#include "platform/counters/proc_readers.h"
#include "support/temporary_folder.h"

#include <array>
#include <gtest/gtest.h>

using namespace kavrion::counters;
using kavrion::testing::TemporaryFolder;
using namespace std::chrono_literals;

namespace {

constexpr std::array<std::string_view, 5> all_paths { processor_time_path, committed_bytes_path, pages_input_path,
    disk_transfer_time_path, disk_queue_length_path };

// The kernel's statistics files in a folder of their own, replaced by each snapshot of the fixture,
// and a clock the test moves.
struct ProcFolder {
    TemporaryFolder folder;
    std::chrono::steady_clock::time_point now {};

    // Only sda and nvme0n1 get a device subfolder, and loop0 has none. Once the two disks are
    // removed the disk counters are refused, so loop0 alone does not count as a physical disk.
    ProcFolder()
    {
        for (auto const* disk : { "sda", "nvme0n1" })
            std::filesystem::create_directories(folder / "block" / disk / "device");
        std::filesystem::create_directories(folder / "block" / "loop0");
    }

    void show(char const* snapshot)
    {
        for (auto const& file : std::filesystem::directory_iterator(std::filesystem::path(KAVRION_PROC_FIXTURE_DIR) / snapshot))
            std::filesystem::copy_file(file.path(), folder / file.path().filename().string(),
                std::filesystem::copy_options::overwrite_existing);
    }

    // The clock lambda captures this, so the ProcFolder must stay in place and outlive the
    // ProcCounters built from these sources.
    ProcSources sources()
    {
        return { folder / "stat", folder / "meminfo", folder / "vmstat", folder / "diskstats", folder / "block",
            [this] { return now; } };
    }
};

}

TEST(ProcReaders, ReadTheKernelsLinesAndPassOverBrokenOnes)
{
    // The fields after "cpu" are user, nice, system, idle, iowait, irq, softirq, steal, guest and
    // guest_nice. The total 10+1+5+80+4+0+0+0 = 100 leaves out both 7s, and idle 80+4 = 84 adds
    // iowait. The intr and cpu0 lines are passed over.
    auto const cpu = parse_cpu_times("intr 1 2\ncpu  10 1 5 80 4 0 0 0 7 7\ncpu0 1 1 1 1 1 1 1 1\n");
    ASSERT_TRUE(cpu);
    EXPECT_EQ(cpu->total, 100u); // guest times are inside user and nice already
    EXPECT_EQ(cpu->idle, 84u);
    EXPECT_FALSE(parse_cpu_times("cpu  10 1 5\n"));
    EXPECT_FALSE(parse_cpu_times("cpu0 10 1 5 80 4 0 0 0\n"));

    EXPECT_EQ(vmstat_value("pgmajfault_s 3\npgmajfault 42\n", "pgmajfault"), 42u);
    EXPECT_FALSE(vmstat_value("pgmajfault x\n", "pgmajfault"));

    // After major, minor and name come reads, merged reads, sectors read, read ms, writes, merged
    // writes, sectors written, write ms and in-flight. The short line and the line starting "x y
    // z" are dropped.
    auto const disks = parse_diskstats("8 0 sda 1 2 3 4 5 6 7 8 9 10 11\n8 1 short 1 2 3\nx y z 1 2 3 4 5 6 7 8 9\n");
    ASSERT_EQ(disks.size(), 1u);
    EXPECT_EQ(disks[0].name, "sda");
    EXPECT_EQ(disks[0].reads, 1u);
    EXPECT_EQ(disks[0].read_ms, 4u);
    EXPECT_EQ(disks[0].writes, 5u);
    EXPECT_EQ(disks[0].write_ms, 8u);
    EXPECT_EQ(disks[0].in_flight, 9u);
}

TEST(ProcCounters, GiveTheFiveValuesBetweenTwoSnapshots)
{
    ProcFolder proc;
    proc.show("first");
    ProcCounters counters(proc.sources());
    auto query = counters.open_query();
    std::vector<CounterHandle> handles;
    for (auto const path : all_paths) {
        auto const handle = query->add_english_counter(path);
        ASSERT_TRUE(handle) << path;
        handles.push_back(*handle);
    }
    ASSERT_TRUE(query->collect());
    EXPECT_EQ(query->formatted_value(handles[0]).status, CounterStatus::InvalidData) << "a rate needs two collections";

    proc.show("second");
    proc.now += 2s;
    ASSERT_TRUE(query->collect());
    // Busy 400 of 1000 ticks; 2.5 of 10 GB committed; 600 major faults in 2 s; the two disks'
    // 200 ms over 200 transfers (the loop device and the partition do not count); 3 in flight.
    std::array<double, 5> const expected { 40, 25, 300, 0.001, 3 };
    // Processor time is 400 / 1000 × 100 = 40 and committed bytes 2.5 / 10 × 100 = 25 percent.
    // Faults are 600 / 2 s = 300 per second. Disk time is 200 ms / 200 transfers = 1 ms, given in
    // seconds as 0.001.
    for (std::size_t index = 0; index < handles.size(); ++index) {
        SCOPED_TRACE(all_paths[index]);
        auto const value = query->formatted_value(handles[index]);
        EXPECT_TRUE(value.read);
        EXPECT_EQ(value.status, CounterStatus::ValidData);
        EXPECT_DOUBLE_EQ(value.value, expected[index]);
    }
}

TEST(ProcCounters, RefuseCountersWhoseSourceIsMissing)
{
    ProcFolder proc;
    proc.show("first");
    // Removing both disks leaves only loop0 under block, and removing vmstat takes away the
    // page-input source; stat and meminfo remain.
    std::filesystem::remove_all(proc.folder / "block" / "sda");
    std::filesystem::remove_all(proc.folder / "block" / "nvme0n1");
    std::filesystem::remove(proc.folder / "vmstat");
    ProcCounters counters(proc.sources());
    auto query = counters.open_query();
    EXPECT_TRUE(query->add_english_counter(processor_time_path));
    EXPECT_TRUE(query->add_english_counter(committed_bytes_path));
    EXPECT_FALSE(query->add_english_counter(pages_input_path));
    EXPECT_FALSE(query->add_english_counter(disk_transfer_time_path)) << "no physical disk";
    EXPECT_FALSE(query->add_english_counter(disk_queue_length_path));
    EXPECT_FALSE(query->add_english_counter("\\Processor(0)\\% Processor Time"));
}

TEST(ProcCounters, CollectNothingWithoutCounters)
{
    ProcFolder proc;
    // No snapshot is shown and no counter is added, so collect reports failure.
    ProcCounters counters(proc.sources());
    EXPECT_FALSE(counters.open_query()->collect());
}
