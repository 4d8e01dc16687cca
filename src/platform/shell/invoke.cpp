/*
 * Answers a page call once: copies of a Responder share one State, whose atomic flag lets only the
 * first answer through and whose destructor rejects a call nobody answered. The sink runs only on
 * the main thread.
 */
#include "platform/shell/invoke.h"

#include "platform/shell/runtime.h"

#include <atomic>

namespace kavrion::shell {

namespace {

    void deliver(Runtime& runtime, ReplySink const& sink, Answer answer)
    {
        if (runtime.on_main_thread()) {
            sink(answer);
            return;
        }
        runtime.post([sink, answer = std::move(answer)] { sink(answer); });
    }

}

struct Responder::State {
    State(Runtime& owner, ReplySink reply)
        : runtime(owner)
        , sink(std::move(reply))
    {
    }

    Runtime& runtime;
    ReplySink sink;
    std::atomic<bool> answered { false };

    ~State()
    {
        if (!answered.load())
            deliver(runtime, sink, { false, std::string(dropped_call_text) });
    }
};

Responder::Responder(Runtime& runtime, ReplySink sink)
    : m_state(std::make_shared<State>(runtime, std::move(sink)))
{
}

void Responder::answer(Answer answer) const
{
    // The exchange sets and tests in one step, so of two threads answering at once exactly one
    // sees false.
    if (m_state->answered.exchange(true))
        return;
    deliver(m_state->runtime, m_state->sink, std::move(answer));
}

}
