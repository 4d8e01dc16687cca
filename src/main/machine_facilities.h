#pragma once

#include "native_api/session_loading.h"
#include "platform/files/files.h"

#include <memory>

namespace kavrion::shell {
class Builder;
}

namespace kavrion {

// The machine's files, made once and handed to every owner of a file, those that run before the
// application is built among them.
std::shared_ptr<files::Files> make_machine_files();

// The machine's files, counters, memory and processors, drives, processes, desktop background, display
// configuration, settings pages, devices and sound service, and save dialog as this system has them,
// managed for the modules that use them.
void manage_machine_facilities(shell::Builder& builder, std::shared_ptr<files::Files> files);

// The user's login session: the local application data folder written through `files`, sealed with
// the user's key, which is kept in the roaming folder, apart from what it seals.
native_api::SessionStorage user_session_storage(std::shared_ptr<files::Files> files);

}
