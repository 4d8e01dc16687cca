#include "main/launch_mode.h"

namespace kavrion {

LaunchMode parse_launch_mode(std::vector<std::string> const& arguments)
{
    LaunchMode mode;
    for (auto const& argument : arguments) {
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
