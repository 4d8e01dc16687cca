#pragma once

#include "common/app_origin.h"
#include "common/result.h"
#include "platform/shell/runtime.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kavrion::shell {

// One answer of the application's own origin.
struct SchemeResponse {
    int status = 200;
    std::string content_type;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

// Answers a request path of the application's origin; runs on a worker thread.
using SchemeHandler = std::function<SchemeResponse(std::string_view path)>;

struct GtkRuntimeConfig {
    std::filesystem::path default_data_folder; // web-view data of windows that name no folder
    SchemeHandler serve;
    std::vector<std::uint8_t> window_icon_rgba; // square, 8 bits per channel, rows top to bottom
};

// GTK 3 and WebKitGTK: fails when no display can be opened.
Result<std::unique_ptr<Runtime>> make_gtk_runtime(GtkRuntimeConfig config);

}
