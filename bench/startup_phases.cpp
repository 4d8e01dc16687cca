/*
 * Turns a start-up trace file into timed phases relative to the spawn. Lines are parsed into
 * marks, and any without the trace prefix are dropped. Request marks seen before the Ready mark
 * are reduced to a few summary rows by PageRequests, and every other phase name keeps its first
 * occurrence. The result is sorted by time. print_phase_table groups such lists by phase name
 * across starts, takes each name's median, and prints the names in the order of their medians.
 */
#include "startup_phases.h"

#include "common/startup_trace.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

namespace kavrion::bench {

namespace {

    using startup_trace::Phase;
    using startup_trace::phase_name;

    struct Mark {
        double ms = 0;
        std::string phase;
        std::string detail;
    };

    // Each line reads as prefix, ms, phase and an optional one-word detail; lines that fail to
    // parse are skipped, and a file that cannot be opened yields no marks.
    std::vector<Mark> read_marks(std::filesystem::path const& trace)
    {
        std::vector<Mark> marks;
        std::ifstream file(trace);
        std::string line;
        while (std::getline(file, line)) {
            std::istringstream words(line);
            std::string prefix;
            Mark mark;
            if (!(words >> prefix >> mark.ms >> mark.phase) || prefix != startup_trace::line_prefix)
                continue;
            words >> mark.detail;
            marks.push_back(std::move(mark));
        }
        return marks;
    }

    bool ends_with_any(std::string const& path, std::initializer_list<std::string_view> endings)
    {
        return std::any_of(endings.begin(), endings.end(), [&](std::string_view ending) { return path.ends_with(ending); });
    }

    // What the main page asked for up to its "ready": its document, its first and last module, its
    // last style sheet and its last picture or font. The assistant's pages live under mini/.
    struct PageRequests {
        std::optional<double> document, first_module, last_module, last_sheet, last_picture;

        // Assistant paths are skipped. Only the first index.html counts. A later index.html
        // matches none of the branches and is ignored. .js sets the first module once and moves
        // the last module each time.
        void add(std::string const& path, double ms)
        {
            if (path.find("mini/") != std::string::npos)
                return;
            if (path.ends_with("index.html") && !document)
                document = ms;
            else if (path.ends_with(".js")) {
                if (!first_module)
                    first_module = ms;
                last_module = ms;
            } else if (path.ends_with(".css"))
                last_sheet = ms;
            else if (ends_with_any(path, { ".png", ".jpg", ".jpeg", ".webp", ".avif", ".svg", ".gif", ".ico", ".woff",
                         ".woff2", ".ttf", ".otf", ".mp4", ".webm" }))
                last_picture = ms;
        }

        // Only the kinds actually seen get a row, so a page with no pictures has no picture row.
        void append_to(std::vector<PhaseTime>& phases) const
        {
            std::array<std::pair<char const*, std::optional<double>>, 5> const rows { {
                { "main page: document requested", document },
                { "main page: first module requested", first_module },
                { "main page: last module requested", last_module },
                { "main page: last style sheet requested", last_sheet },
                { "main page: last picture or font requested", last_picture },
            } };
            for (auto const& [name, ms] : rows) {
                if (ms)
                    phases.push_back({ name, *ms });
            }
        }
    };

    // Takes the upper middle value, e.g. index 2 of four; needs a non-empty list, which every list
    // print_phase_table builds is.
    double median(std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }

}

std::vector<PhaseTime> read_startup_phases(std::filesystem::path const& trace, double spawn_ms)
{
    std::vector<PhaseTime> phases;
    PageRequests requests;
    bool ready = false;
    for (auto const& mark : read_marks(trace)) {
        // Example: a mark at 1530 ms with the spawn at 1500 ms becomes 30 ms.
        double const ms = mark.ms - spawn_ms;
        if (mark.phase == phase_name(Phase::Request)) {
            if (!ready)
                requests.add(mark.detail, ms);
            continue;
        }
        // Ready is set before the Ready mark itself is stored, so the mark becomes a phase and
        // every request after it is ignored.
        ready = ready || mark.phase == phase_name(Phase::Ready);
        std::string name = mark.detail.empty() ? mark.phase : mark.phase + " " + mark.detail;
        // The same name seen again keeps the time of its first appearance in the file.
        bool const seen
            = std::any_of(phases.begin(), phases.end(), [&](PhaseTime const& phase) { return phase.phase == name; });
        if (!seen)
            phases.push_back({ std::move(name), ms });
    }
    requests.append_to(phases);
    // The request rows are appended last and land in place by time; stable_sort keeps file order
    // among equal times.
    std::stable_sort(
        phases.begin(), phases.end(), [](PhaseTime const& a, PhaseTime const& b) { return a.ms < b.ms; });
    return phases;
}

// Reads the whole file on each call and builds names the same way read_startup_phases does, but
// here Request marks are matched individually.
bool trace_holds(std::filesystem::path const& trace, std::string const& phase)
{
    auto const marks = read_marks(trace);
    return std::any_of(marks.begin(), marks.end(), [&](Mark const& mark) {
        return (mark.detail.empty() ? mark.phase : mark.phase + " " + mark.detail) == phase;
    });
}

void print_phase_table(char const* title, std::vector<std::vector<PhaseTime>> const& starts)
{
    std::map<std::string, std::vector<double>> times;
    for (auto const& start : starts) {
        for (auto const& phase : start)
            times[phase.phase].push_back(phase.ms);
    }
    std::vector<std::pair<double, std::string>> rows;
    for (auto const& [phase, values] : times)
        rows.emplace_back(median(values), phase);
    std::sort(rows.begin(), rows.end());
    std::printf("%s (medians of %zu starts, ms from the spawn)\n", title, starts.size());
    for (auto const& [ms, phase] : rows) {
        // With lists from read_startup_phases, where each name appears at most once per start,
        // this counts the starts that reached the phase.
        auto const held = times[phase].size();
        if (held == starts.size())
            std::printf("  %9.1f  %s\n", ms, phase.c_str());
        else
            std::printf("  %9.1f  %s (in %zu of %zu)\n", ms, phase.c_str(), held, starts.size());
    }
}

}
