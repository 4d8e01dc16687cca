/*
 * Measures elapsed time from construction with the injected clock; left() clamps to zero instead
 * of going negative.
 */
#include "equipment_detection/scan_budget.h"

namespace kavrion::equipment_detection {

// m_start reads m_clock, which works only because m_clock is declared before m_start in the class.
ScanBudget::ScanBudget(MonotonicClock clock)
    : m_clock(std::move(clock))
    , m_start(m_clock())
{
}

bool ScanBudget::spent() const { return m_clock() - m_start >= scan_time_budget; }

std::chrono::milliseconds ScanBudget::left() const
{
    auto const passed = m_clock() - m_start;
    if (passed >= scan_time_budget)
        return std::chrono::milliseconds(0);
    return std::chrono::duration_cast<std::chrono::milliseconds>(scan_time_budget - passed);
}

}
