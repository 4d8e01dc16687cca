#pragma once

// The test run starts every benchmark once with KAVRION_BENCH_QUICK=1 to prove that it still runs to
// its end: a quick run measures as little as it can, and its figures judge nothing, so a missed goal
// does not fail it. scripts/bench runs the benchmarks in full and judges their goals.

#include <cstdio>
#include <cstdlib>

namespace kavrion::bench {

inline bool is_quick_run()
{
    char const* quick = std::getenv("KAVRION_BENCH_QUICK");
    return quick != nullptr && *quick != '\0';
}

// The exit code of a run whose goals were met or missed.
inline int exit_code_for(bool goals_met)
{
    if (!goals_met && is_quick_run()) {
        std::printf("a quick run: the missed goal is not judged\n");
        return 0;
    }
    return goals_met ? 0 : 1;
}

}
