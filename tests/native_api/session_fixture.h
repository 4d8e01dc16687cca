#pragma once

// An application with the main window and an API state over a temporary data folder, its clock in
// the test's hands, against the test service.

#include "commands/command_table.h"
#include "fake_service/fake_service.h"
#include "native_api/api_proxy.h"
#include "native_api/native_api_commands.h"
#include "native_api/session_events.h"
#include "native_api/session_hooks.h"
#include "native_api/session_loading.h"
#include "platform/files/linux_files.h"
#include "platform/protect/sodium_data_protection.h"
#include "support/eventually.h"
#include "support/headless_app.h"
#include "support/temporary_folder.h"
#include "support/windows.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace kavrion::testing {

inline constexpr std::int64_t test_epoch = 1'700'000'000;
inline std::string const old_token(64, 'a');
inline std::string const new_token(64, 'b');

// A new session cookie as the service sets it.
inline std::string session_cookie(std::string_view token, std::string_view lifetime = "Max-Age=2592000")
{
    return "kavrion_session=" + std::string(token) + "; " + std::string(lifetime)
        + "; Path=/; Secure; HttpOnly; SameSite=Strict";
}

// The payload of one "native-session-changed".
inline std::string session_changed(bool authenticated, bool persistent, std::string_view reason)
{
    return std::string(R"({"authenticated":)") + (authenticated ? "true" : "false") + R"(,"persistent":)"
        + (persistent ? "true" : "false") + R"(,"reason":")" + std::string(reason) + "\"}";
}

inline records::ApiRequest api_request(std::string method, std::string path,
    std::optional<std::string> body_json = std::nullopt, std::optional<bool> remember = std::nullopt)
{
    std::optional<records::JsonValue> body;
    if (body_json)
        body = records::parse_json_value(*body_json).value();
    return { std::move(method), std::move(path), std::move(body), remember };
}

class SessionTest : public ::testing::Test {
protected:
    static shell::Builder main_window()
    {
        shell::Builder builder;
        builder.setup(create_window({ .label = "main", .url = "index.html" }))
            .invoke_handler(commands::table_handler(commands::CommandTable { native_api::native_api_commands() }));
        return builder;
    }

    native_api::SessionStorage storage()
    {
        std::shared_ptr<files::Files> files = std::make_shared<files::LinuxFiles>();
        return { home / "local", files, protect::user_data_protection(files, home / "roaming") };
    }

    std::shared_ptr<native_api::ApiState> make_state()
    {
        return native_api::build_api_state(storage(), [this] { return now.load(); });
    }

    // The workspace reset records how many requests the service had seen.
    native_api::SessionHooks recording_hooks()
    {
        return { .invalidate_all_workspaces = [this](shell::App&) -> Result<void> {
            auto const seen = service.requests().size();
            std::lock_guard const guard(resets_mutex);
            requests_at_resets.push_back(seen);
            return {};
        } };
    }

    void SetUp() override
    {
        service.reset();
        // The probe shares its path with the account check: the tests start with a proven endpoint.
        native_transport::prefer_endpoint(state->endpoints, native_transport::EndpointIndex::Primary);
        program.app().states().manage(state);
        program.app().states().manage(std::make_shared<native_api::SessionHooks>(recording_hooks()));
    }

    // How many requests the service had seen at each workspace reset so far.
    std::vector<std::size_t> workspace_resets()
    {
        std::lock_guard const guard(resets_mutex);
        return requests_at_resets;
    }

    Result<records::ApiResponse> send(records::ApiRequest const& request)
    {
        return native_api::proxy_api_request(program.app(), *state, request);
    }

    // A new session, as a sign-in that was not remembered leaves it: a generation of its own, no
    // account yet.
    void hold_session(std::string token, std::int64_t expires_at)
    {
        auto record = state->record.lock();
        ++(*record)->generation;
        (*record)->account.reset();
        native_api::set_session(**record, { std::move(token), expires_at });
    }

    std::optional<std::string> held_token()
    {
        auto record = state->record.lock();
        return (*record)->session ? std::optional((*record)->session->token) : std::nullopt;
    }

    std::uint64_t generation() { return (*state->record.lock())->generation; }

    // The payloads of "native-session-changed" sent so far, once what was posted has run.
    std::vector<std::string> session_events()
    {
        program.settle();
        std::vector<std::string> payloads;
        for (auto const& event : program.runtime().emitted()) {
            EXPECT_EQ(event.window_label, "main");
            if (event.event == native_api::session_changed_event)
                payloads.push_back(event.payload);
        }
        return payloads;
    }

    // Waits until the service has received a request for target.
    void await_request(std::string_view target)
    {
        ASSERT_TRUE(eventually([&] {
            return std::ranges::any_of(
                service.requests(), [&](auto const& request) { return request.target == target; });
        })) << "no request for "
            << target;
    }

    FakeService& service = FakeService::shared(); // first: the HTTPS client follows its settings
    TemporaryFolder home;
    std::atomic<std::int64_t> now { test_epoch };
    std::mutex resets_mutex;
    std::vector<std::size_t> requests_at_resets;
    shell::Builder builder = main_window();
    HeadlessApp program { builder };
    std::shared_ptr<native_api::ApiState> state = make_state();
};

}
