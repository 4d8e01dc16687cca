/*
 * Implements counter queries over the Linux kernel's text statistics. Each added English path is
 * matched to one of five sources, and every collection reads just the files those sources need
 * into a Collection stamped by the injected clock. A query keeps its last two collections:
 * processor time, pages input and disk transfer time are differences between them, while committed
 * bytes and queue length use only the last. So collect must run once before any value reads back,
 * and twice before a rate is valid. Adding a counter reads its source once and refuses the counter
 * if that read fails.
 */
#include "platform/counters/proc_counters.h"

#include "platform/counters/proc_readers.h"
#include "platform/files/regular_file.h"
#include "platform/system_info/meminfo.h"

#include <algorithm>
#include <array>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace kavrion::counters {

namespace {

    constexpr std::size_t proc_file_limit = 4 * 1024 * 1024;
    constexpr double percent = 100;
    constexpr double milliseconds_per_second = 1000;

    enum class Source : std::uint8_t { ProcessorTime, CommittedBytes, PagesInput, DiskTransferTime, DiskQueueLength };

    struct KnownCounter {
        std::string_view path;
        Source source;
    };

    // Lookup compares whole paths byte for byte, so a caller's path must match one of these
    // exactly.
    constexpr std::array known_counters {
        KnownCounter { processor_time_path, Source::ProcessorTime },
        KnownCounter { committed_bytes_path, Source::CommittedBytes },
        KnownCounter { pages_input_path, Source::PagesInput },
        KnownCounter { disk_transfer_time_path, Source::DiskTransferTime },
        KnownCounter { disk_queue_length_path, Source::DiskQueueLength },
    };

    struct DiskTotals {
        std::uint64_t transfers = 0;
        std::uint64_t transfer_ms = 0;
        std::uint64_t in_flight = 0;
    };

    struct Commit {
        std::uint64_t committed = 0;
        std::uint64_t limit = 0;
    };

    // What one collection saw; a source that could not be read stays empty.
    struct Collection {
        std::chrono::steady_clock::time_point at;
        std::optional<CpuTimes> cpu;
        std::optional<Commit> commit;
        std::optional<std::uint64_t> major_faults;
        std::optional<DiskTotals> disks;
    };

    // Any failed read gives nothing, so callers treat the source as unreadable.
    std::optional<std::string> read_text(std::filesystem::path const& path)
    {
        auto file = files::read_file_bounded(path, proc_file_limit);
        if (!file.ok())
            return std::nullopt;
        return std::move(file.bytes);
    }

    bool is_physical_disk(std::filesystem::path const& block_devices, std::string const& name)
    {
        // The name is joined onto the block device directory, so names that are empty, name the
        // directory itself or its parent, or contain a slash are refused.
        if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
            return false;
        struct stat info { };
        // Only entries with a "device" entry under block_devices count. Any stat failure leaves
        // the disk out.
        return ::stat((block_devices / name / "device").c_str(), &info) == 0;
    }

    std::optional<DiskTotals> read_disks(ProcSources const& sources)
    {
        auto const text = read_text(sources.diskstats);
        if (!text)
            return std::nullopt;
        // Stays empty until a physical disk is seen. A diskstats file with no physical disks
        // therefore makes the disk source absent, and its counters cannot be added.
        std::optional<DiskTotals> totals;
        for (auto const& disk : parse_diskstats(*text)) {
            if (!is_physical_disk(sources.block_devices, disk.name))
                continue;
            totals = totals.value_or(DiskTotals {});
            totals->transfers += disk.reads + disk.writes;
            totals->transfer_ms += disk.read_ms + disk.write_ms;
            // Sums over physical disks; for example, two disks with 3 and 1 I/Os in flight give a
            // queue of 4.
            totals->in_flight += disk.in_flight;
        }
        return totals;
    }

    std::optional<Commit> read_commit(ProcSources const& sources)
    {
        auto const text = read_text(sources.meminfo);
        if (!text)
            return std::nullopt;
        auto const committed = system_info::meminfo_bytes(*text, "Committed_AS");
        auto const limit = system_info::meminfo_bytes(*text, "CommitLimit");
        // Both fields are needed; either one missing makes the whole source unreadable.
        if (!committed || !limit)
            return std::nullopt;
        return Commit { *committed, *limit };
    }

    std::optional<CpuTimes> read_cpu(ProcSources const& sources)
    {
        auto const text = read_text(sources.stat);
        return text ? parse_cpu_times(*text) : std::nullopt;
    }

    std::optional<std::uint64_t> read_major_faults(ProcSources const& sources)
    {
        auto const text = read_text(sources.vmstat);
        return text ? vmstat_value(*text, "pgmajfault") : std::nullopt;
    }

    // Reads only the sources of the counters added.
    Collection collect_sources(ProcSources const& sources, std::vector<Source> const& added)
    {
        auto const wants = [&](Source source) { return std::ranges::find(added, source) != added.end(); };
        // The clock is read before any file, so at marks the start of this collection.
        Collection collection { sources.now() };
        if (wants(Source::ProcessorTime))
            collection.cpu = read_cpu(sources);
        if (wants(Source::CommittedBytes))
            collection.commit = read_commit(sources);
        if (wants(Source::PagesInput))
            collection.major_faults = read_major_faults(sources);
        // Both disk counters share one read of diskstats.
        if (wants(Source::DiskTransferTime) || wants(Source::DiskQueueLength))
            collection.disks = read_disks(sources);
        return collection;
    }

    // Does the same read a collection would do, so a counter is accepted only if its source can be
    // read now. A later collection may still find the source missing, and the counter then reads
    // as invalid data.
    bool source_present(ProcSources const& sources, Source source)
    {
        switch (source) {
        case Source::ProcessorTime:
            return read_cpu(sources).has_value();
        case Source::CommittedBytes:
            return read_commit(sources).has_value();
        case Source::PagesInput:
            return read_major_faults(sources).has_value();
        case Source::DiskTransferTime:
        case Source::DiskQueueLength:
            return read_disks(sources).has_value();
        }
        return false;
    }

    FormattedValue valid(double value) { return { true, CounterStatus::ValidData, value }; }
    // read is true here: the call worked but the value is unusable. The default FormattedValue
    // instead reports that the call itself failed.
    constexpr FormattedValue invalid { true, CounterStatus::InvalidData, 0 };

    // A counter that went backwards (a wrapped or reset count) gives no rate.
    template<typename T>
    std::optional<double> increase(T earlier, T later)
    {
        if (later < earlier)
            return std::nullopt;
        return static_cast<double>(later - earlier);
    }

    FormattedValue processor_time(Collection const& previous, Collection const& last)
    {
        if (!previous.cpu || !last.cpu)
            return invalid;
        auto const total = increase(previous.cpu->total, last.cpu->total);
        auto const idle = increase(previous.cpu->idle, last.cpu->idle);
        // A total of zero means no ticks passed, and dividing by it would give NaN.
        if (!total || !idle || *total == 0)
            return invalid;
        // Example: idle grew by 30 ticks and total by 100, giving 100 × (1 − 0.3) = 70.
        return valid(percent * (1 - *idle / *total));
    }

    FormattedValue committed_bytes(Collection const& last)
    {
        if (!last.commit || last.commit->limit == 0)
            return invalid;
        // Example: 6 GiB committed of an 8 GiB limit gives 75.
        return valid(percent * static_cast<double>(last.commit->committed) / static_cast<double>(last.commit->limit));
    }

    FormattedValue pages_input(Collection const& previous, Collection const& last)
    {
        if (!previous.major_faults || !last.major_faults)
            return invalid;
        auto const faults = increase(*previous.major_faults, *last.major_faults);
        std::chrono::duration<double> const elapsed = last.at - previous.at;
        // Zero or negative elapsed time, such as two identical clock readings, gives invalid data
        // instead of a division by zero.
        if (!faults || elapsed.count() <= 0)
            return invalid;
        // Example: 120 major faults over 2 s give 60 per second.
        return valid(*faults / elapsed.count());
    }

    FormattedValue disk_transfer_time(Collection const& previous, Collection const& last)
    {
        if (!previous.disks || !last.disks)
            return invalid;
        auto const transfers = increase(previous.disks->transfers, last.disks->transfers);
        auto const busy = increase(previous.disks->transfer_ms, last.disks->transfer_ms);
        if (!transfers || !busy)
            return invalid;
        // Milliseconds of transfer time per completed transfer, turned into seconds: 250 ms over
        // 50 transfers gives 0.005. An interval with no transfers reads as 0, not as invalid.
        return valid(*transfers == 0 ? 0 : *busy / *transfers / milliseconds_per_second);
    }

    FormattedValue disk_queue_length(Collection const& last)
    {
        if (!last.disks)
            return invalid;
        // A plain count taken at the last collection and summed over the physical disks.
        return valid(static_cast<double>(last.disks->in_flight));
    }

    class ProcQuery final : public CounterQuery {
    public:
        explicit ProcQuery(ProcSources sources)
            : m_sources(std::move(sources))
        {
        }

        std::optional<CounterHandle> add_english_counter(std::string_view path) override
        {
            auto const known = std::ranges::find(known_counters, path, &KnownCounter::path);
            // An unknown path or an unreadable source gives no handle and adds nothing.
            if (known == known_counters.end() || !source_present(m_sources, known->source))
                return std::nullopt;
            m_added.push_back(known->source);
            // Handles index m_added, so the same path added twice gives two handles for one
            // source.
            return m_added.size() - 1;
        }

        bool collect() override
        {
            // With nothing added, no file is read and the call reports failure, leaving both
            // collections as they were.
            if (m_added.empty())
                return false;
            // The new collection becomes m_last and the former last moves to m_previous. After the
            // first call, m_previous therefore still holds nothing.
            m_previous = std::exchange(m_last, collect_sources(m_sources, m_added));
            return true;
        }

        FormattedValue formatted_value(CounterHandle counter) override
        {
            // The read flag is false for a handle this query never gave, or when nothing has been
            // collected yet.
            if (counter >= m_added.size() || !m_last)
                return {};
            // Before a second collection, rates are worked out against an empty collection. Its
            // missing sources make them invalid, while the single-collection counters are already
            // valid.
            Collection const none;
            Collection const& previous = m_previous ? *m_previous : none;
            switch (m_added[counter]) {
            case Source::ProcessorTime:
                return processor_time(previous, *m_last);
            case Source::CommittedBytes:
                return committed_bytes(*m_last);
            case Source::PagesInput:
                return pages_input(previous, *m_last);
            case Source::DiskTransferTime:
                return disk_transfer_time(previous, *m_last);
            case Source::DiskQueueLength:
                return disk_queue_length(*m_last);
            }
            return {};
        }

    private:
        ProcSources m_sources;
        std::vector<Source> m_added;
        std::optional<Collection> m_previous;
        std::optional<Collection> m_last;
    };

}

ProcCounters::ProcCounters(ProcSources sources)
    : m_sources(std::move(sources))
{
}

// Each query gets its own copy of the sources, and opening one cannot fail, so this never returns
// null.
std::unique_ptr<CounterQuery> ProcCounters::open_query() { return std::make_unique<ProcQuery>(m_sources); }

}
