#pragma once

// The training lock, for the training presentation's own files.

#include "embedded_workspaces/training_window_state.h"
#include "platform/shell/app.h"

#include <optional>
#include <type_traits>

namespace kavrion::embedded_workspaces {

// Runs change under the training lock; none when the state is missing or poisoned.
template<typename Change>
auto with_training_lock(shell::App& app, Change change) -> std::optional<std::invoke_result_t<Change, TrainingWindow&>>
{
    auto const state = app.state<TrainingWindowState>();
    if (!state)
        return std::nullopt;
    auto data = state->data.lock();
    if (!data)
        return std::nullopt;
    return change(**data);
}

}
