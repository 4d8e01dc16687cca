/*
 * Turns the raw argument list into a LaunchMode by comparing each argument with the fixed
 * switches.
 */
#include "main/launch_mode.h"

#include "common/url_encoding.h"

namespace kavrion {

LaunchMode parse_launch_mode(std::vector<std::string> const& arguments)
{
    LaunchMode mode;
    for (auto const& argument : arguments) {
        // An argument that is not valid text never matches, whatever its first bytes.
        if (!url_detail::is_valid_utf8(argument))
            continue;
        if (argument == restore_cursors_switch)
            mode.restore_cursors = true;
        else if (argument == autostart_switch)
            mode.autostart = true;
        else if (!mode.smoke_report && argument.starts_with(smoke_switch_prefix))
            mode.smoke_report = argument.substr(smoke_switch_prefix.size());
    }
    return mode;
}

}
