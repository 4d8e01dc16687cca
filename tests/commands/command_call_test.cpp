#include "commands/command_call.h"
#include "support/headless_app.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::commands;
using kavrion::testing::HeadlessApp;

namespace {

constexpr std::string_view names[] = { "action", "count", "ratio", "state" };

}

TEST(CommandCall, ReadsPageArgumentsByTheirPositionInTheNameList)
{
    shell::Builder builder;
    HeadlessApp program(builder);
    auto const arguments = records::parse_json_value(R"({"count":3,"action":"drag"})").value();
    CommandCall const call(program.app(), "window_action", names, arguments);
    EXPECT_EQ(call.argument<std::string>(0).value(), "drag");
    EXPECT_EQ(call.argument<int>(1).value(), 3);
    EXPECT_EQ(call.argument<int>(0).error().text(),
        "invalid args `action` for command `window_action`: invalid type: string \"drag\", expected i32");
}

TEST(CommandCall, FindsManagedStatesAndNamesOneThatIsNotRegistered)
{
    shell::Builder builder;
    builder.manage(std::make_shared<double>(2.5));
    HeadlessApp program(builder);
    auto const arguments = records::JsonValue::object();
    CommandCall const call(program.app(), "native_status", names, arguments);
    EXPECT_EQ(*call.state<double>(2).value(), 2.5);
    auto const state = call.state<int>(3);
    ASSERT_FALSE(state.ok());
    EXPECT_EQ(state.error().text(),
        "state not managed for field `state` on command `native_status`: it is not registered in this mode");
}
