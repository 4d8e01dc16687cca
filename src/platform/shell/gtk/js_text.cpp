#include "platform/shell/gtk/js_text.h"

#include "platform/shell/gtk/gobject_ptr.h"

#include <algorithm>
#include <string.h> // explicit_bzero

namespace kavrion::shell {

std::string js_string_text(JSCValue* value, std::size_t skip)
{
    GBytesPtr const bytes(jsc_value_to_string_as_bytes(value));
    gsize size = 0;
    auto* data = static_cast<char*>(const_cast<void*>(g_bytes_get_data(bytes.get(), &size)));
    if (!data)
        return {};
    std::size_t const start = std::min<std::size_t>(skip, size);
    std::string text(data + start, size - start);
    ::explicit_bzero(data, size);
    return text;
}

}
