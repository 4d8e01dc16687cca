#pragma once

namespace kavrion::shell {
class Builder;
}

namespace kavrion::embedded_workspaces {

// Smoke-test mode opens no workspace: only the training presentation's state is there.
enum class Registry { Absent, Empty };

// The training presentation's state and window events, and the workspace registry as asked.
void install(shell::Builder& builder, Registry registry);

}
