#pragma once

// The read-back of the trainer's saved settings from the training view's page, for the diagnostics
// command that asks for it: a fixed read-only script, the checks that the page is still the
// training page of the same view under the same login, before and after the script ran.

#include "common/url.h"
#include "tasks/busy_guard.h"
#include "tasks/one_shot.h"
#include "training_preferences/training_reply.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kavrion::shell {
class App;
}

namespace kavrion::training_preferences {

// One read, as the diagnostics command hands it to the main thread: exactly one answer is sent on
// reply, or reply is closed without one.
struct TrainingQueryRequest {
    shell::App* app = nullptr;
    std::uint64_t session_generation = 0; // of the login the command verified
    std::uint64_t training_generation = 0; // of the training view the command saw
    tasks::OneShot<TrainingPreferences>::Sender reply;
    tasks::BusyGuard busy; // last: the diagnostics' read flag, cleared after the answer is sent
};

// The script evaluated in the training page; it reads "kavrion.aim.settings.v1" and nothing else.
std::string const& training_query_script();

// A page of the training workspace on the primary or the legacy official host.
bool is_training_workspace_url(Url const& url);
// The training view's current address is one.
bool training_view_url_ok(shell::App& app);

// The login, the training view's generation and its page are still the ones a read began with.
bool training_read_still_current(shell::App& app, std::uint64_t session_generation, std::uint64_t training_generation);

// On the main thread. Answers through the request's channel only.
void query_training_settings(TrainingQueryRequest request);
// The evaluation's completion: the script's JSON answer, or the failure to run it.
void on_training_query_done(TrainingQueryRequest request, Result<std::string> const& outcome);

}
