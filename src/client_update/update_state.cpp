#include "client_update/update_state.h"

#include "site/app_identity.h"

namespace kavrion::client_update {

UpdateSnapshot default_update_state()
{
    return { .stage = "idle", .current_version = std::string(site::version_text) };
}

}
