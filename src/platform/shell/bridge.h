#pragma once

// The script bridge between the pages and the native side: a global object injected into the
// application's own pages, and the limits of what a page may send through it.

#include <cstddef>
#include <string>
#include <string_view>

namespace kavrion::shell::bridge {

// Pages post their calls to this script message handler.
inline constexpr std::string_view message_handler = "kavrion";

// Above the largest legitimate argument (an equipment card picture of up to 16 MiB as a data URL),
// far below what would strain the process.
inline constexpr std::size_t max_message_bytes = 32 * 1024 * 1024;
inline constexpr std::string_view oversized_call_text = "the call is larger than the 32 MiB that a page may send";
inline constexpr std::string_view non_text_call_text = "the call is not text";

inline constexpr std::string_view shell_command_prefix = "plugin:";

// The script that defines window.__KAVRION__ with invoke(name, args) and listen(event, handler), and
// the function that events are delivered through: bridge.js, embedded at build time.
std::string_view page_script();

// How a rejection's text travels to the page: as a JSON string, so that every character of it, NUL
// included, arrives; the page script reads it back.
std::string rejection_message(std::string_view text);

// The body run in a page to deliver one event; `event` and `payload` are passed as arguments.
inline constexpr std::string_view emit_function_body
    = "const deliver = window.__KAVRION_DELIVER__; if (deliver) deliver(event, payload);";

}
