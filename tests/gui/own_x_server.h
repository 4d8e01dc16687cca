#pragma once

#include "gui/failure_artifacts.h"
#include "support/child_process.h"

#include <fcntl.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace kavrion::testing {

// An X server of the test's own at 2560 x 1600, on a display number it chooses itself; a failure
// while it runs keeps its screen too.
class OwnXServer {
public:
    OwnXServer()
    {
        int number[2] = { -1, -1 };
        if (::pipe2(number, O_CLOEXEC) != 0)
            return;
        // The writing end goes to the server, so it must survive the spawn.
        ::fcntl(number[1], F_SETFD, 0);
        m_server = std::make_unique<ChildProcess>(
            std::vector<std::string> { "/usr/bin/Xvfb", "-displayfd", std::to_string(number[1]), "-screen", "0",
                "2560x1600x24", "-nolisten", "tcp" },
            std::vector<std::string> { "PATH=/usr/bin:/bin" });
        ::close(number[1]);
        m_display = read_display_number(number[0]);
        ::close(number[0]);
        if (!m_display.empty())
            m_watched.emplace(m_display);
    }

    // ":N", or empty when the server did not start.
    std::string const& display() const { return m_display; }

private:
    static std::string read_display_number(int from)
    {
        std::string text;
        pollfd wanted { from, POLLIN, 0 };
        char buffer[16];
        while (!text.ends_with('\n') && ::poll(&wanted, 1, 20000) == 1) {
            auto const got = ::read(from, buffer, sizeof buffer);
            if (got <= 0)
                return {};
            text.append(buffer, static_cast<std::size_t>(got));
        }
        if (!text.ends_with('\n'))
            return {};
        text.pop_back();
        return ":" + text;
    }

    std::unique_ptr<ChildProcess> m_server;
    std::string m_display;
    std::optional<WatchedDisplay> m_watched;
};

}
