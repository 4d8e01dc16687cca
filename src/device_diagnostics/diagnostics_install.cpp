/*
 * Adds one set-up step that puts the power plans and the diagnostics' own state under the
 * application's management.
 */
#include "device_diagnostics/diagnostics_install.h"

#include "device_diagnostics/diagnostics_state.h"
#include "platform/shell/app.h"

namespace kavrion::device_diagnostics {

void install(shell::Builder& builder, std::function<std::shared_ptr<power::PowerPlans>(shell::App&)> power_plans)
{
    builder.setup([power_plans = std::move(power_plans)](shell::App& app) {
        // The factory runs only when the step runs, so it can use the facilities the app has by
        // then.
        app.states().manage(power_plans(app));
        app.states().manage(std::make_shared<DiagnosticsState>());
        // The step always succeeds.
        return Result<void>();
    });
}

}
