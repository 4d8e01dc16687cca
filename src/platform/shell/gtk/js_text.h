#pragma once

#include <cstddef>
#include <functional>
#include <jsc/jsc.h>
#include <optional>
#include <string>

namespace kavrion::shell {

// A string value's UTF-8 text from its byte `skip` on, NUL bytes included. The engine hands the text
// over in a buffer made for this call alone, which is wiped before it goes back: a page's message
// may carry a password.
std::string js_string_text(JSCValue* value, std::size_t skip = 0);

// A string value's length in UTF-16 code units, read without copying the text; nothing when the
// engine does not tell it.
std::optional<std::size_t> js_string_length(JSCValue* value);

// Reads js_string_text on each call, holding the value for as long as the reader lives: a message's
// reader is made and dropped on the main thread while the engine's signal runs.
std::function<std::string()> js_text_reader(JSCValue* value, std::size_t skip = 0);

}
