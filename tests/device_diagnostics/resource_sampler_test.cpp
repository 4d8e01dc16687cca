/*
 * Drives the resource sampler through diagnostics_sample_blocking over fake counters, system
 * information, drives and power reads, with a steady clock the test moves by hand. SamplerRig
 * scripts five valid counter readings and builds the sources on each sample, so fields changed
 * between samples steer the next one. A reset sample opens the query and gives no counter values;
 * later samples read them until a reset, a failed collection or a gap over ten seconds makes a new
 * query. Further tests fix which readings are usable, the order of issue texts, the mains state
 * and the record's key order.
 */
#include "device_diagnostics/resource_sampler.h"
#include "platform/counters/fake_counters.h"
#include "platform/drives/fake_drives.h"
#include "platform/system_info/fake_system_info.h"
#include "records/record_io.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::device_diagnostics;
using counters::CounterStatus;
using counters::FormattedValue;
using namespace std::chrono_literals;

namespace {

// counter_paths, counter_issues and counter_fields share one index order: 0 processor, 1 commit, 2
// pages input, 3 disk transfer time, 4 queue length.
constexpr std::array<std::string_view, 5> counter_paths { counters::processor_time_path, counters::committed_bytes_path,
    counters::pages_input_path, counters::disk_transfer_time_path, counters::disk_queue_length_path };
constexpr std::array<char const*, 5> counter_issues { "CPU 计数器暂不可用", "内存提交计数器暂不可用",
    "内存换页计数器暂不可用", "磁盘延迟计数器暂不可用", "磁盘队列计数器暂不可用" };

// A successful read with ValidData status.
FormattedValue valid(double value) { return { true, CounterStatus::ValidData, value }; }

std::array<std::optional<double>, 5> counter_fields(ResourceSample const& sample)
{
    return { sample.cpu_percent, sample.commit_percent, sample.pages_input_per_sec, sample.disk_latency_ms,
        sample.disk_queue_length };
}

constexpr std::array<std::optional<double>, 5> no_counter_values {};

// The sampler over fakes, with a monotonic clock the test moves.
struct SamplerRig {
    counters::FakeCounters counters;
    system_info::FakeSystemInfo system;
    drives::FakeDrives drives;
    Result<ActiveScheme> scheme = ActiveScheme { "a1841308-3541-4fab-bc81-f71556f20b4a", "节能" };
    std::optional<std::uint8_t> ac_line = 1;
    // The lambdas read scheme and ac_line through this at each sample, so a test can change them
    // after construction.
    PowerReads power { [this] { return scheme; }, [this] { return ac_line; } };
    std::chrono::steady_clock::time_point now {};
    ResourceSampler sampler;

    SamplerRig()
    {
        // The fourth value is seconds per transfer; it comes out as 12 ms in the sample.
        std::array<double, 5> const values { 37.5, 40, 12, 0.012, 1 };
        for (std::size_t index = 0; index < counter_paths.size(); ++index)
            counters.script.values.emplace(std::string(counter_paths[index]), valid(values[index]));
    }

    ResourceSample sample(bool reset = false)
    {
        return diagnostics_sample_blocking(sampler, { counters, system, drives, power, [this] { return now; } }, reset);
    }
};

}

TEST(ResourceSampler, GivesCountersFromTheSecondCollectionOn)
{
    SamplerRig rig;
    auto const first = rig.sample(true);
    // The first collection yields no counter values, and their absence is not reported as an
    // issue.
    EXPECT_EQ(counter_fields(first), no_counter_values);
    EXPECT_TRUE(first.issues.empty());
    // Memory, drive and power are read on the first sample already.
    EXPECT_EQ(first.memory_total_bytes, 16ull << 30);
    EXPECT_EQ(first.memory_available_bytes, 6ull << 30);
    EXPECT_EQ(first.system_drive, (DriveInfo { "C:", 100ull << 30, 500ull << 30 }));
    EXPECT_EQ(first.power, (PowerSchemeInfo { "a1841308-3541-4fab-bc81-f71556f20b4a", "节能", true }));

    rig.now += 1s;
    auto const second = rig.sample();
    // The disk's seconds per transfer are reported in milliseconds.
    std::array<std::optional<double>, 5> const values { 37.5, 40, 12, 12, 1 };
    EXPECT_EQ(counter_fields(second), values);
    EXPECT_TRUE(second.issues.empty());
    // Both samples used the one query.
    EXPECT_EQ(rig.counters.script.queries_opened, 1);
}

TEST(ResourceSampler, MakesTheQueryAnewOnResetOrAfterMoreThanTenIdleSeconds)
{
    struct Case {
        char const* name;
        std::chrono::steady_clock::duration gap;
        bool reset;
        bool kept;
    };
    // A gap of exactly 10 s keeps the query; any longer gap, even by a nanosecond, or a reset
    // opens a second one, and with queries_open at 1 the old one was closed; a new query's first
    // sample has no CPU value.
    Case const cases[] = {
        { "exactly ten seconds", 10s, false, true },
        { "ten seconds and a nanosecond", 10s + 1ns, false, false },
        { "ten and a half seconds", 10500ms, false, false },
        { "a reset", 1s, true, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        SamplerRig rig;
        (void)rig.sample(true);
        rig.now += c.gap;
        auto const sample = rig.sample(c.reset);
        EXPECT_EQ(sample.cpu_percent.has_value(), c.kept);
        EXPECT_EQ(rig.counters.script.queries_opened, c.kept ? 1 : 2);
        EXPECT_EQ(rig.counters.script.queries_open, 1);
    }
}

TEST(ResourceSampler, AcceptsOnlyUsableReadings)
{
    struct Case {
        char const* name;
        std::size_t counter;
        FormattedValue reading;
        std::optional<double> value;
    };
    double const nan = std::nan("");
    double const infinity = HUGE_VAL;
    // Processor and commit are capped at 100, while page rate and queue length have no cap;
    // negatives, NaN and infinity are refused, NewData is taken like ValidData, and InvalidData or
    // a failed read is refused.
    Case const cases[] = {
        { "a full processor", 0, valid(100), 100 },
        { "more than full", 0, valid(100.5), std::nullopt },
        { "commit above the limit", 1, valid(100.5), std::nullopt },
        { "commit at the limit", 1, valid(100), 100 },
        { "a high page rate has no limit", 2, valid(250000), 250000 },
        { "twelve milliseconds", 3, valid(0.012), 12 },
        { "a long queue", 4, valid(180), 180 },
        { "zero", 4, valid(0), 0 },
        { "below zero", 2, valid(-0.001), std::nullopt },
        { "not a number", 0, valid(nan), std::nullopt },
        { "infinite", 3, valid(infinity), std::nullopt },
        { "new data", 0, { true, CounterStatus::NewData, 3 }, 3 },
        { "invalid data", 0, { true, CounterStatus::InvalidData, 3 }, std::nullopt },
        { "a failed read", 4, { false, CounterStatus::ValidData, 3 }, std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        SamplerRig rig;
        rig.counters.script.values[std::string(counter_paths[c.counter])] = c.reading;
        (void)rig.sample(true);
        rig.now += 1s;
        auto const sample = rig.sample();
        EXPECT_EQ(counter_fields(sample)[c.counter], c.value);
        auto const expected_issues
            = c.value ? std::vector<std::string> {} : std::vector<std::string> { counter_issues[c.counter] };
        EXPECT_EQ(sample.issues, expected_issues);
    }
}

TEST(ResourceSampler, ReportsACounterThatNeverAddsOnEverySample)
{
    SamplerRig rig;
    // A counter that cannot be added is reported on every sample, the reset one included, while
    // the others still give values from the second sample on.
    rig.counters.script.unaddable = { std::string(counters::disk_transfer_time_path) };
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        auto const sample = rig.sample(index == 0);
        EXPECT_EQ(sample.issues, (std::vector<std::string> { "磁盘延迟计数器暂不可用" }));
        EXPECT_FALSE(sample.disk_latency_ms);
        EXPECT_EQ(sample.cpu_percent.has_value(), index > 0);
        rig.now += 1s;
    }
}

TEST(ResourceSampler, ClosesTheQueryWhenACollectionFails)
{
    SamplerRig rig;
    (void)rig.sample(true);
    // A failed collection reports one issue, gives no values and closes the query.
    rig.counters.script.collect_fails = true;
    rig.now += 1s;
    auto const failed = rig.sample();
    EXPECT_EQ(failed.issues, (std::vector<std::string> { "Windows 性能数据采集失败" }));
    EXPECT_EQ(counter_fields(failed), no_counter_values);
    EXPECT_EQ(rig.counters.script.queries_open, 0);

    rig.counters.script.collect_fails = false;
    rig.now += 1s;
    // The next sample opens a new query and, since this is that query's first collection, gives no
    // values and no issue.
    auto const next = rig.sample();
    EXPECT_EQ(rig.counters.script.queries_opened, 2);
    EXPECT_EQ(counter_fields(next), no_counter_values) << "the new query's first collection";
    EXPECT_TRUE(next.issues.empty());
}

TEST(ResourceSampler, ListsEveryGapInStepOrder)
{
    SamplerRig rig;
    for (auto const path : counter_paths)
        rig.counters.script.unaddable.emplace_back(path);
    // A memory status the sampler refuses, no drive space, an unreadable scheme and mains state
    // 255 each add one issue.
    rig.system.memory = system_info::MemoryStatus { 1, 2 };
    rig.drives.spaces.clear();
    rig.scheme = Error("Windows 暂时无法读取电源计划");
    rig.ac_line = 255;
    auto const sample = rig.sample(true);
    // Counter issues come first in path order, then memory, drive, scheme and mains.
    EXPECT_EQ(sample.issues,
        (std::vector<std::string> { "CPU 计数器暂不可用", "内存提交计数器暂不可用", "内存换页计数器暂不可用",
            "磁盘延迟计数器暂不可用", "磁盘队列计数器暂不可用", "物理内存信息暂不可用", "系统盘空间信息暂不可用",
            "当前电源计划暂不可用", "交流电连接状态暂不可用" }));
    // Without space figures the label is still C:.
    EXPECT_EQ(sample.system_drive, (DriveInfo { "C:", std::nullopt, std::nullopt }));
    EXPECT_EQ(sample.power, PowerSchemeInfo {});

    // Now the query cannot open and the drive folder is unknown.
    rig.counters.script.open_fails = true;
    rig.drives.folder.reset();
    rig.ac_line.reset();
    rig.system.memory.reset();
    auto const nothing = rig.sample(true);
    // One initialisation issue replaces the five counter issues, and the missing folder gives a
    // location issue and a fallback label.
    EXPECT_EQ(nothing.issues,
        (std::vector<std::string> { "Windows 性能计数器初始化失败", "物理内存信息暂不可用", "系统盘位置暂不可用",
            "当前电源计划暂不可用", "交流电连接状态暂不可用" }));
    EXPECT_EQ(nothing.system_drive, (DriveInfo { "系统盘", std::nullopt, std::nullopt }));
    EXPECT_FALSE(nothing.memory_total_bytes);
}

TEST(ResourceSampler, ReadsTheMainsState)
{
    struct Case {
        std::optional<std::uint8_t> line;
        std::optional<bool> on_ac;
    };
    Case const cases[]
        = { { 0, false }, { 1, true }, { 255, std::nullopt }, { 2, std::nullopt }, { std::nullopt, std::nullopt } };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.line ? int(*c.line) : -1);
        SamplerRig rig;
        rig.ac_line = c.line;
        auto const sample = rig.sample(true);
        EXPECT_EQ(sample.power.on_ac, c.on_ac);
        EXPECT_EQ(sample.issues.size(), c.on_ac ? 0u : 1u);
    }
}

TEST(ResourceSample, WritesEveryKeyInOrderWithNulls)
{
    ResourceSample sample;
    sample.timestamp_ms = 1'700'000'000'123;
    sample.cpu_percent = 12.5;
    sample.memory_available_bytes = 1024;
    sample.memory_total_bytes = 4096;
    sample.disk_latency_ms = 12;
    sample.system_drive = { "系统盘", std::nullopt, std::nullopt };
    sample.power = { std::nullopt, std::nullopt, false };
    sample.issues = { "内存提交计数器暂不可用" };
    // Optionals left unset are written as null in a fixed key order; disk latency is written as
    // 12.0, while byte counts are integers.
    EXPECT_EQ(records::write_record_compact(sample),
        R"({"timestampMs":1700000000123,"cpuPercent":12.5,"memoryAvailableBytes":1024,"memoryTotalBytes":4096,)"
        R"("commitPercent":null,"pagesInputPerSec":null,"diskLatencyMs":12.0,"diskQueueLength":null,)"
        R"("systemDrive":{"label":"系统盘","freeBytes":null,"totalBytes":null},)"
        R"("power":{"schemeId":null,"schemeName":null,"onAc":false},"issues":["内存提交计数器暂不可用"]})");
}
