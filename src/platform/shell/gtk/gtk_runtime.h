#pragma once

#include "common/result.h"
#include "platform/files/files.h"
#include "platform/shell/runtime.h"
#include "platform/shell/scheme.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace kavrion::shell {

struct GtkRuntimeConfig {
    std::shared_ptr<files::Files> files; // where the web views' data folders are made: required
    std::filesystem::path default_data_folder; // web-view data of windows that name no folder
    SchemeHandler serve; // the application's origin
    std::vector<std::uint8_t> window_icon_rgba; // square, 8 bits per channel, rows top to bottom
};

// Connects the toolkit to the display and waits for one round trip to its server: the only part of
// start-up that a display which accepts the connection and never answers can hold forever. Fails
// when no display can be opened.
Result<void> open_gtk_display();

// GTK 3 and WebKitGTK: refuses a configuration without its files facility, and fails when no display
// can be opened.
Result<std::unique_ptr<Runtime>> make_gtk_runtime(GtkRuntimeConfig config);

}
