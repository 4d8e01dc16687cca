#pragma once

#include "platform/power/linux_power_plans.h"

#include <memory>

namespace kavrion::shell {

// power-profiles-daemon ("net.hadess.PowerProfiles") over GDBus: null when there is no system bus or
// no daemon on it. Its calls are synchronous, for the blocking pool; any thread.
std::shared_ptr<power::ProfileDaemon> connect_power_profiles();

}
