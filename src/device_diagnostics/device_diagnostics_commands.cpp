#include "device_diagnostics/device_diagnostics_commands.h"

#include "desktop/trusted_caller.h"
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
    commands::CommandReply power_command(
        commands::CommandContext const& context, native_api::ApiState& api, power::PowerPlans& plans)
    {
        return run_in_frame(context, api, frame_row(Command), [&plans]() -> Result<BlockingWork> {
            auto journal_path = power_journal_path();
            if (!journal_path)
                return journal_path.error();
            return BlockingWork([&plans, journal_path = std::move(*journal_path)](
                                    WorkContext const& work) { return Work(work, plans, journal_path); });
        });
    }

    using namespace commands;

    constexpr auto api_state = state<native_api::ApiState>("state");
    constexpr auto power_plans = state<power::PowerPlans>("plans");

    constexpr std::string_view name_of(DiagnosticsCommand command) { return frame_row(command).command; }

    constexpr CommandEntry rows[] = {
        { name_of(DiagnosticsCommand::PowerStatus), Runs::Async, require_trusted_caller,
            bind<&power_command<DiagnosticsCommand::PowerStatus, power_status_blocking>>(api_state, power_plans) },
        { name_of(DiagnosticsCommand::SetBalanced), Runs::Async, require_trusted_caller,
            bind<&power_command<DiagnosticsCommand::SetBalanced, power_set_balanced_blocking>>(
                api_state, power_plans) },
        { name_of(DiagnosticsCommand::RestorePower), Runs::Async, require_trusted_caller,
            bind<&power_command<DiagnosticsCommand::RestorePower, power_restore_blocking>>(api_state, power_plans) },
    };

}

std::span<commands::CommandEntry const> device_diagnostics_commands() { return rows; }

}
