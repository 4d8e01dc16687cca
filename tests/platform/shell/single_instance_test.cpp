#include "platform/shell/single_instance.h"

#include <future>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace kavrion::shell;

TEST(SingleInstance, ALaterClaimHandsItsArgumentsToTheFirst)
{
    std::string const name = "kavrion-test-" + std::to_string(::getpid());
    std::promise<std::vector<std::string>> received;
    auto first = SingleInstance::claim(
        name, { "first" }, [&](std::vector<std::string> arguments) { received.set_value(std::move(arguments)); });
    ASSERT_TRUE(first.ok()) << first.error().text();
    ASSERT_TRUE(*first);

    auto second = SingleInstance::claim(name, { "kavrion-client", "--autostart", "汉字" }, [](auto) { FAIL(); });
    ASSERT_TRUE(second.ok()) << second.error().text();
    EXPECT_FALSE(*second);
    EXPECT_EQ(received.get_future().get(), (std::vector<std::string> { "kavrion-client", "--autostart", "汉字" }));

    // Once the first is gone the name is free again.
    first->reset();
    auto third = SingleInstance::claim(name, {}, [](auto) {});
    ASSERT_TRUE(third.ok());
    EXPECT_TRUE(*third);
}
