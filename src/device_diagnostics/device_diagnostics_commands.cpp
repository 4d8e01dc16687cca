#include "device_diagnostics/device_diagnostics_commands.h"

#include "device_diagnostics/diagnostics_frame.h"
#include "device_diagnostics/power_journal.h"
#include "device_diagnostics/power_switch.h"
#include "native_api/api_state.h"
#include "platform/files/linux_files.h"

namespace kavrion::device_diagnostics {

namespace {

    using PowerOperation = Result<PowerStatus> (*)(PowerContext const&);

    WorkAnswer answer_of(Result<PowerStatus> const& status)
    {
        if (!status)
            return status.error();
        return power_status_to_json(*status);
    }

    // The work of a power command, run under the power lock.
    WorkAnswer run_power_work(WorkContext const& work, power::PowerPlans& plans,
        std::filesystem::path const& journal_path, PowerOperation operation)
    {
        return answer_of(
            operation({ plans, files::linux_files(), journal_path, [&work] { return work.session_current(); } }));
    }

    WorkAnswer power_status_blocking(
        WorkContext const& work, power::PowerPlans& plans, std::filesystem::path const& journal_path)
    {
        return run_power_work(work, plans, journal_path, power_status_read);
    }

    WorkAnswer power_set_balanced_blocking(
        WorkContext const& work, power::PowerPlans& plans, std::filesystem::path const& journal_path)
    {
        return run_power_work(work, plans, journal_path, power_switch_to_balanced);
    }

    WorkAnswer power_restore_blocking(
        WorkContext const& work, power::PowerPlans& plans, std::filesystem::path const& journal_path)
    {
        return run_power_work(work, plans, journal_path, power_restore_original);
    }

    using PowerWork = WorkAnswer (*)(WorkContext const&, power::PowerPlans&, std::filesystem::path const&);

    // The journal's path is found before the work is handed over; without it nothing starts.
    template<DiagnosticsCommand Command, PowerWork Work>
    Result<commands::BoundCommand> read_power_command(commands::CommandCall const& call)
    {
        auto api = call.state<native_api::ApiState>("state");
        if (!api)
            return api.error();
        auto plans = call.state<power::PowerPlans>("plans");
        if (!plans)
            return plans.error();
        return commands::BoundCommand(
            [api = std::move(*api), plans = std::move(*plans)](commands::CommandContext const& context) {
                return run_in_frame(context, *api, frame_row(Command), [plans]() -> Result<BlockingWork> {
                    auto journal_path = power_journal_path();
                    if (!journal_path)
                        return journal_path.error();
                    return BlockingWork([plans, journal_path = std::move(*journal_path)](
                                            WorkContext const& work) { return Work(work, *plans, journal_path); });
                });
            });
    }

}

Result<commands::BoundCommand> read_diagnostics_power_status(commands::CommandCall const& call)
{
    return read_power_command<DiagnosticsCommand::PowerStatus, power_status_blocking>(call);
}

Result<commands::BoundCommand> read_diagnostics_set_balanced(commands::CommandCall const& call)
{
    return read_power_command<DiagnosticsCommand::SetBalanced, power_set_balanced_blocking>(call);
}

Result<commands::BoundCommand> read_diagnostics_restore_power(commands::CommandCall const& call)
{
    return read_power_command<DiagnosticsCommand::RestorePower, power_restore_blocking>(call);
}

}
