// Reads arbitrary bytes as a stored registry hive and as the command line of a Run value, as the
// emulated registry does with the files it finds and the values it mirrors. A hive that is read
// must write back to a text that reads as the same hive; a split command line must give an
// autostart entry or be refused, never anything in between.
#include "platform/registry/desktop_entry.h"
#include "platform/registry/registry_store.h"
#include "platform/registry/registry_text.h"
#include "platform/registry/windows_command_line.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

using namespace kavrion::registry;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view const bytes(reinterpret_cast<char const*>(data), size);
    if (auto const store = parse_hive_store(bytes)) {
        auto const written = write_hive_store(*store);
        auto const again = parse_hive_store(written);
        if (!again || write_hive_store(*again) != written)
            std::abort();
    }
    auto const line = string_value_text(std::span(data, size));
    auto const arguments = split_windows_command_line(line);
    if (auto const entry = autostart_desktop_entry("fuzz", arguments)) {
        if (arguments.empty() || entry->find("\nExec=") == std::string::npos)
            std::abort();
    }
    return 0;
}
