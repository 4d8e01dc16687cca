#include "client_update/update_bodies.h"
#include "desktop/main_window.h"
#include "platform/shell/app.h"

#include <utility>

namespace kavrion::client_update {

namespace {

    using Package = std::vector<std::uint8_t>;

    // The launcher's answer and the package it was given, back for another attempt.
    struct Launched {
        Result<void> outcome;
        Package package;
    };

    // The held package, taken out of the state.
    Result<Package> take_package(UpdateState& state)
    {
        auto data = state.data.lock();
        if (!data)
            return Error(state_unavailable_text);
        if (!(*data)->pending)
            return Error(check_required_text);
        if (!(*data)->package)
            return Error(download_required_text);
        return std::exchange((*data)->package, std::nullopt).value();
    }

}

SetterResult install_package(shell::App& app, UpdateState& state, UpdateEnvironment const& environment)
{
    auto package = take_package(state);
    if (!package)
        return package.error();
    if (auto installing = update_state_set_installing(app, state); !installing)
        return installing;
    std::optional<Launched> launched;
    try {
        launched = app.tasks().run_blocking(
            [launcher = environment.launcher, package = std::move(*package)]() mutable -> Launched {
                auto outcome = launcher->launch(package);
                return { std::move(outcome), std::move(package) };
            });
    } catch (...) {
        // The launch task broke or never ran: the package went with it and must be downloaded again.
        return update_state_set_error(app, state, failed_action::download, error_code::install_failed);
    }
    if (!launched->outcome) {
        if (auto restored = update_state_restore_package(app, state, std::move(launched->package)); !restored)
            return restored;
        return update_state_set_error(app, state, failed_action::install, error_code::install_failed);
    }
    quit_application(app);
    return update_state_snapshot(state);
}

}
