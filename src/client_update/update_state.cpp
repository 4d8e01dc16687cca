#include "client_update/update_state.h"

#include "config/deployment.h"

namespace kavrion::client_update {

UpdateSnapshot default_update_state()
{
    return { .stage = "idle", .current_version = std::string(application_version) };
}

}
