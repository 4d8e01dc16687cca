/*
 * Reads, checks and writes the stored plan record kept as power-plans.json in a folder. Loading
 * takes a missing file as the three default plans, with Balanced active. Storing takes the
 * registry change lock and reloads the record under it. It then changes only the active field and
 * writes the text back through files::replace_file.
 */
#include "platform/power/plan_file.h"

#include "platform/files/whole_file.h"
#include "platform/power/guid_text.h"
#include "platform/power/known_plans.h"
#include "platform/registry/change_lock.h"
#include "platform/registry/registry_text.h"
#include "records/record_io.h"

#include <algorithm>

namespace kavrion::power {

namespace {

    constexpr std::size_t max_plan_file_bytes = 64 * 1024;
    constexpr std::string_view not_a_guid_text = "a plan's GUID text is not one";

    bool lists(StoredPlans const& stored, Guid const& plan)
    {
        return std::ranges::any_of(
            stored.plans, [&](StoredPlan const& entry) { return guid_from_text(entry.id) == plan; });
    }

}

StoredPlans default_stored_plans()
{
    return { std::string(balanced_plan),
        {
            { std::string(balanced_plan), "平衡" },
            { std::string(power_saver_plan), "节能" },
            { std::string(high_performance_plan), "高性能" },
        } };
}

Result<StoredPlans> stored_plans_from_text(std::string_view text)
{
    auto stored = records::read_record_text<StoredPlans>(text);
    if (!stored)
        return stored;
    // Every GUID text, the active one and each plan's, must parse; the active one is not required
    // to be among the plans.
    bool const all_guids = guid_from_text(stored->active)
        && std::ranges::all_of(
            stored->plans, [](StoredPlan const& plan) { return guid_from_text(plan.id).has_value(); });
    if (!all_guids)
        return Error(not_a_guid_text);
    return stored;
}

std::string stored_plans_to_text(StoredPlans const& plans) { return records::write_record_compact(plans); }

std::optional<StoredPlans> load_stored_plans(files::Files& files, std::filesystem::path const& folder)
{
    auto const read = files.read(folder / plan_file_name, max_plan_file_bytes, files::FileLinks::Refuse);
    if (read.status == files::FileReadStatus::Missing)
        return default_stored_plans();
    if (!read.ok())
        return std::nullopt;
    auto stored = stored_plans_from_text(read.bytes);
    if (!stored)
        return std::nullopt;
    return std::move(*stored);
}

bool store_active_plan(files::Files& files, std::filesystem::path const& folder, Guid const& plan)
{
    // A true result from make_folders is taken as failure, as is one from replace_file below.
    if (files.make_folders(folder))
        return false;
    registry::ChangeLock lock(folder);
    if (!lock.held())
        return false;
    // Loaded only after the lock is held, so a change another holder made meanwhile is kept. A
    // missing file yields the defaults, so the first store writes all three plans out.
    auto stored = load_stored_plans(files, folder);
    // A plan the file does not list is refused, not added.
    if (!stored || !lists(*stored, plan))
        return false;
    stored->active = guid_text(plan);
    return !files::replace_file(files, folder / plan_file_name, stored_plans_to_text(*stored));
}

std::optional<std::vector<std::uint8_t>> plan_name_buffer(std::string_view name)
{
    auto buffer = registry::string_value_data(name);
    // Data longer than plan_name_buffer_bytes (512) gives none rather than a cut name.
    if (buffer.size() > plan_name_buffer_bytes)
        return std::nullopt;
    return buffer;
}

}
