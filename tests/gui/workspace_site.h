#pragma once

// The maps workspace's view with its hooks and its login cookie on the real runtime, browsing the
// fake official site through the test service's proxy, under a main page that records every event
// it receives.

#include "fake_service/fake_service.h"
#include "platform/shell/app.h"
#include "site/deployment.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kavrion::testing::workspace_site {

inline constexpr std::int64_t now = 1'700'000'000;
inline constexpr std::uint64_t login_generation = 4;
inline std::string const token(64, 'd');
inline std::string const id = "full-maps";
inline std::string const label = "workspace-full-maps";

inline std::string page_on(std::string_view host, std::string_view path)
{
    return "https://" + std::string(host) + std::string(path);
}
inline std::string page(std::string_view path) { return page_on(deployment::primary_host, path); }

// What the main page received, in order.
struct Seen {
    std::mutex mutex;
    bool listening = false;
    std::vector<std::pair<std::string, nlohmann::json>> events;

    std::optional<nlohmann::json> find(
        std::string const& event, std::function<bool(nlohmann::json const&)> const& match);
    std::vector<std::pair<std::string, nlohmann::json>> all();
    bool is_listening();
    std::size_t count();
};

// The request of the site the service logged, waited for.
std::optional<LoggedRequest> logged(std::string_view host, std::string_view target);

// Drives the view from a task; each check that fails is kept for the test to report.
struct Driver {
    shell::App& app;
    Seen& seen;
    std::uint64_t generation;
    std::filesystem::path data_folder;
    std::vector<std::string> failures;

    void check(bool ok, std::string const& what);
    void run_in_view(std::string script);
    bool awaited(std::string const& event, std::function<bool(nlohmann::json const&)> const& match);
    // The view made, shown and followed; false (with a failure kept) when it could not be.
    bool create_view();
    // The login copied into the view and its remaining handlers added.
    bool bootstrap();
    // The site's maps page, loaded.
    bool load_maps();
    // All three.
    bool open_maps();
};

// Runs drive on a task once the main page listens, with the maps workspace registered and ready
// under a confirmed login; the failures of its checks.
std::vector<std::string> run_on_site(std::function<void(Driver&)> const& drive);

}
