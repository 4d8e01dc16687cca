#include "common/unique_fd.h"
#include "platform/shell/single_instance.h"

#include <cstddef>
#include <cstring>
#include <future>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace kavrion::shell;
using namespace std::chrono_literals;

namespace {

std::string unique_name(char const* purpose)
{
    return "kavrion-test-" + std::string(purpose) + "-" + std::to_string(::getpid());
}

// A raw socket at the instance name that a test holds itself, as a stray client or another program would.
class RawSocket {
public:
    explicit RawSocket(int flags = 0)
        : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | flags, 0))
    {
    }

    int fd() const { return m_fd.get(); }

    bool listen_at(std::string const& socket_name, int backlog)
    {
        auto [address, length] = address_of(socket_name);
        return ::bind(m_fd.get(), reinterpret_cast<sockaddr*>(&address), length) == 0
            && ::listen(m_fd.get(), backlog) == 0;
    }

    // Non-blocking sockets may not be connected yet when this returns.
    void connect_to(std::string const& socket_name)
    {
        auto [address, length] = address_of(socket_name);
        (void)::connect(m_fd.get(), reinterpret_cast<sockaddr*>(&address), length);
    }

private:
    static std::pair<sockaddr_un, socklen_t> address_of(std::string const& socket_name)
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, socket_name.data(), socket_name.size());
        return { address, static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + socket_name.size()) };
    }

    kavrion::UniqueFd m_fd;
};

using Claimed = kavrion::Result<std::unique_ptr<SingleInstance>>;

// The claim on a detached thread of its own, so that a claim that hangs fails the test instead of holding
// it (the future of std::async would wait for it when destroyed).
std::future<Claimed> claim_later(
    std::string const& name, std::vector<std::string> arguments, SingleInstance::Settings settings = {})
{
    std::promise<Claimed> promise;
    auto claimed = promise.get_future();
    std::thread([promise = std::move(promise), name, arguments = std::move(arguments), settings]() mutable {
        promise.set_value(SingleInstance::claim(
            name, arguments, [](auto) {}, settings));
    }).detach();
    return claimed;
}

}

TEST(SingleInstance, ALaterClaimHandsItsArgumentsToTheFirst)
{
    std::string const name = unique_name("hand-over");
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

// A client that says a little and then holds its connection, and a crowd of idle ones, must not keep
// a later launch from reaching the first instance.
TEST(SingleInstance, StalledConnectionsDoNotHoldUpTheNextLaunch)
{
    std::string const name = unique_name("stalled");
    std::vector<std::string> const launch { "kavrion-client", "--autostart" };
    std::promise<void> received;
    // The stalled and idle clients are heard too when they finally end, after the test.
    auto first = SingleInstance::claim(name, {}, [&](std::vector<std::string> arguments) {
        if (arguments == launch)
            received.set_value();
    });
    ASSERT_TRUE(first.ok() && *first);
    auto const socket_name = SingleInstance::socket_name(name, ::getuid());

    RawSocket stalled;
    stalled.connect_to(socket_name);
    ASSERT_EQ(::send(stalled.fd(), "kavrion-client\0--autost", 23, MSG_NOSIGNAL), 23);
    std::vector<std::unique_ptr<RawSocket>> idle;
    for (int i = 0; i < 10; ++i) {
        idle.push_back(std::make_unique<RawSocket>(SOCK_NONBLOCK));
        idle.back()->connect_to(socket_name);
    }

    auto second = claim_later(name, launch);
    ASSERT_EQ(second.wait_for(30s), std::future_status::ready) << "the launch hangs";
    auto const claimed = second.get();
    ASSERT_TRUE(claimed.ok()) << claimed.error().text();
    EXPECT_FALSE(*claimed) << "handed over";
    EXPECT_EQ(received.get_future().wait_for(30s), std::future_status::ready) << "the first instance never heard of it";
}

// A listener that never takes the connection: the launch says so and ends instead of waiting forever.
TEST(SingleInstance, GivesUpOnAnInstanceThatDoesNotAnswer)
{
    std::string const name = unique_name("silent");
    auto const socket_name = SingleInstance::socket_name(name, ::getuid());
    RawSocket silent;
    ASSERT_TRUE(silent.listen_at(socket_name, 0));
    RawSocket filler(SOCK_NONBLOCK);
    filler.connect_to(socket_name);

    auto claimed = claim_later(name, { "kavrion-client" });
    ASSERT_EQ(claimed.wait_for(30s), std::future_status::ready) << "the launch hangs";
    auto const result = claimed.get();
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().text(), "single instance: the running instance does not answer");
}

// Abstract names have no owner: a listener of another user at our name is not our first instance, and
// it learns nothing of our arguments. The test's own listener stands in for it: the claim is made for
// another user id, so the listener's real one is foreign to it.
TEST(SingleInstance, NeverHandsItsArgumentsToAnotherUsersListener)
{
    std::string const name = unique_name("foreign");
    uid_t const claimant = ::getuid() + 1000;
    RawSocket squatter;
    ASSERT_TRUE(squatter.listen_at(SingleInstance::socket_name(name, claimant), 8));
    auto heard = std::async(std::launch::async, [&] {
        int const fd = ::accept(squatter.fd(), nullptr, nullptr);
        std::string bytes;
        char buffer[256];
        for (ssize_t count; fd >= 0 && (count = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
            bytes.append(buffer, static_cast<std::size_t>(count));
        if (fd >= 0)
            ::close(fd);
        return bytes;
    });

    auto claimed = claim_later(name, { "kavrion-client", "--private-argument" }, { .user = claimant });
    ASSERT_EQ(claimed.wait_for(30s), std::future_status::ready) << "the launch hangs";
    auto const result = claimed.get();
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().text(), "single instance: the instance name is held by another user");
    ASSERT_EQ(heard.wait_for(30s), std::future_status::ready);
    EXPECT_EQ(heard.get(), "");
}

TEST(SingleInstanceMessage, CarriesWholeArgumentsWithinItsBound)
{
    std::vector<std::string> const arguments { "kavrion-client", "", "汉字", "--autostart" };
    auto const message = encode_instance_message(arguments);
    EXPECT_EQ(message, std::string("kavrion-client\0\0汉字\0--autostart\0", 35));
    EXPECT_EQ(decode_instance_message(message), arguments);

    // Only terminated arguments count; what does not fit is left out whole.
    EXPECT_EQ(decode_instance_message(std::string("a\0partial", 9)), (std::vector<std::string> { "a" }));
    std::vector<std::string> const long_ones { "first", std::string(max_instance_message_bytes, 'x') };
    EXPECT_EQ(decode_instance_message(encode_instance_message(long_ones)), (std::vector<std::string> { "first" }));
}
