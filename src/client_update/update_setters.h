#pragma once

// Every change of the update state: each raises the revision, tells the main window and returns the
// new snapshot, or fails with state_unavailable_text and changes nothing.

#include "client_update/update_state.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kavrion::shell {
class App;
}

namespace kavrion::client_update {

inline constexpr std::size_t notes_limit_chars = 4000;
inline constexpr std::chrono::milliseconds download_limit { 900'000 };

using SetterResult = Result<UpdateSnapshot>;

SetterResult update_state_set_checking(shell::App& app, UpdateState& state);
// now: the wall clock when the check finished.
SetterResult update_state_set_checked(shell::App& app, UpdateState& state, std::optional<updater::UpdateOffer> update,
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
SetterResult update_state_set_unavailable(shell::App& app, UpdateState& state);
SetterResult update_state_set_downloading(shell::App& app, UpdateState& state);
SetterResult update_state_set_progress(
    shell::App& app, UpdateState& state, std::uint64_t downloaded, std::optional<std::uint64_t> total);
SetterResult update_state_set_ready(shell::App& app, UpdateState& state, std::vector<std::uint8_t> package);
SetterResult update_state_set_installing(shell::App& app, UpdateState& state);
SetterResult update_state_restore_package(shell::App& app, UpdateState& state, std::vector<std::uint8_t> package);
SetterResult update_state_set_error(
    shell::App& app, UpdateState& state, std::string_view action, std::string_view code);

}
