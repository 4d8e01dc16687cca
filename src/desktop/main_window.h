#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion {

namespace shell {
    class App;
}

// Brings "main" to the front; with a reason, tells its page why ("desktop-home",
// "desktop-quick-open"). Not tied to the start-up reveal: it shows a hidden launch too.
void show_main_window(shell::App& app, std::optional<std::string_view> reason = std::nullopt);

// A second launch of the program shows the first one's main window; its arguments are ignored.
void on_second_instance(shell::App& app, std::vector<std::string> const& arguments);

}
