/*
 * Builds the sign-in command line from the running executable's path, then writes, removes or
 * checks it as a string value under the per-user Run key through the registry abstraction.
 * Checking compares the stored text with a command line built afresh, so an entry naming another
 * executable path reads as off.
 */
#include "desktop/autostart.h"

#include "common/url_encoding.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_text.h"
#include "platform/registry/run_key_mirror.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace kavrion {

namespace {

    using registry::Hive;
    using registry::Status;

    constexpr char const* executable_link = "/proc/self/exe";

    Error unreadable() { return Error(autostart_unreadable_text); }

}

Result<std::string> autostart_command_line()
{
    std::error_code error;
    // Reading the procfs link gives the executable's path; when the link cannot be read, the
    // system's message becomes the error.
    auto const path = std::filesystem::read_symlink(executable_link, error).string();
    if (error)
        return Error(error.message());
    // A path that is not valid UTF-8 is refused with the system's illegal-byte-sequence
    // description.
    if (!url_detail::is_valid_utf8(path))
        return Error(std::make_error_code(std::errc::illegal_byte_sequence).message());
    return "\"" + path + "\" " + std::string(autostart_switch);
}

Result<void> write_autostart_entry(registry::Registry& registry, bool enabled)
{
    std::string command_line;
    if (enabled) {
        auto line = autostart_command_line();
        if (!line)
            return line.error();
        command_line = std::move(*line);
    }
    // The key is created before either change, disabling included; a delete that finds no value
    // still counts as success below.
    if (registry.create_key(Hive::CurrentUser, registry::run_key_path) != Status::Ok)
        return Error(autostart_not_opened_text);
    auto const status = enabled
        ? registry.set_value(Hive::CurrentUser, registry::run_key_path, autostart_value_name,
            { registry::type_sz, registry::string_value_data(command_line) })
        : registry.delete_value(Hive::CurrentUser, registry::run_key_path, autostart_value_name);
    if (status == Status::Ok || (!enabled && status == Status::NotFound))
        return {};
    return Error(autostart_not_saved_text);
}

Result<bool> read_autostart_entry(registry::Registry& registry)
{
    auto const read = registry.query_value(Hive::CurrentUser, registry::run_key_path, autostart_value_name);
    if (read.status == Status::NotFound)
        return false;
    // A wrong type, data above 32768 bytes or any other failed read gives the unreadable text, not
    // false.
    if (read.status != Status::Ok || read.value.type != registry::type_sz
        || read.value.data.size() > max_autostart_value_bytes)
        return unreadable();
    auto const stored = registry::string_value_text(read.value.data);
    auto const expected = autostart_command_line();
    if (!expected)
        return expected.error();
    return stored == *expected;
}

}
