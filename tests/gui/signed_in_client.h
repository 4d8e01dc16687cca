#pragma once

// The real client, built for the test network, in a network namespace of its own with the test service:
// a fixture that starts it, signs in and out through its gate and settings view with xdotool at the
// places the frame's layout gives its controls in a 1440 × 940 window, and reads the service's log.
// The account, its sign-in and its sign-out are those of the demo's sample service (KAVRION_DEMO_DATA_SET),
// answered by the session cookie as the service answers; the account starts with no lineups, strategies
// or favourites. KAVRION_GUI_SHOTS names a folder in which to keep screenshots.

#include "fake_service/fake_service.h"
#include "gui/client_process.h"
#include "gui/failure_artifacts.h"
#include "gui/pixel_colours.h"
#include "gui/x11_windows.h"
#include "gui/xdotool.h"
#include "support/child_process.h"
#include "support/file_text.h"
#include "support/private_network.h"
#include "support/temporary_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

namespace kavrion::testing::signed_in {

using namespace std::chrono_literals;

constexpr char const* title = "Kavrion桌面版";

inline nlohmann::json demo_file(char const* name)
{
    return nlohmann::json::parse(file_text(std::filesystem::path(KAVRION_DEMO_DATA_SET) / name));
}

inline std::string sample_account_field(char const* name)
{
    return demo_file("service.json").at("account").at(name).get<std::string>();
}

// The session cookie the sample service's sign-in sets, as the client sends it back.
inline std::string sample_session_cookie()
{
    auto const service = demo_file("service.json");
    for (auto const& route : service.at("routes"))
        if (route.at("path") == "/api/auth/login")
            for (auto const& header : route.at("headers"))
                if (header.at(0) == "Set-Cookie") {
                    auto const value = header.at(1).get<std::string>();
                    return value.substr(0, value.find(';'));
                }
    return {};
}

// Places in the window, in its own pixels.
struct Point {
    int x;
    int y;
};
constexpr Point email_field { 278, 306 };
constexpr Point theme_button { 1139, 24 };
constexpr Point language_select { 1232, 24 };
constexpr Point account_button { 92, 897 };
constexpr Point sign_out_button { 1106, 379 };

class SignedInClient : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto const failure = enter_private_network();
        ASSERT_FALSE(failure.has_value()) << *failure;
        m_service = &FakeService::shared();
        m_service->reset();
        m_service->load_data_set(KAVRION_DEMO_DATA_SET, { "/api/account", "/api/auth/login", "/api/auth/logout" });
        m_service->route("GET", "/api/lineups/catalog", json_reply(200, R"({"lineups":[]})"));
        m_service->route("GET", "/api/tactics/strategies", json_reply(200, R"({"strategies":[]})"));
        m_service->route("GET", "/api/favorites", json_reply(200, R"({"ids":[]})"));
    }

    // extra: more variables of the client's environment.
    std::unique_ptr<ChildProcess> start_client(std::vector<std::string> const& extra = {})
    {
        auto environment = display_environment();
        environment.insert(environment.end(), extra.begin(), extra.end());
        for (std::string variable : { "HOME=" + m_home.path().string(), "LOCALAPPDATA=" + (m_home / "local").string(),
                 "APPDATA=" + (m_home / "roaming").string(), std::string("PATH=/usr/bin:/bin"),
                 std::string("ASAN_OPTIONS=detect_leaks=0"), "KAVRION_TEST_CA_FILE=" + m_service->ca_file(),
                 "KAVRION_TEST_SERVICE_PORT=" + std::to_string(m_service->port()),
                 runtime_folder_variable(m_home.path()) })
            environment.push_back(variable);
        // The workspace views browse the fake official site through the service's proxy.
        for (char const* name : { "KAVRION_TEST_PROXY_PORT", "KAVRION_TEST_SERVER_CERT" })
            if (char const* value = std::getenv(name))
                environment.push_back(std::string(name) + "=" + value);
        return kavrion::testing::start_client({}, environment);
    }

    std::size_t requests_of(std::string_view method, std::string_view path)
    {
        std::size_t count = 0;
        for (auto const& request : m_service->requests())
            count += request.method == method && request.target == path ? 1 : 0;
        return count;
    }

    bool requested(std::string_view method, std::string_view path, std::size_t times = 1)
    {
        return eventually([&] { return requests_of(method, path) >= times; });
    }

    // How far text reaches across a line, measured from its left end; the background is taken just
    // left of the line.
    int text_width(Point left, int width, int height, int row_step = 2)
    {
        auto const background = luminance(m_display.pixel(m_window.id, left.x - 3, left.y));
        std::optional<int> first;
        int last = 0;
        for (int x = left.x; x < left.x + width; ++x)
            for (int y = left.y; y < left.y + height; y += row_step) {
                auto const value = luminance(m_display.pixel(m_window.id, x, y));
                if (std::max(value, background) - std::min(value, background) > 40) {
                    first = first.value_or(x);
                    last = x;
                    break;
                }
            }
        return first ? last - *first + 1 : 0;
    }

    void click(Point point)
    {
        xdotool({ "mousemove", "--sync", std::to_string(m_window.x + point.x), std::to_string(m_window.y + point.y),
            "click", "1" });
    }

    void type_into(Point field, char const* text)
    {
        click(field);
        replace_focused_text(text);
    }

    // Replaces the focused field's text.
    void replace_focused_text(char const* text)
    {
        xdotool({ "key", "ctrl+a" });
        xdotool({ "type", "--delay", "15", text });
    }

    // The sign-ins the service has seen, and how many of them named the sample account (the service
    // refuses the others as a wrong password).
    std::pair<std::size_t, std::size_t> sign_ins()
    {
        auto const email = sample_account_field("email");
        auto const password = sample_account_field("password");
        std::pair<std::size_t, std::size_t> seen;
        for (auto const& request : m_service->requests()) {
            if (request.method != "POST" || request.target != "/api/auth/login")
                continue;
            auto const body = nlohmann::json::parse(request.body, nullptr, false);
            bool const named
                = body.is_object() && body.value("email", "") == email && body.value("password", "") == password;
            seen = { seen.first + 1, seen.second + (named ? 1 : 0) };
        }
        return seen;
    }

    // The gate may still be painting or playing its entrance, and a busy machine may drop typed keys:
    // the form is filled again until the service sees a sign-in with the account's email and password.
    // One that reaches the service only after its attempt's wait counts too, and ends the typing: the
    // gate has gone by then, and the keys would reach the workbench.
    bool sign_in()
    {
        auto const email = sample_account_field("email");
        auto const password = sample_account_field("password");
        auto const named_before = sign_ins().second;
        auto const signed_in = [&] { return sign_ins().second > named_before; };
        for (int attempt = 0; attempt < 5 && !signed_in(); ++attempt) {
            auto const seen = sign_ins().first;
            type_into(email_field, email.c_str());
            // The password field is reached by Tab, not a click: the web view hands a click to its page
            // ahead of keys it still holds, and on a busy machine the email's last keys went to the
            // password field, which the password then replaced.
            xdotool({ "key", "Tab" });
            replace_focused_text(password.c_str());
            xdotool({ "key", "Return" });
            eventually([&] { return sign_ins().first > seen; }, loaded_machine_ms / 5);
        }
        return eventually(signed_in, loaded_machine_ms / 5);
    }

    // Starts the client and signs in through its gate until the workbench loads the account's data;
    // a failure names the step that did not happen.
    ::testing::AssertionResult start_signed_in(
        std::unique_ptr<ChildProcess>& client, std::vector<std::string> const& extra = {})
    {
        client = start_client(extra);
        if (!eventually([&] { return m_display.find(title).value_or(X11Window {}).viewable; }))
            return ::testing::AssertionFailure() << "the window was not shown";
        m_window = *m_display.find(title);
        if (!requested("GET", "/api/account", 2))
            return ::testing::AssertionFailure() << "the page did not check the stored login";
        if (!sign_in()) {
            auto const [seen, named] = sign_ins();
            return ::testing::AssertionFailure() << "the gate did not sign in: the service saw " << seen
                                                 << " sign-ins, " << named << " with the account's email and password";
        }
        if (!requested("GET", "/api/tactics/strategies"))
            return ::testing::AssertionFailure() << "the workbench did not load the account's data";
        return ::testing::AssertionSuccess();
    }

    // Signs out in the settings view, opened from the account button. The web view passes pointer
    // events on apart from key events and may still be drawing the view when the second click
    // arrives: that click is repeated until the service sees the sign-out.
    bool sign_out()
    {
        click(account_button);
        shot("settings-zh-light");
        for (int attempt = 0; attempt < 5; ++attempt) {
            click(sign_out_button);
            if (eventually([&] { return requests_of("POST", "/api/auth/logout") > 0; }, loaded_machine_ms / 5))
                return true;
        }
        return false;
    }

    // Only for the screenshots: the quick-open search over the workbench.
    void show_search()
    {
        xdotool({ "key", "ctrl+k" });
        xdotool({ "type", "--delay", "15", "settings" });
        shot("search-en-dark");
        xdotool({ "key", "Escape" });
    }

    // The language list is a menu of its own: it is closed again and the choice typed into the
    // focused select.
    void choose_english()
    {
        click(language_select);
        std::this_thread::sleep_for(500ms);
        xdotool({ "key", "Escape" });
        xdotool({ "type", "E" });
    }

    // Screenshots are kept only where KAVRION_GUI_SHOTS asks for them; the page is given a moment to
    // finish its transitions first (the gate's entrance is slow in a sanitizer build).
    void shot(std::string const& name, std::chrono::milliseconds settle = 1500ms)
    {
        char const* folder = std::getenv("KAVRION_GUI_SHOTS");
        if (!folder)
            return;
        std::this_thread::sleep_for(settle);
        std::filesystem::create_directories(folder);
        save_screen(display_environment(), std::filesystem::path(folder) / (name + ".png"));
    }

    TemporaryFolder m_home;
    FakeService* m_service = nullptr;
    X11Display m_display;
    X11Window m_window;
};

}
