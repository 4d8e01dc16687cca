// What the power diagnostics read from files: the recovery journal with its value rules, the plan
// file kept beside the emulated registry, and the kernel's power-supply attributes (here split at
// zero bytes into type, online and status, three to a supply).
#include "device_diagnostics/power_journal.h"
#include "platform/power/known_plans.h"
#include "platform/power/mains.h"
#include "platform/power/plan_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using namespace kavrion;

void check_journal(std::string_view bytes)
{
    auto const journal = device_diagnostics::power_journal_from_bytes(bytes);
    if (!journal)
        return;
    if (journal->version != 1 || journal->previous_scheme_id != power::power_saver_plan
        || journal->target_scheme_id != power::balanced_plan
        || journal->previous_scheme_name.size() > device_diagnostics::max_previous_scheme_name_bytes)
        std::abort();
}

void check_plan_file(std::string_view text)
{
    auto const plans = power::stored_plans_from_text(text);
    if (!plans)
        return;
    auto const again = power::stored_plans_from_text(power::stored_plans_to_text(*plans));
    if (!again || *again != *plans)
        std::abort();
}

void check_mains(std::string_view text)
{
    std::vector<std::string> fields;
    for (std::size_t start = 0; start <= text.size();) {
        auto const end = std::min(text.find('\0', start), text.size());
        fields.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::vector<power::PowerSupply> supplies;
    for (std::size_t i = 0; i + 2 < fields.size(); i += 3)
        supplies.push_back({ fields[i], fields[i + 1], fields[i + 2] });
    auto const line = power::ac_line_status_of(supplies);
    if (line != power::ac_online && line != power::ac_offline && line != power::ac_unknown)
        std::abort();
}

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    check_journal(text);
    check_plan_file(text);
    check_mains(text);
    return 0;
}
