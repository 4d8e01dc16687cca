#pragma once

namespace kavrion::shell {
class Builder;
}

namespace kavrion {

// The machine's files, counters, memory and processors, drives, processes, desktop background, display
// configuration, settings pages, devices and sound service, and save dialog as this system has them,
// managed for the modules that use them.
void manage_machine_facilities(shell::Builder& builder);

}
