#pragma once

namespace kavrion::shell {
class Builder;
}

namespace kavrion {

// The machine's counters, memory and processors, drives, processes, desktop background, display
// configuration, settings pages and save dialog as this system has them, managed for the diagnostics.
void manage_machine_facilities(shell::Builder& builder);

}
