#pragma once

// The client's start-up trace (KAVRION_STARTUP_TRACE=1) read back as a table of phases, each the
// time from the spawn in milliseconds.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace kavrion::bench {

struct PhaseTime {
    std::string phase; // the trace's phase name and detail, or a summary of the page's requests
    double ms = 0;
};

// The phases of one start in the order they happened; spawn_ms is the spawn on the same clock.
std::vector<PhaseTime> read_startup_phases(std::filesystem::path const& trace, double spawn_ms);

// Whether the trace holds the phase by the time it was read.
bool trace_holds(std::filesystem::path const& trace, std::string const& phase);

// The median of each phase over the starts, in the order of the medians; a phase missing from some
// starts is marked with how many held it.
void print_phase_table(char const* title, std::vector<std::vector<PhaseTime>> const& starts);

}
