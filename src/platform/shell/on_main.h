#pragma once

#include "platform/shell/runtime.h"
#include "tasks/one_shot.h"

#include <optional>
#include <string_view>
#include <utility>

namespace kavrion::shell {

inline constexpr std::string_view event_loop_gone_text = "the event loop is no longer running";

// Runs read on the main thread and hands its answer back: inline when called there (the main
// thread never waits for itself), else posted and waited for. Nothing when the loop is gone.
template<typename T, typename Read>
std::optional<T> answer_on_main(Runtime& runtime, Read read)
{
    if (runtime.on_main_thread())
        return read();
    tasks::OneShot<T> answer;
    // The closure holds the only sender: when the loop drops it unrun, the receiver is told.
    if (!runtime.post([sender = answer.sender(), read = std::move(read)]() mutable { sender.send(read()); }))
        return std::nullopt;
    return answer.receive();
}

// The same for work that answers with a result: when the loop is gone, its text.
template<typename T, typename Work>
Result<T> result_on_main(Runtime& runtime, Work work)
{
    auto answer = answer_on_main<Result<T>>(runtime, std::move(work));
    if (!answer)
        return Error(event_loop_gone_text);
    return std::move(*answer);
}

}
