#pragma once

namespace kavrion::shell {
class Builder;
}

namespace kavrion::mini_card {

// The card window's events. The card's state is loaded by the assistant's set-up, through its hooks.
void install(shell::Builder& builder);

}
