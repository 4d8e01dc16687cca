#include "commands/command_binding.h"
#include "support/headless_app.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::commands;
using kavrion::testing::HeadlessApp;

namespace {

struct Tally {
    int calls = 0;
};

CommandReply describe(
    CommandContext const& context, std::string const& id, Tally& tally, std::optional<int> const& count)
{
    ++tally.calls;
    return context.origin.window_label + ":" + id + ":" + (count ? std::to_string(*count) : "none");
}

constexpr CommandBinding binding
    = bind<&describe>(arg<std::string>("id"), state<Tally>("tally"), arg<std::optional<int>>("count"));

struct Case {
    char const* name;
    bool tally_managed;
    char const* arguments;
    bool read;
    char const* answer; // the reply when read, else the refusal
};

constexpr Case cases[] = {
    { "all given", true, R"({"id":"a","count":3})", true, "mini-panel:a:3" },
    { "optional left out", true, R"({"id":"a"})", true, "mini-panel:a:none" },
    { "optional null", true, R"({"id":"a","count":null,"extra":1})", true, "mini-panel:a:none" },
    { "first key missing before a malformed later one", true, R"({"count":"x"})", false,
        "invalid args `id` for command `describe`: command describe missing required key id" },
    { "later key malformed", true, R"({"id":"a","count":"x"})", false,
        "invalid args `count` for command `describe`: invalid type: string \"x\", expected i32" },
    { "state missing before a malformed later key", false, R"({"id":"a","count":"x"})", false,
        "state not managed for field `tally` on command `describe`: it is not registered in this mode" },
    { "malformed first key before the missing state", false, R"({"id":1})", false,
        "invalid args `id` for command `describe`: invalid type: integer `1`, expected a string" },
};

}

TEST(CommandBinding, ListsTheParameterNamesInReadingOrder)
{
    EXPECT_EQ(std::vector<std::string_view>(binding.parameters().begin(), binding.parameters().end()),
        (std::vector<std::string_view> { "id", "tally", "count" }));
}

TEST(CommandBinding, ReadsInOrderAndHandsTheValuesAndTheStateToTheBody)
{
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const tally = std::make_shared<Tally>();
        shell::Builder builder;
        if (c.tally_managed)
            builder.manage(tally);
        HeadlessApp program(builder);
        auto const arguments = records::parse_json_value(c.arguments).value();
        auto const bound = binding.read(CommandCall(program.app(), "describe", binding.parameters(), arguments));
        ASSERT_EQ(bound.ok(), c.read);
        if (!c.read) {
            EXPECT_EQ(bound.error().text(), c.answer);
            continue;
        }
        shell::CallOrigin const origin { "mini-panel", "mini-panel" };
        auto const reply = (*bound)(CommandContext { program.app(), origin });
        ASSERT_TRUE(reply.ok()) << reply.error().text();
        EXPECT_EQ(reply->text, c.answer);
        EXPECT_EQ(tally->calls, 1);
    }
}
