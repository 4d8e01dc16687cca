#pragma once

#include "platform/shell/runtime.h"
#include "tasks/one_shot.h"

#include <optional>
#include <string_view>

namespace kavrion::shell {

inline constexpr std::string_view event_loop_gone_text = "the event loop is no longer running";

// Runs work on the main thread and hands its answer back: at once when called there, otherwise
// posted and waited for. Nothing when the loop is gone before the work ran.
template<typename T, typename Work>
std::optional<T> answer_on_main(Runtime& runtime, Work work)
{
    if (runtime.on_main_thread())
        return work();
    tasks::OneShot<T> answer;
    // The closure holds the only sender: when the loop drops it unrun, the receiver is told.
    if (!runtime.post([sender = answer.sender(), work = std::move(work)]() mutable { sender.send(work()); }))
        return std::nullopt;
    return answer.receive();
}

}
