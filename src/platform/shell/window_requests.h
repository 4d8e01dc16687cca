#pragma once

// Window work from any thread. Requests are posted to the main thread and carried out there in the
// order made; queries and reads wait for the main thread's answer when called from elsewhere.

#include "common/result.h"
#include "platform/shell/on_main.h"
#include "platform/shell/runtime.h"

#include <optional>
#include <string>
#include <string_view>

namespace kavrion::shell {

bool window_exists(Runtime& runtime, std::string_view label);
Result<void> request_window(Runtime& runtime, std::string_view label, WindowRequest request);
Result<void> request_resize_drag(Runtime& runtime, std::string_view label, ResizeDirection direction);
Result<bool> ask_window(Runtime& runtime, std::string_view label, WindowQuery query);
Result<InnerMetrics> ask_inner_metrics(Runtime& runtime, std::string_view label);
std::optional<std::string> current_page_url(Runtime& runtime, std::string_view webview_label);
void emit_to(Runtime& runtime, std::string_view window_label, std::string_view event, std::string payload_json);

}
