#include "platform/settings_pages/desktop_settings_pages.h"

#include "platform/opener/detached_process.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kavrion::settings_pages {

namespace {

    using namespace std::chrono_literals;

    // Long enough for a settings program to fail on a bad panel, short enough for a caller that
    // holds the login lock meanwhile.
    constexpr auto answer_limit = 2s;

    struct Panel {
        std::string_view address;
        std::string_view program;
        std::string_view panel;
    };

    // The panels of the GNOME control centre, by the names of its panel list. The start-up apps
    // page has no panel there.
    constexpr std::array panels {
        Panel { "ms-settings:easeofaccess-mousepointer", "gnome-control-center", "universal-access" },
        Panel { "ms-settings:powersleep", "gnome-control-center", "power" },
        Panel { "ms-settings:storagesense", "gnome-control-center", "usage" },
    };

    std::optional<std::filesystem::path> find_program(std::string_view search_path, std::string_view program)
    {
        while (!search_path.empty()) {
            auto const end = search_path.find(':');
            auto const folder = search_path.substr(0, end);
            search_path = end == std::string_view::npos ? std::string_view() : search_path.substr(end + 1);
            // An empty entry would mean the working folder, which is nobody's choice of program.
            if (folder.empty() || folder.front() != '/')
                continue;
            auto candidate = std::filesystem::path(folder) / program;
            struct stat info { };
            if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        return std::nullopt;
    }

}

DesktopSettingsPages::DesktopSettingsPages(std::string search_path)
    : m_search_path(std::move(search_path))
{
}

bool DesktopSettingsPages::open(std::string const& address)
{
    for (auto const& panel : panels) {
        if (panel.address != address)
            continue;
        auto const program = find_program(m_search_path, panel.program);
        if (!program)
            continue;
        auto ended = opener::start_detached(program->string(), { std::string(panel.program), std::string(panel.panel) });
        if (!ended)
            return false;
        if (ended->wait_for(answer_limit) == std::future_status::timeout)
            return true;
        int const status = ended->get();
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return false;
}

}
