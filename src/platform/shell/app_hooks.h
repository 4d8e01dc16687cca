#pragma once

#include "platform/shell/app.h"

#include <functional>
#include <utility>

namespace kavrion::shell {

// A module calls up into the modules built on it through a state of plain function slots, which the
// application's set-up fills in and manages. Without that state, or with the slot left empty, nothing
// runs and the slot's result is its type's empty value: success, false or none.
template<typename Hooks, typename Reply, typename... Parameters, typename... Arguments>
Reply call_hook(App& app, std::function<Reply(App&, Parameters...)> Hooks::*slot, Arguments&&... arguments)
{
    auto const hooks = app.state<Hooks>();
    if (!hooks || !((*hooks).*slot))
        return Reply();
    return ((*hooks).*slot)(app, std::forward<Arguments>(arguments)...);
}

}
