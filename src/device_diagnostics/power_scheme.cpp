/*
 * Reads the active power plan as lower-case GUID text with a display name, and switches only to
 * Balanced or Power saver. A plan whose name cannot be read still gives a result, named by
 * fallback_name; only a failed read of the active plan itself is an error.
 */
#include "device_diagnostics/power_scheme.h"

#include "platform/power/guid_text.h"
#include "platform/power/known_plans.h"
#include "platform/registry/registry_text.h"

#include <algorithm>
#include <span>

namespace kavrion::device_diagnostics {

namespace {

    constexpr std::string_view unreadable_plan_text = "Windows 暂时无法读取电源计划";

    // For a plan whose friendly name cannot be read.
    std::string_view fallback_name(std::string_view scheme_id)
    {
        // Matched against the known plans' texts, so any other plan id gets the generic
        // custom-plan name.
        if (scheme_id == power::balanced_plan)
            return "平衡";
        if (scheme_id == power::power_saver_plan)
            return "节能";
        return "自定义电源计划";
    }

}

Result<ActiveScheme> power_get_active_scheme(power::PowerPlans& plans)
{
    auto const active = plans.active_plan();
    if (!active)
        return Error(unreadable_plan_text);
    auto id = power::guid_text(*active);
    auto const buffer = plans.plan_name(*active);
    if (!buffer)
        return ActiveScheme { id, std::string(fallback_name(id)) };
    // Up to the first zero unit, or all of the buffer without one; unpaired surrogates replaced.
    std::span<std::uint8_t const> const units(buffer->data(), std::min(buffer->size(), power::plan_name_buffer_bytes));
    return ActiveScheme { std::move(id), registry::string_value_text(units) };
}

bool power_set_active_scheme(power::PowerPlans& plans, std::string_view scheme_id)
{
    if (scheme_id != power::balanced_plan && scheme_id != power::power_saver_plan)
        return false;
    auto const plan = power::guid_from_text(scheme_id);
    return plan && plans.set_active_plan(*plan);
}

}
