/*
 * Makes each window's frame key from system random bytes. It builds the page script by calling the
 * embedded script source with a JSON object of its settings. It also turns a rejection text into a
 * JSON string literal.
 */
#include "platform/shell/bridge.h"

#include "records/json_writer.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <sys/random.h>

namespace kavrion::shell::bridge {

// bridge.js, embedded at build time: a function of the settings below.
std::string_view page_script_source();

namespace {

    // getrandom may fill fewer bytes than asked or be interrupted. The loop retries on EINTR,
    // advances past each partial fill, and throws on any other failure or a zero count.
    void fill_random(std::span<std::uint8_t> bytes)
    {
        while (!bytes.empty()) {
            ssize_t const count = ::getrandom(bytes.data(), bytes.size(), 0);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                throw std::runtime_error("no random bytes for the frame key");
            bytes = bytes.subspan(static_cast<std::size_t>(count));
        }
    }

}

std::string new_frame_key()
{
    std::array<std::uint8_t, frame_key_bytes> bytes {};
    fill_random(bytes);
    // Each byte becomes two lowercase hex digits, high nibble first: 0xA7 gives "a7", so 16 bytes
    // make a 32-character key.
    constexpr char digits[] = "0123456789abcdef";
    std::string key;
    for (auto const byte : bytes) {
        key += digits[byte >> 4];
        key += digits[byte & 0xF];
    }
    return key;
}

std::string page_script(std::string_view frame_key)
{
    records::JsonWriter settings;
    settings.begin_object();
    settings.key("frameKey");
    settings.string(frame_key);
    settings.key("maxCallBytes");
    settings.unsigned_integer(max_message_bytes);
    settings.key("oversizedCallText");
    settings.string(oversized_call_text);
    settings.end_object();
    // The result is the source text, then "(", the settings object and ");", so the source is
    // called at once with its settings.
    return std::string(page_script_source()) + "(" + settings.take() + ");";
}

std::string rejection_message(std::string_view text)
{
    records::JsonWriter writer;
    writer.string(text);
    return writer.take();
}

}
