#pragma once

// Timing for the benchmarks: tasks take turns, round after round, so that whatever else the machine
// does disturbs them alike; each task's fastest round is its figure. A quick run times one round.

#include "quick_run.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

namespace kavrion::bench {

struct Rounds {
    int at_least = 5;
    double seconds = 3.0; // all tasks together
};

// The fastest time of each task, in seconds.
inline std::vector<double> fastest_times(std::vector<std::function<void()>> const& tasks, Rounds rounds = {})
{
    using Clock = std::chrono::steady_clock;
    if (is_quick_run())
        rounds = { .at_least = 1, .seconds = 0 };
    std::vector<double> fastest(tasks.size(), std::numeric_limits<double>::infinity());
    auto const start = Clock::now();
    for (int round = 0;; ++round) {
        double const elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (round >= rounds.at_least && elapsed >= rounds.seconds)
            break;
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            auto const before = Clock::now();
            tasks[i]();
            fastest[i] = std::min(fastest[i], std::chrono::duration<double>(Clock::now() - before).count());
        }
    }
    return fastest;
}

// Times ours against theirs on the same bytes and prints both throughputs and their ratio;
// true when ours is not slower.
inline bool compare_throughput(std::string_view title, std::size_t bytes, std::string_view ours_name,
    std::function<void()> ours, std::string_view theirs_name, std::function<void()> theirs)
{
    auto const times = fastest_times({ std::move(ours), std::move(theirs) });
    double const ours_rate = static_cast<double>(bytes) / 1e6 / times[0];
    double const theirs_rate = static_cast<double>(bytes) / 1e6 / times[1];
    bool const met = ours_rate >= theirs_rate;
    std::printf("%.*s (%zu bytes)\n", static_cast<int>(title.size()), title.data(), bytes);
    std::printf("  %-34.*s %9.1f MB/s\n", static_cast<int>(ours_name.size()), ours_name.data(), ours_rate);
    std::printf("  %-34.*s %9.1f MB/s\n", static_cast<int>(theirs_name.size()), theirs_name.data(), theirs_rate);
    std::printf("  %-34s %9.2f %s\n", "ratio (ours / theirs)", ours_rate / theirs_rate, met ? "ok" : "SLOWER");
    return met;
}

}
