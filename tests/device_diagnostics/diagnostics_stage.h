#pragma once

// A signed-in main window on the headless runtime with the diagnostics' state, the page's calls routed
// to the commands run through the diagnostics command gate, and the gate's calls made as a command task makes them.

#include "device_diagnostics/command_gate.h"
#include "device_diagnostics/device_diagnostics_commands.h"
#include "embedded_workspaces/signed_in_stage.h"

#include <chrono>
#include <future>
#include <thread>

namespace kavrion::testing {

struct DiagnosticsStage : SignedInStage {
    explicit DiagnosticsStage(
        commands::CommandTable routed = commands::CommandTable { device_diagnostics::device_diagnostics_commands() })
        : SignedInStage(std::move(routed))
    {
    }

    void SetUp() override
    {
        SignedInStage::SetUp();
        app().states().manage(diagnostics);
    }

    // Runs the gate on a thread of its own, as the dispatcher's task would.
    std::future<commands::CommandReply> start(
        device_diagnostics::GateRow const& row, device_diagnostics::PrepareWork prepare)
    {
        return std::async(std::launch::async, [this, row, prepare = std::move(prepare)] {
            shell::CallOrigin const origin { "main", "main" };
            return device_diagnostics::run_through_gate({ app(), origin }, *api, row, prepare);
        });
    }

    // A new login, confirmed at a generation of its own.
    void sign_in_again()
    {
        auto record = api->record.lock();
        auto const generation = ++(*record)->generation;
        native_api::set_session(**record, { std::string(64, 'a'), now + 3600 });
        ASSERT_TRUE(native_api::confirm_session_account(**record, generation, "account-42", now));
    }

    std::shared_ptr<device_diagnostics::DiagnosticsState> diagnostics
        = std::make_shared<device_diagnostics::DiagnosticsState>();
};

// Generous: the machine is busy and the build is sanitised.
template<typename Condition>
bool within_a_while(Condition condition)
{
    auto const until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}
