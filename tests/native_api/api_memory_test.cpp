// A sign-in's body holds the password: no block of memory the API code gives back may still hold
// any of it, nor any block that held the page's call on its way to the command.

#include "commands/command_table.h"
#include "common/secret_memory.h"
#include "native_api/api_body.h"
#include "native_api/api_state.h"
#include "native_api/native_api_commands.h"
#include "support/freed_block_probe.h"
#include "support/headless_app.h"
#include "support/windows.h"

#include <gtest/gtest.h>

using namespace kavrion;
using kavrion::testing::FreedBlockProbe;
using kavrion::testing::HeadlessApp;

namespace {

// Long enough that a growing text would be moved while the password is being written.
std::string const password_start = "s3cret-Pa55word-";
std::string const password = password_start + std::string(2000, 'p');

records::JsonValue login_body(std::string const& secret)
{
    return { { "password", secret }, { "email", "ana@example.com" } };
}

// The API command in a program whose state, when it has one, has no network.
shell::Builder& api_program(shell::Builder& builder, bool managed_state = true)
{
    builder.setup(kavrion::testing::create_window({ .label = "main", .url = "index.html" }))
        .invoke_handler(commands::table_handler(commands::CommandTable { native_api::native_api_commands() }));
    if (managed_state)
        builder.manage(std::make_shared<native_api::ApiState>(
            std::nullopt, native_api::SessionRecord(), [] { return std::int64_t { 0 }; }));
    return builder;
}

}

TEST(ApiBodyMemory, EncodingGivesBackNoBlockWithAnyOfTheBody)
{
    struct Case {
        char const* name;
        records::JsonValue body;
    };
    // Control characters take the longest escapes.
    std::string const escaped = password_start + std::string(1000, '\x01');
    Case const cases[] = {
        { "plain", login_body(password) },
        { "every byte escaped", login_body(escaped) },
        { "among other values",
            { { "a", { 1.5e300, -9223372036854775807LL, true, nullptr, "\n\"\\" } }, { "password", password },
                { "z", records::JsonValue::object() } } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        FreedBlockProbe const probe(password_start);
        auto encoded = native_api::encode_api_body(c.body);
        ASSERT_TRUE(encoded.ok());
        EXPECT_NE(encoded->find(password_start), std::string::npos);
        wipe(*encoded);
        EXPECT_EQ(probe.blocks_holding_needle(), 0u);
    }
}

TEST(ApiRequestMemory, TheRequestIsWipedWhenTheCommandEnds)
{
    struct Case {
        char const* name;
        bool managed_state;
        bool run;
    };
    Case const cases[] = {
        { "refused before it runs", false, false },
        { "bound and never run", true, false },
        { "run to its end", true, true },
    };
    records::JsonValue const arguments
        = { { "request", { { "method", "POST" }, { "path", "/api/auth/login" }, { "body", login_body(password) } } } };
    auto const& entry = native_api::native_api_commands().front();
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        shell::Builder builder;
        HeadlessApp program(api_program(builder, c.managed_state));
        shell::CallOrigin const origin { "main", "main" };
        std::size_t freed = 0;
        {
            FreedBlockProbe const probe(password_start);
            {
                auto const& binding = entry.binding;
                auto bound
                    = binding.read(commands::CommandCall(program.app(), entry.name, binding.parameters(), arguments));
                ASSERT_EQ(bound.ok(), c.managed_state);
                if (c.run) {
                    EXPECT_FALSE((*bound)({ program.app(), origin }).ok()) << "no network in this build of the state";
                }
            }
            EXPECT_EQ(probe.blocks_holding_needle(), 0u);
            freed = probe.blocks_freed();
        }
        EXPECT_GT(freed, 0u);
    }
}

// The call's text as the bridge hands it over, read into arguments, dispatched to a task and read
// into the request: every block that held the password on the way is wiped before it goes.
TEST(ApiCallMemory, NoBlockOnTheWayFromTheCallsTextHoldsThePassword)
{
    struct Case {
        char const* name;
        std::string password;
        std::string in_json; // as the call's JSON text writes it
    };
    Case const cases[] = {
        { "long", password, password },
        { "short enough to be kept inside its string", "s3cret-Pa55", "s3cret-Pa55" },
        { "with characters that JSON escapes", password_start + "\"q\\" + std::string(200, 'p'),
            password_start + "\\\"q\\\\" + std::string(200, 'p') },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = R"({"cmd":"api_request","args":{"request":{"method":"POST","path":"/api/auth/login",)"
                           R"("body":{"email":"ana@example.com","password":")"
            + c.in_json + R"(","returnTo":"/"}}}})";
        std::size_t holding = 0;
        std::size_t freed = 0;
        {
            FreedBlockProbe const probe(std::string_view(c.password).substr(0, 64));
            {
                shell::Builder builder;
                HeadlessApp program(api_program(builder));
                auto const reply = program.runtime().call({ "main", "main" }, std::move(text)).get();
                EXPECT_FALSE(reply.resolved) << "no network in this build of the state";
            } // the program and its tasks have ended
            holding = probe.blocks_holding_needle();
            freed = probe.blocks_freed();
        }
        EXPECT_EQ(holding, 0u);
        EXPECT_GT(freed, 0u);
    }
}
