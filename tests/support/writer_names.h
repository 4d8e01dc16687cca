#pragma once

// The names writers give what they make before it is whole, as a writer of any process, namespace
// and machine would give them.

#include "platform/files/temporary_names.h"

#include <string>
#include <string_view>

namespace kavrion::testing {

// The boot id of another machine sharing a folder.
inline constexpr std::string_view other_boot = "5b0c2a7e9d1f43c8a6e2b4d7f9a1c3e5";

// The pattern's name of that writer, by default one of this process's namespace on this machine.
inline std::string writer_name(files::TemporaryPattern const& pattern, pid_t process,
    std::uint64_t pid_namespace = files::own_writer_mark().pid_namespace,
    std::string_view boot = files::own_writer_mark().boot)
{
    return pattern.prefix + std::to_string(process) + "-" + std::to_string(pid_namespace) + "-" + std::string(boot)
        + "-0123456789abcdef" + pattern.suffix;
}

}
