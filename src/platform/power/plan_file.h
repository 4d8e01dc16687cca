#pragma once

// The plans of a machine without power-profiles-daemon, kept in "power-plans.json" beside the
// emulated registry: which plan is active, and each plan's GUID text and name. A missing file is a
// fresh machine's plans, Balanced active.

#include "common/result.h"
#include "platform/files/files.h"
#include "platform/power/power_plans.h"
#include "records/record_form.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion::power {

inline constexpr std::string_view plan_file_name = "power-plans.json";

struct StoredPlan {
    std::string id; // GUID text
    std::string name;
    bool operator==(StoredPlan const&) const = default;
};

struct StoredPlans {
    std::string active; // GUID text
    std::vector<StoredPlan> plans;
    bool operator==(StoredPlans const&) const = default;
};

StoredPlans default_stored_plans();

// The file's text; every GUID text must be one.
Result<StoredPlans> stored_plans_from_text(std::string_view text);
std::string stored_plans_to_text(StoredPlans const& plans);

// Reads take no lock: a change replaces the file whole. None when the file is unreadable or not
// the form.
std::optional<StoredPlans> load_stored_plans(files::Files& files, std::filesystem::path const& folder);
// The plan becomes the active one, when the file lists it; under the registry's change lock.
bool store_active_plan(files::Files& files, std::filesystem::path const& folder, Guid const& plan);

// The name as a friendly-name buffer holds it; none when it does not fit.
std::optional<std::vector<std::uint8_t>> plan_name_buffer(std::string_view name);

}

namespace kavrion::records {

template<>
struct RecordForm<power::StoredPlan> {
    static constexpr std::string_view name = "StoredPlan";
    static constexpr auto fields = std::tuple {
        field("id", &power::StoredPlan::id),
        field("name", &power::StoredPlan::name),
    };
};

template<>
struct RecordForm<power::StoredPlans> {
    static constexpr std::string_view name = "StoredPlans";
    static constexpr auto fields = std::tuple {
        field("active", &power::StoredPlans::active),
        field("plans", &power::StoredPlans::plans),
    };
};

}
