/*
 * Registers the peripheral scan command. It passes the diagnostics gate, runs the whole scan as
 * blocking work and replies with the report's JSON.
 */
#include "equipment_detection/equipment_detection_commands.h"

#include "commands/trusted_caller.h"
#include "equipment_detection/peripherals_gate.h"
#include "native_api/api_state.h"

namespace kavrion::equipment_detection {

device_diagnostics::WorkAnswer peripherals_blocking(PeripheralLayers const& layers)
{
    return records::peripheral_report_to_json(peripheral_scan(layers));
}

namespace {

    using namespace commands;
    using device_diagnostics::BlockingWork;

    CommandReply peripherals(CommandContext const& context, native_api::ApiState& api, PeripheralLayers& layers)
    {
        // No check runs before the work: the preparation step always yields it.
        return run_through_gate(context, api, peripherals_gate, [&layers]() -> Result<BlockingWork> {
            return BlockingWork(
                [&layers](device_diagnostics::WorkContext const&) { return peripherals_blocking(layers); });
        });
    }

    // A single async row for trusted callers, binding the API state and the peripheral layers.
    constexpr CommandEntry rows[] = {
        { "diagnostics_peripherals", Runs::Async, require_trusted_caller,
            bind<&peripherals>(state<native_api::ApiState>("state"), state<PeripheralLayers>("peripheral layers")) },
    };

}

std::span<commands::CommandEntry const> equipment_detection_commands() { return rows; }

}
