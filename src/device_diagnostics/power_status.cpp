/*
 * Builds the status that every power command answers with, from a fresh read of the active plan
 * and then of the journal; if either read fails, the whole status fails. With no journal the
 * status carries only the active plan, with can_restore false and no message.
 */
#include "device_diagnostics/power_status.h"

#include "device_diagnostics/gate_rows.h"
#include "device_diagnostics/power_journal.h"
#include "device_diagnostics/power_scheme.h"
#include "records/record_io.h"

namespace kavrion::device_diagnostics {

namespace {

    constexpr std::string_view back_on_previous_text = "当前已是原电源计划，无需恢复";
    constexpr std::string_view changed_elsewhere_text = "电源计划已被其他操作更改，Kavrion不会覆盖新的设置";

}

Result<PowerStatus> power_status_read(PowerContext const& context)
{
    auto active = power_get_active_scheme(context.plans);
    if (!active)
        return active.error();
    auto const journal = power_journal_read(context.files, context.journal_path);
    if (!journal)
        return journal.error();
    PowerStatus status { std::move(active->id), std::move(active->name) };
    if (!*journal)
        return status;
    auto const& pending = **journal;
    status.previous_scheme_name = pending.previous_scheme_name;
    status.can_restore = status.active_scheme_id == pending.target_scheme_id;
    // Being back on the previous plan is checked first: can_restore is false then as well, and the
    // changed-elsewhere text would be wrong for it.
    if (status.active_scheme_id == pending.previous_scheme_id)
        status.message = std::string(back_on_previous_text);
    else if (!status.can_restore)
        status.message = std::string(changed_elsewhere_text);
    return status;
}

Result<PowerStatus> power_status_read_rechecked(PowerContext const& context)
{
    if (!context.session_current())
        return Error(session_gone_power_text);
    return power_status_read(context);
}

std::string power_status_to_json(PowerStatus const& status) { return records::write_record_compact(status); }

}
