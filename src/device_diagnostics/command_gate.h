#pragma once

// The gate every diagnostics command passes through: the login check under the request lock of ApiState,
// the one-at-a-time rule, the work handed to the blocking pool, the deadline, and the outcome turned
// into a reply or a rejection text, all as the command's row says.
//
// A module plugs a command in with its row and its work; the gate holds no list of modules:
//
//     CommandReply diagnostics_peripherals(CommandContext const& context, native_api::ApiState& api)
//     {
//         return run_through_gate(context, api, peripherals_gate, [] {
//             return BlockingWork([](WorkContext const& work) -> WorkAnswer {
//                 return peripheral_report_to_json(scan_peripherals()); // on the blocking pool
//             });
//         });
//     }
//
// The work runs on the blocking pool with the row's lock of DiagnosticsState held or its busy flag
// set, and with the gate's login re-checks around it where the row asks for them. It answers with
// its reply's JSON text or a rejection text; an exception it throws becomes the unfinished-work text.

#include "commands/command_call.h"
#include "device_diagnostics/diagnostics_state.h"
#include "device_diagnostics/gate_row.h"
#include "tasks/busy_guard.h"
#include "tasks/task_lock.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kavrion::native_api {
struct ApiState;
}

namespace kavrion::device_diagnostics {

// What the work is given on the blocking pool.
struct WorkContext {
    shell::App& app;
    native_api::ApiState& api;
    GateRow row;
    std::optional<std::uint64_t> session_generation; // with LoginCheck::Verify
    ResourceSampler* sampler = nullptr; // held for the sampler's row

    // The login the gate checked still holds (session_still_current); for the re-checks that the
    // work makes at its own steps.
    bool session_current() const;
};

// The reply as JSON text, or the one text the call is rejected with.
using WorkAnswer = Result<std::string>;
using BlockingWork = std::function<WorkAnswer(WorkContext const&)>;
// Runs after the login check and the busy flag, before the spawn: binds the command's own inputs (a
// path, a window) into its work, or gives the text the call is rejected with.
using PrepareWork = std::function<Result<BlockingWork>()>;

// Steps of the gate on their own, for a command whose work does not run on the blocking pool.
struct LoginPass {
    std::optional<tasks::TaskLock::Guard> request_lock; // held while the row says until the answer
    std::optional<std::uint64_t> session_generation; // with LoginCheck::Verify
};
// Waits for the request lock and runs the row's login check; a failure releases the lock.
Result<LoginPass> pass_login_check(shell::App& app, native_api::ApiState& api, GateRow const& row);
// Sets the row's busy flag; nothing for a row without one; the busy text when it is already set.
Result<std::optional<tasks::BusyGuard>> take_busy_flag(GateRow const& row);

// The whole gate, from the login check to the answer; the row's deadline counts from the spawn.
commands::CommandReply run_through_gate(
    commands::CommandContext const& context, native_api::ApiState& api, GateRow const& row, PrepareWork prepare);

}
