#pragma once

#include <cstddef>
#include <jsc/jsc.h>
#include <string>

namespace kavrion::shell {

// A string value's UTF-8 text from its byte `skip` on, NUL bytes included. The engine hands the text
// over in a buffer made for this call alone, which is wiped before it goes back: a page's message
// may carry a password.
std::string js_string_text(JSCValue* value, std::size_t skip = 0);

}
