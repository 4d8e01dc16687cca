#pragma once

// The status of the power plans that every power command answers with: the active plan and what
// the pending journal says about it.

#include "common/result.h"
#include "platform/files/files.h"
#include "platform/power/power_plans.h"
#include "records/record_form.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace kavrion::device_diagnostics {

struct PowerStatus {
    std::string active_scheme_id;
    std::string active_scheme_name;
    bool can_restore = false; // a pending journal, and its target plan is active
    std::optional<std::string> previous_scheme_name; // the journal's
    std::optional<std::string> message;
    bool operator==(PowerStatus const&) const = default;
};

// The power part of a resource sample.
struct PowerSchemeInfo {
    std::optional<std::string> scheme_id;
    std::optional<std::string> scheme_name;
    std::optional<bool> on_ac;
    bool operator==(PowerSchemeInfo const&) const = default;
};

// What a power operation works with. Every read is fresh: nothing is kept between commands.
struct PowerContext {
    power::PowerPlans& plans;
    files::Files& files;
    std::filesystem::path journal_path;
    std::function<bool()> session_current; // the login of the command still holds
};

Result<PowerStatus> power_status_read(PowerContext const& context);
// Re-checks the login first.
Result<PowerStatus> power_status_read_rechecked(PowerContext const& context);
std::string power_status_to_json(PowerStatus const& status);

}

namespace kavrion::records {

template<>
struct RecordForm<device_diagnostics::PowerStatus> {
    static constexpr std::string_view name = "PowerStatus";
    static constexpr auto fields = std::tuple {
        field("activeSchemeId", &device_diagnostics::PowerStatus::active_scheme_id),
        field("activeSchemeName", &device_diagnostics::PowerStatus::active_scheme_name),
        field("canRestore", &device_diagnostics::PowerStatus::can_restore),
        field("previousSchemeName", &device_diagnostics::PowerStatus::previous_scheme_name),
        field("message", &device_diagnostics::PowerStatus::message),
    };
};

template<>
struct RecordForm<device_diagnostics::PowerSchemeInfo> {
    static constexpr std::string_view name = "PowerSchemeInfo";
    static constexpr auto fields = std::tuple {
        field("schemeId", &device_diagnostics::PowerSchemeInfo::scheme_id),
        field("schemeName", &device_diagnostics::PowerSchemeInfo::scheme_name),
        field("onAc", &device_diagnostics::PowerSchemeInfo::on_ac),
    };
};

}
