/*
 * Registers diagnostics_desktop_preview. The command checks its caller, binds the native API state
 * and the five platform layers from the application's state, and hands the probe to the
 * diagnostics gate as blocking work whose answer is the preview as JSON.
 */
#include "desktop_preview/desktop_preview_commands.h"

#include "commands/trusted_caller.h"
#include "desktop_preview/desktop_preview_gate.h"
#include "desktop_preview/desktop_wallpaper_probe.h"
#include "device_diagnostics/command_gate.h"
#include "native_api/api_state.h"

namespace kavrion::desktop_preview {

device_diagnostics::WorkAnswer desktop_preview_blocking(PreviewLayers const& layers)
{
    // Each run starts its own clock, so the eight-second budget counts from when the blocking work
    // begins, not from when the request arrived.
    return desktop_preview_to_json(desktop_wallpaper_probe(layers, started_preview_clock()));
}

namespace {

    using namespace commands;
    using device_diagnostics::BlockingWork;

    CommandReply desktop_preview(CommandContext const& context, native_api::ApiState& api, drives::Drives& drives,
        processes::Processes& processes, registry::Registry& registry, wallpaper::DesktopBackground& background,
        system_info::SystemInfo& system)
    {
        // The struct holds only references, and the lambdas copy it, so the referenced states must
        // outlive the work.
        PreviewLayers const layers { drives, processes, registry, background, system };
        // This lambda only builds the work and never fails; whether the work runs at all is the
        // gate's decision.
        return run_through_gate(context, api, desktop_preview_gate, [layers]() -> Result<BlockingWork> {
            return BlockingWork(
                [layers](device_diagnostics::WorkContext const&) { return desktop_preview_blocking(layers); });
        });
    }

    constexpr CommandEntry rows[] = {
        { "diagnostics_desktop_preview", Runs::Async, require_trusted_caller,
            bind<&desktop_preview>(state<native_api::ApiState>("state"), state<drives::Drives>("drives"),
                state<processes::Processes>("processes"), state<registry::Registry>("registry"),
                state<wallpaper::DesktopBackground>("desktop background"),
                state<system_info::SystemInfo>("machine facts")) },
    };

}

std::span<commands::CommandEntry const> desktop_preview_commands() { return rows; }

}
