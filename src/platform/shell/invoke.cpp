#include "platform/shell/invoke.h"

#include "platform/shell/runtime.h"

#include <atomic>

namespace kavrion::shell {

namespace {

    void deliver(Runtime& runtime, ReplySink const& sink, bool resolved, std::string text)
    {
        if (runtime.on_main_thread()) {
            sink(resolved, text);
            return;
        }
        runtime.post([sink, resolved, text = std::move(text)] { sink(resolved, text); });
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
            deliver(runtime, sink, false, std::string(dropped_call_text));
    }
};

Responder::Responder(Runtime& runtime, ReplySink sink)
    : m_state(std::make_shared<State>(runtime, std::move(sink)))
{
}

void Responder::answer(bool resolved, std::string text) const
{
    if (m_state->answered.exchange(true))
        return;
    deliver(m_state->runtime, m_state->sink, resolved, std::move(text));
}

}
