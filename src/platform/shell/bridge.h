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

// Every frame of a page can post to the message handler, but only the top frame's bridge knows its
// window's frame key, which begins each of its messages: a message without it did not come through
// the page's own bridge and is refused unread. A frame of another origin cannot read the key from
// the page.
inline constexpr std::size_t frame_key_bytes = 16; // random bytes, written as twice as many hex digits

// A fresh key for one window.
std::string new_frame_key();

// The script that defines window.__KAVRION__ with invoke(name, args) and listen(event, handler), and
// the function that events are delivered through, for a window of that key. It refuses a call larger
// than max_message_bytes itself, with oversized_call_text, before posting it.
std::string page_script(std::string_view frame_key);

// How a rejection's text travels to the page: as a JSON string, so that every character of it, NUL
// included, arrives; the page script reads it back.
std::string rejection_message(std::string_view text);

// The body run in a page to deliver one event; `event` and `payload` are passed as arguments.
inline constexpr std::string_view emit_function_body
    = "const deliver = window.__KAVRION_DELIVER__; if (deliver) deliver(event, payload);";

}
