#include "common/unique_fd.h"
#include "platform/shell/single_instance.h"
#include "support/temporary_folder.h"

#include <atomic>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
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

// Where a raw socket binds or connects: an abstract name, or a socket file.
struct RawAddress {
    std::string name;
    bool abstract = true;
};

RawAddress abstract_name(std::string name) { return { std::move(name), true }; }
RawAddress socket_file(std::filesystem::path const& path) { return { path.string(), false }; }

// A raw socket at the instance's address that a test holds itself, as a stray client or another
// program would.
class RawSocket {
public:
    explicit RawSocket(int flags = 0)
        : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | flags, 0))
    {
    }

    int fd() const { return m_fd.get(); }
    void close() { m_fd.reset(); }

    bool listen_at(RawAddress const& at, int backlog)
    {
        auto [address, length] = address_of(at);
        return ::bind(m_fd.get(), reinterpret_cast<sockaddr*>(&address), length) == 0
            && ::listen(m_fd.get(), backlog) == 0;
    }

    // Non-blocking sockets may not be connected yet when this returns.
    bool connect_to(RawAddress const& at)
    {
        auto [address, length] = address_of(at);
        return ::connect(m_fd.get(), reinterpret_cast<sockaddr*>(&address), length) == 0;
    }

private:
    static std::pair<sockaddr_un, socklen_t> address_of(RawAddress const& at)
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::size_t const start = at.abstract ? 1 : 0;
        std::memcpy(address.sun_path + start, at.name.data(), at.name.size());
        return { address, static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + start + at.name.size()) };
    }

    kavrion::UniqueFd m_fd;
};

// A runtime folder as a session makes it: the user's own, mode 0700.
struct RuntimeFolder {
    RuntimeFolder() { std::filesystem::create_directory(path()); }
    std::filesystem::path path() const { return m_home / "runtime"; }
    kavrion::testing::TemporaryFolder m_home;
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
    RuntimeFolder const runtime;
    for (auto const& folder : { std::optional<std::filesystem::path>(), std::optional(runtime.path()) }) {
        SCOPED_TRACE(folder ? "a socket file in the runtime folder" : "an abstract name");
        SingleInstance::Settings const settings { .runtime_folder = folder };
        std::string const name = unique_name("hand-over");
        std::promise<std::vector<std::string>> received;
        auto first = SingleInstance::claim(
            name, { "first" }, [&](std::vector<std::string> arguments) { received.set_value(std::move(arguments)); },
            settings);
        ASSERT_TRUE(first.ok()) << first.error().text();
        ASSERT_TRUE(*first);

        auto second = SingleInstance::claim(
            name, { "kavrion-client", "--autostart", "汉字" }, [](auto) { FAIL(); }, settings);
        ASSERT_TRUE(second.ok()) << second.error().text();
        EXPECT_FALSE(*second);
        EXPECT_EQ(received.get_future().get(), (std::vector<std::string> { "kavrion-client", "--autostart", "汉字" }));

        // Once the first is gone the name is free again.
        first->reset();
        auto third = SingleInstance::claim(
            name, {}, [](auto) {}, settings);
        ASSERT_TRUE(third.ok());
        EXPECT_TRUE(*third);
    }
}

// The socket is a file in the user's own runtime folder, gone when the instance ends; instances of
// other runtime folders are others.
TEST(SingleInstance, ListensAtASocketFileInTheRuntimeFolder)
{
    std::string const name = unique_name("runtime-folder");
    RuntimeFolder const runtime;
    RuntimeFolder const other_session;
    auto const file = runtime.path() / SingleInstance::socket_name(name, ::getuid());
    auto first = SingleInstance::claim(name, {}, [](auto) {}, { .runtime_folder = runtime.path() });
    ASSERT_TRUE(first.ok()) << first.error().text();
    ASSERT_TRUE(*first);
    struct stat info { };
    ASSERT_EQ(::lstat(file.c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_uid, ::getuid());

    auto other = SingleInstance::claim(name, {}, [](auto) {}, { .runtime_folder = other_session.path() });
    ASSERT_TRUE(other.ok()) << other.error().text();
    EXPECT_TRUE(*other) << "an instance of its own";

    first->reset();
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file)));
}

// An instance that ended without removing its socket file (it was killed) leaves the place free.
TEST(SingleInstance, TakesThePlaceOfAnInstanceThatWasKilled)
{
    std::string const name = unique_name("killed");
    RuntimeFolder const runtime;
    RawSocket ended;
    ASSERT_TRUE(ended.listen_at(socket_file(runtime.path() / SingleInstance::socket_name(name, ::getuid())), 8));
    ended.close();

    auto claimed = claim_later(name, { "kavrion-client" }, { .runtime_folder = runtime.path() });
    ASSERT_EQ(claimed.wait_for(30s), std::future_status::ready) << "the launch hangs";
    auto const result = claimed.get();
    ASSERT_TRUE(result.ok()) << result.error().text();
    EXPECT_TRUE(*result);
}

// Whoever else may write to the runtime folder could put a socket of their own at the instance's
// name: the launch refuses such a folder and makes nothing in it.
TEST(SingleInstance, RefusesARuntimeFolderThatIsNotTheUsersOwn)
{
    namespace fs = std::filesystem;
    kavrion::testing::TemporaryFolder home;
    fs::create_directory(home / "real");
    struct Case {
        char const* name;
        void (*make)(fs::path const& folder, fs::path const& real);
    };
    Case const cases[] = {
        { "a link to a folder",
            [](fs::path const& at, fs::path const& real) { fs::create_directory_symlink(real, at); } },
        { "writable by others",
            [](fs::path const& at, fs::path const&) {
                fs::create_directory(at);
                fs::permissions(at, fs::perms::owner_all | fs::perms::others_all);
            } },
        { "writable by the group",
            [](fs::path const& at, fs::path const&) {
                fs::create_directory(at);
                fs::permissions(at, fs::perms::owner_all | fs::perms::group_all);
            } },
        { "another user's",
            [](fs::path const& at, fs::path const&) {
                fs::create_directory(at);
                ASSERT_EQ(::chown(at.c_str(), ::getuid() + 1000, ::getgid()), 0);
            } },
        { "a file", [](fs::path const& at, fs::path const&) { std::ofstream(at) << "not a folder"; } },
        { "missing", [](fs::path const&, fs::path const&) {} },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const folder = home / c.name;
        c.make(folder, home / "real");
        auto const claimed
            = SingleInstance::claim(unique_name("unsafe"), {}, [](auto) {}, { .runtime_folder = folder });
        ASSERT_FALSE(claimed.ok());
        EXPECT_EQ(claimed.error().text(),
            "single instance: XDG_RUNTIME_DIR is not a folder of this user's own that only this user may change");
        if (fs::is_directory(folder)) {
            EXPECT_TRUE(fs::is_empty(folder));
        }
    }
    EXPECT_TRUE(fs::is_empty(home / "real"));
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
    stalled.connect_to(abstract_name(socket_name));
    ASSERT_EQ(::send(stalled.fd(), "kavrion-client\0--autost", 23, MSG_NOSIGNAL), 23);
    std::vector<std::unique_ptr<RawSocket>> idle;
    for (int i = 0; i < 10; ++i) {
        idle.push_back(std::make_unique<RawSocket>(SOCK_NONBLOCK));
        idle.back()->connect_to(abstract_name(socket_name));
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
    ASSERT_TRUE(silent.listen_at(abstract_name(socket_name), 0));
    RawSocket filler(SOCK_NONBLOCK);
    filler.connect_to(abstract_name(socket_name));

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
    ASSERT_TRUE(squatter.listen_at(abstract_name(SingleInstance::socket_name(name, claimant)), 8));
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

// A launch counts as handed over only once the instance has said it took the arguments: a listener
// that reads them and closes without a word has not.
TEST(SingleInstance, IsHandedOverOnlyWhenTheInstanceAcknowledges)
{
    struct Case {
        char const* name;
        std::string answer;
        bool handed_over;
    };
    Case const cases[] = {
        { "acknowledged", std::string(1, instance_acknowledgement), true },
        { "closed without a word", "", false },
        { "another answer", "?", false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string const name = unique_name("acknowledge");
        auto const socket_name = SingleInstance::socket_name(name, ::getuid());
        RawSocket listener;
        ASSERT_TRUE(listener.listen_at(abstract_name(socket_name), 8));
        auto heard = std::async(std::launch::async, [&] {
            kavrion::UniqueFd const fd(::accept(listener.fd(), nullptr, nullptr));
            std::string bytes;
            char buffer[256];
            for (ssize_t count; (count = ::recv(fd.get(), buffer, sizeof buffer, 0)) > 0;)
                bytes.append(buffer, static_cast<std::size_t>(count));
            (void)::send(fd.get(), c.answer.data(), c.answer.size(), MSG_NOSIGNAL);
            return bytes;
        });

        auto claimed = claim_later(name, { "kavrion-client" });
        ASSERT_EQ(claimed.wait_for(30s), std::future_status::ready) << "the launch hangs";
        auto const result = claimed.get();
        if (c.handed_over) {
            ASSERT_TRUE(result.ok()) << result.error().text();
            EXPECT_FALSE(*result);
        } else {
            ASSERT_FALSE(result.ok());
            EXPECT_EQ(result.error().text(), "single instance: the running instance does not answer");
        }
        EXPECT_EQ(heard.get(), std::string("kavrion-client\0", 15));
    }
}

// Idle connections of the user's own fill every place the instance keeps for launches: a launch then
// fails with its text instead of ending as if it had been heard; once they go, launches get through.
TEST(SingleInstance, ALaunchThatCannotBeHeardFailsWithItsText)
{
    std::string const name = unique_name("flood");
    RuntimeFolder const runtime;
    std::atomic<int> heard = 0;
    // The instance gives each connection long enough that the idle ones outlast the launches.
    auto first = SingleInstance::claim(name, {},
        [&](auto arguments) { heard += arguments == std::vector<std::string> { "launch" }; },
        { .deadline = 60s, .runtime_folder = runtime.path() });
    ASSERT_TRUE(first.ok() && *first);
    auto const address = socket_file(runtime.path() / SingleInstance::socket_name(name, ::getuid()));
    std::vector<std::unique_ptr<RawSocket>> idle;
    for (int i = 0; i < 20; ++i) {
        idle.push_back(std::make_unique<RawSocket>());
        ASSERT_TRUE(idle.back()->connect_to(address));
    }

    for (int launch = 0; launch < 3; ++launch) {
        auto claimed = claim_later(name, { "launch" }, { .runtime_folder = runtime.path() });
        ASSERT_EQ(claimed.wait_for(30s), std::future_status::ready) << "the launch hangs";
        auto const result = claimed.get();
        ASSERT_FALSE(result.ok()) << "reported as handed over";
        EXPECT_EQ(result.error().text(), "single instance: the running instance does not answer");
    }
    EXPECT_EQ(heard.load(), 0);

    idle.clear();
    bool handed_over = false;
    for (auto const end = std::chrono::steady_clock::now() + 30s;
         !handed_over && std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(50ms)) {
        auto const result
            = SingleInstance::claim(name, { "launch" }, [](auto) {}, { .runtime_folder = runtime.path() });
        handed_over = result.ok() && !*result;
    }
    EXPECT_TRUE(handed_over);
    EXPECT_EQ(heard.load(), 1);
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
