/*
 * Copies a script string's bytes out of the engine and wipes the engine's buffer, reads a value's
 * length property without copying text, and wraps the text read in a reader that keeps the value
 * alive.
 */
#include "platform/shell/gtk/js_text.h"

#include "platform/shell/gtk/gobject_ptr.h"

#include <algorithm>
#include <memory>
#include <string.h> // explicit_bzero

namespace kavrion::shell {

std::string js_string_text(JSCValue* value, std::size_t skip)
{
    GBytesPtr const bytes(jsc_value_to_string_as_bytes(value));
    gsize size = 0;
    auto* data = static_cast<char*>(const_cast<void*>(g_bytes_get_data(bytes.get(), &size)));
    if (!data)
        return {};
    // A skip past the end clamps to the size: with 5 bytes and skip 8, start is 5 and the text is
    // empty.
    std::size_t const start = std::min<std::size_t>(skip, size);
    std::string text(data + start, size - start);
    ::explicit_bzero(data, size);
    return text;
}

std::optional<std::size_t> js_string_length(JSCValue* value)
{
    auto const length = adopt(jsc_value_object_get_property(value, "length"));
    if (!jsc_value_is_number(length.get()))
        return std::nullopt;
    return static_cast<std::size_t>(jsc_value_to_double(length.get()));
}

std::function<std::string()> js_text_reader(JSCValue* value, std::size_t skip)
{
    // The shared_ptr adopts the reference retain() added and drops it with GObjectUnref once the
    // last copy of the reader goes.
    std::shared_ptr<JSCValue> const held(retain(value).release(), GObjectUnref());
    return [held, skip] { return js_string_text(held.get(), skip); };
}

}
