/*
 * Runs the test service as a child process and talks to it over two pipes: each command is one
 * JSON line written to its standard input, and each answer is one JSON line read from its standard
 * output. The constructor starts the script with the site and media host names as arguments, reads
 * the first line for the ports and certificate files, and exports them as environment variables.
 * Every later call goes through exchange, which pairs one command with one answer under a mutex.
 * Bytes cross the pipe as characters U+0000 to U+00FF inside JSON strings.
 */
#include "fake_service/fake_service.h"

#include "site/official_hosts.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <stdexcept>
#include <strings.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace kavrion::testing {

namespace {

    using nlohmann::json;

    // Bytes travel to and from the service as the characters U+0000 to U+00FF of the same number.
    std::string bytes_to_characters(std::string_view bytes)
    {
        std::string out;
        for (char const c : bytes) {
            auto const byte = static_cast<unsigned char>(c);
            // ASCII stays one byte. A higher byte becomes two UTF-8 bytes, e.g. 0xE9 gives 0xC0|3
            // = 0xC3 and 0x80|0x29 = 0xA9.
            if (byte < 0x80) {
                out += c;
            } else {
                out += static_cast<char>(0xC0 | (byte >> 6));
                out += static_cast<char>(0x80 | (byte & 0x3F));
            }
        }
        return out;
    }

    std::string characters_to_bytes(std::string_view text)
    {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            auto const byte = static_cast<unsigned char>(text[i]);
            // Each non-ASCII character is read as a two-byte pair; a lead byte with nothing after
            // it is copied unchanged. For example, 0xC3 0xA9 gives ((0x03)<<6)|0x29 = 0xE9.
            if (byte < 0x80 || i + 1 == text.size()) {
                out += text[i];
            } else {
                out += static_cast<char>(((byte & 0x03) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F));
                ++i;
            }
        }
        return out;
    }

    HeaderPairs header_pairs(json const& list)
    {
        HeaderPairs pairs;
        for (auto const& pair : list)
            pairs.emplace_back(
                characters_to_bytes(pair[0].get<std::string>()), characters_to_bytes(pair[1].get<std::string>()));
        return pairs;
    }

    void write_all(int fd, std::string const& text)
    {
        std::size_t written = 0;
        // A write may take only part of the text, so the loop resumes at the offset it reached. A
        // result of zero or less throws rather than looping forever.
        while (written < text.size()) {
            auto const count = ::write(fd, text.data() + written, text.size() - written);
            if (count <= 0)
                throw std::runtime_error("the test service stopped taking commands");
            written += static_cast<std::size_t>(count);
        }
    }

}

std::uint16_t unused_loopback_port()
{
    int const fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    // Port zero lets the kernel pick a free port. Once the socket is closed, nothing listens
    // there.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

ScriptedReply json_reply(int status, std::string body)
{
    return ScriptedReply {
        .status = status, .headers = { { "Content-Type", "application/json" } }, .body = std::move(body)
    };
}

std::optional<std::string> LoggedRequest::header(std::string_view name) const
{
    for (auto const& [key, value] : headers) {
        // The lengths are compared first, so strncasecmp covers the whole name rather than a
        // prefix of the header.
        if (key.size() == name.size() && ::strncasecmp(key.data(), name.data(), name.size()) == 0)
            return value;
    }
    return std::nullopt;
}

FakeService& FakeService::shared()
{
    // The service starts on the first call and stops when static objects are destroyed at program
    // exit.
    static FakeService service;
    return service;
}

FakeService::FakeService()
{
    int commands[2];
    int answers[2];
    // O_CLOEXEC keeps these ends out of other children. The dup2 actions give this child its own
    // copies as stdin and stdout.
    if (::pipe2(commands, O_CLOEXEC) != 0 || ::pipe2(answers, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipes for the test service");
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, commands[0], STDIN_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, answers[1], STDOUT_FILENO);
    // The first host names the service's certificate.
    std::vector<std::string> arguments { KAVRION_PYTHON, KAVRION_FAKE_SERVICE_SCRIPT };
    for (auto const host : site::site_hosts)
        arguments.emplace_back(host);
    for (auto const host : site::media_hosts)
        arguments.emplace_back(host);
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // posix_spawn does not search PATH, so argv[0] must name the interpreter by path.
    int const spawned = ::posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(commands[0]);
    ::close(answers[1]);
    m_commands = commands[1];
    m_answers = ::fdopen(answers[0], "r");
    if (spawned != 0 || !m_answers)
        throw std::runtime_error("the test service did not start");

    // The first line announces port, caFile, proxyPort and certFile; at() throws if any is absent.
    // The variables are set only after it arrives, so only clients built later see them.
    auto const started = read_line();
    m_port = started.at("port").get<std::uint16_t>();
    m_ca_file = started.at("caFile").get<std::string>();
    ::setenv("KAVRION_TEST_CA_FILE", m_ca_file.c_str(), 1);
    ::setenv("KAVRION_TEST_SERVICE_PORT", std::to_string(m_port).c_str(), 1);
    // What the web views of the workspaces follow (see fake_service.py).
    ::setenv("KAVRION_TEST_PROXY_PORT", std::to_string(started.at("proxyPort").get<int>()).c_str(), 1);
    ::setenv("KAVRION_TEST_SERVER_CERT", started.at("certFile").get<std::string>().c_str(), 1);
}

FakeService::~FakeService()
{
    // The end of its commands stops the service; one that does not stop in time is killed.
    ::close(m_commands);
    if (m_answers)
        std::fclose(m_answers);
    if (m_pid <= 0)
        return;
    // Up to 100 polls of 20 ms, about two seconds, before SIGKILL.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
}

json FakeService::read_line()
{
    std::string line;
    // The line is read one character at a time up to the newline. Immediate EOF leaves it empty,
    // which counts as the service having ended.
    for (int c = std::fgetc(m_answers); c != EOF && c != '\n'; c = std::fgetc(m_answers))
        line += static_cast<char>(c);
    if (line.empty())
        throw std::runtime_error("the test service ended");
    return json::parse(line);
}

json FakeService::exchange(json const& command)
{
    // Holding the lock across both the write and the read keeps each answer paired with its own
    // command when several threads share the service.
    std::lock_guard const guard(m_mutex);
    write_all(m_commands, command.dump() + "\n");
    return read_line();
}

void FakeService::route(
    std::string_view method, std::string_view path, ScriptedReply const& reply, std::string_view host)
{
    json headers = json::array();
    for (auto const& [name, value] : reply.headers)
        headers.push_back({ bytes_to_characters(name), bytes_to_characters(value) });
    json command { { "op", "route" }, { "method", method }, { "path", path }, { "status", reply.status },
        { "headers", headers }, { "body", bytes_to_characters(reply.body) }, { "delay_ms", reply.delay_ms },
        { "body_delay_ms", reply.body_delay_ms } };
    // Without a host key, the route applies on every host.
    if (!host.empty())
        command["host"] = host;
    // close_delimited sends a null content_length and takes precedence over any declared length.
    if (reply.close_delimited)
        command["content_length"] = nullptr;
    else if (reply.content_length)
        command["content_length"] = *reply.content_length;
    if (reply.close_after)
        command["close_after"] = *reply.close_after;
    if (reply.hang_up)
        command["hang_up"] = true;
    exchange(command);
}

std::vector<LoggedRequest> FakeService::requests()
{
    auto const answer = exchange({ { "op", "log" } });
    std::vector<LoggedRequest> log;
    // Header pairs and the body are turned back from characters into bytes.
    for (auto const& entry : answer.at("requests")) {
        log.push_back({ entry.at("method").get<std::string>(), entry.at("target").get<std::string>(),
            entry.at("host").get<std::string>(), header_pairs(entry.at("headers")),
            characters_to_bytes(entry.at("body").get<std::string>()) });
    }
    return log;
}

void FakeService::reset() { exchange({ { "op", "reset" } }); }

void FakeService::load_data_set(std::string const& folder, std::vector<std::string> const& paths)
{
    nlohmann::json command { { "op", "data_set" }, { "folder", folder } };
    // With no paths, the key is left out and the whole folder is loaded.
    if (!paths.empty())
        command["paths"] = paths;
    // An answer without ok counts as a failure.
    if (!exchange(command).value("ok", false))
        throw std::runtime_error("the test service did not load the data set " + folder);
}

}
