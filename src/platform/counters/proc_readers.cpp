/*
 * Parses the kernel's /proc/stat, /proc/vmstat and /proc/diskstats text. Lines are walked one at a
 * time and split into blank-separated words. A field is taken as a number only when the whole word
 * is an unsigned decimal that fits in 64 bits. Each parser stops or skips lines as its format
 * needs, and gives nothing, or no entries, when nothing usable is found.
 */
#include "platform/counters/proc_readers.h"

#include <array>
#include <charconv>

namespace kavrion::counters {

namespace {

    // Splits at runs of blanks.
    class Words {
    public:
        explicit Words(std::string_view text)
            : m_text(text)
        {
        }
        std::optional<std::string_view> next()
        {
            // Only spaces and tabs separate words; a carriage return, for instance, stays part of
            // a word.
            auto const start = m_text.find_first_not_of(" \t");
            if (start == std::string_view::npos)
                return std::nullopt;
            m_text.remove_prefix(start);
            auto const end = m_text.find_first_of(" \t");
            auto const word = m_text.substr(0, end);
            // When no blank follows, the rest of the text is consumed and the next call returns
            // nothing.
            m_text = end == std::string_view::npos ? std::string_view() : m_text.substr(end);
            return word;
        }

    private:
        std::string_view m_text;
    };

    std::optional<std::uint64_t> number(std::optional<std::string_view> word)
    {
        if (!word || word->empty())
            return std::nullopt;
        std::uint64_t value = 0;
        auto const [end, error] = std::from_chars(word->data(), word->data() + word->size(), value);
        // Rejects signs, trailing characters such as "12kB", and values beyond 64 bits.
        if (error != std::errc() || end != word->data() + word->size())
            return std::nullopt;
        return value;
    }

    template<typename Visit>
    void for_each_line(std::string_view text, Visit const& visit)
    {
        while (!text.empty()) {
            auto const end = text.find('\n');
            // The visitor returns false to stop the walk early.
            if (!visit(text.substr(0, end)))
                return;
            // A final newline ends the walk without visiting an empty line, while blank lines in
            // between are visited as empty strings.
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        }
    }

    // user, nice, system, idle, iowait, irq, softirq, steal.
    constexpr std::size_t cpu_states = 8;
    constexpr std::size_t idle_state = 3;
    constexpr std::size_t iowait_state = 4;

    // After major, minor and the name: the fields up to the I/Os in progress.
    constexpr std::size_t disk_fields = 9;

}

std::optional<CpuTimes> parse_cpu_times(std::string_view stat)
{
    std::optional<CpuTimes> times;
    for_each_line(stat, [&](std::string_view line) {
        Words words(line);
        // Only the exact word "cpu" matches, so per-processor lines such as "cpu0" are passed
        // over.
        if (words.next() != "cpu")
            return true;
        CpuTimes found;
        for (std::size_t state = 0; state < cpu_states; ++state) {
            auto const ticks = number(words.next());
            // Fewer than eight numbers, a malformed number or a sum that would overflow ends the
            // walk with nothing.
            if (!ticks || *ticks > UINT64_MAX - found.total)
                return false;
            found.total += *ticks;
            if (state == idle_state || state == iowait_state)
                found.idle += *ticks;
        }
        times = found;
        // Stops after the first cpu line; any fields after the eighth are ignored.
        return false;
    });
    return times;
}

std::optional<std::uint64_t> vmstat_value(std::string_view vmstat, std::string_view name)
{
    std::optional<std::uint64_t> value;
    for_each_line(vmstat, [&](std::string_view line) {
        Words words(line);
        if (words.next() != name)
            return true;
        // The first matching line decides: a bad value gives nothing rather than a search further
        // down.
        value = number(words.next());
        return false;
    });
    return value;
}

std::vector<DiskLine> parse_diskstats(std::string_view diskstats)
{
    std::vector<DiskLine> disks;
    for_each_line(diskstats, [&](std::string_view line) {
        Words words(line);
        // Lines that do not begin with major and minor numbers are skipped.
        if (!number(words.next()) || !number(words.next()))
            return true;
        auto const name = words.next();
        std::array<std::uint64_t, disk_fields> fields {};
        for (auto& field : fields) {
            auto const value = number(words.next());
            if (!value)
                return true;
            field = *value;
        }
        // Takes reads completed, read ms, writes completed, write ms and in-flight I/Os from
        // positions 0, 3, 4, 7 and 8 of the nine fields; any further fields are ignored.
        disks.push_back({ std::string(*name), fields[0], fields[3], fields[4], fields[7], fields[8] });
        return true;
    });
    return disks;
}

}
