#pragma once

// For tests: plans, names and a mains line as the test sets them, each able to fail, and changes
// made right before a chosen call, as another program or the user would make them meanwhile.

#include "platform/power/power_plans.h"

#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace kavrion::power {

enum class PowerCall : std::uint8_t { ActivePlan, PlanName, SetActivePlan, AcLineStatus };

class FakePowerPlans final : public PowerPlans {
public:
    // Between calls only.
    std::optional<Guid> active; // none: the read fails
    std::map<Guid, std::vector<std::uint8_t>> names; // a plan without one: the read fails
    std::optional<std::uint8_t> ac_line = ac_online; // none: the read fails
    bool refuse_set = false;
    bool ignore_set = false; // a switch that reports success and changes nothing

    // Runs right before the nth call of that kind (counted from 1).
    void before(PowerCall call, int nth, std::function<void(FakePowerPlans&)> change)
    {
        std::lock_guard lock(m_mutex);
        m_changes.push_back({ call, nth, std::move(change) });
    }

    int calls(PowerCall call) const
    {
        std::lock_guard lock(m_mutex);
        auto const found = m_counts.find(call);
        return found == m_counts.end() ? 0 : found->second;
    }

    std::optional<Guid> active_plan() override
    {
        std::lock_guard lock(m_mutex);
        count(PowerCall::ActivePlan);
        return active;
    }

    std::optional<std::vector<std::uint8_t>> plan_name(Guid const& plan) override
    {
        std::lock_guard lock(m_mutex);
        count(PowerCall::PlanName);
        auto const found = names.find(plan);
        if (found == names.end())
            return std::nullopt;
        return found->second;
    }

    bool set_active_plan(Guid const& plan) override
    {
        std::lock_guard lock(m_mutex);
        count(PowerCall::SetActivePlan);
        if (refuse_set)
            return false;
        if (!ignore_set)
            active = plan;
        return true;
    }

    std::optional<std::uint8_t> ac_line_status() override
    {
        std::lock_guard lock(m_mutex);
        count(PowerCall::AcLineStatus);
        return ac_line;
    }

private:
    struct Change {
        PowerCall call;
        int nth;
        std::function<void(FakePowerPlans&)> change;
    };

    void count(PowerCall call)
    {
        int const nth = ++m_counts[call];
        for (auto const& planned : m_changes) {
            if (planned.call == call && planned.nth == nth)
                planned.change(*this);
        }
    }

    mutable std::mutex m_mutex;
    std::map<PowerCall, int> m_counts;
    std::vector<Change> m_changes;
};

}
