#pragma once

// Workspace views over a visible main window under a confirmed login, on the headless runtime, with
// the hooks and listeners a real opening gives them: what the navigation hooks need to act.

#include "desktop/client_state.h"
#include "embedded_workspaces/embedded_state.h"
#include "embedded_workspaces/navigation_hooks.h"
#include "embedded_workspaces/signed_in_stage.h"
#include "embedded_workspaces/training_window_state.h"
#include "native_api/api_state.h"
#include "site/deployment.h"
#include "site/view_labels.h"
#include "support/headless_app.h"
#include "support/windows.h"

#include <gtest/gtest.h>

namespace kavrion::shell {

inline void PrintTo(HeadlessRuntime::Emitted const& emitted, std::ostream* out)
{
    *out << emitted.window_label << " " << emitted.event << " " << emitted.payload;
}

}

namespace kavrion::testing {

struct ViewHooksStage : SignedInStage {
    // After a clear ended the login: a new one, confirmed at the generation the clear left.
    void sign_in_again()
    {
        auto record = api->record.lock();
        login_generation = (*record)->generation;
        native_api::set_session(**record, { std::string(64, 'b'), now + 3600 });
        ASSERT_TRUE(native_api::confirm_session_account(**record, login_generation, "account-42", now));
    }

    // The clear a sign-in page starts runs as a task: waits for it to end the login.
    bool login_cleared()
    {
        for (int tries = 0; tries < 5000; ++tries) {
            if (!api->record.lock().value()->session)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    static std::string label(std::string_view id) { return site::workspace_label(id).value(); }
    static std::filesystem::path data_folder(std::string_view id) { return std::filesystem::path("/profiles") / id; }

    // Registered, ready and open on the first page, visible or not, with every hook and listener of
    // an opening; its generation.
    std::uint64_t open(std::string const& id, bool legacy_host = false, bool visible = true)
    {
        if (views().view(label(id))) {
            EXPECT_TRUE(views().close(label(id)));
        }
        std::uint64_t generation = 0;
        {
            auto data = registry->data.lock();
            generation = embedded_workspaces::register_embedded_workspace(**data, id, login_generation, legacy_host);
            (*data)->workspaces[id].ready = true;
        }
        registry->views.lock().value()->workspaces[id] = { "about:blank", std::nullopt, visible };
        embedded_workspaces::WorkspaceHookContext const context { &app(), id, generation };
        EXPECT_TRUE(views().create({ .label = label(id),
            .window_label = "main",
            .bounds = { 0, 44, 800, 600 },
            .data_folder = data_folder(id),
            .hooks = embedded_workspaces::workspace_view_hooks(context) }));
        embedded_workspaces::track_workspace_navigation(context);
        EXPECT_TRUE(views().watch_source(
            label(id), [context](std::string const& url) { on_workspace_source_changed(context, url); }));
        EXPECT_TRUE(views().watch_keys(
            label(id), [context](shell::KeyPress const& key) { return on_workspace_accelerator_key(context, key); }));
        return generation;
    }

    // Engine-side work on the loop, with the events it sent. The login's own change event is left
    // out: a clear that a sign-in page starts sends it from a task, whenever that runs.
    template<typename Work>
    std::vector<shell::HeadlessRuntime::Emitted> sent_by(Work work)
    {
        auto const before = program.runtime().emitted().size();
        program.on_loop(work);
        auto all = program.runtime().emitted();
        std::vector<shell::HeadlessRuntime::Emitted> sent(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        std::erase_if(sent, [](auto const& emitted) { return emitted.event == "native-session-changed"; });
        return sent;
    }

    std::vector<shell::HeadlessRuntime::Emitted> load(
        std::string const& id, std::string const& url, shell::LoadOutcome outcome = shell::LoadOutcome::Succeeded)
    {
        return sent_by([&] { views().load_page(label(id), url, outcome); });
    }

    std::string committed(std::string const& id) { return views().view(label(id))->url; }
};

}
