#pragma once

// The time one peripheral scan may spend, shared by its stages.

#include "equipment_detection/peripheral_candidate.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace kavrion::equipment_detection {

using Instant = std::chrono::steady_clock::time_point;
// Monotonic; tests pass their own so that seconds pass at once.
using MonotonicClock = std::function<Instant()>;

inline constexpr std::chrono::seconds scan_time_budget { 5 };

class ScanBudget {
public:
    // The scan starts now.
    explicit ScanBudget(MonotonicClock clock);

    // Five seconds or more have passed since the start.
    bool spent() const;
    // What is left of the five seconds, none once they are spent.
    std::chrono::milliseconds left() const;

private:
    MonotonicClock m_clock;
    Instant m_start;
};

// What the stages of one scan gather, in the order they found it.
struct ScanFindings {
    std::vector<PeripheralCandidate> candidates;
    std::vector<std::string> issues;
};

}
