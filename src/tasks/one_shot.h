#pragma once

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <utility>

namespace kavrion::tasks {

// One answer from one thread to another. receive() gives nothing when the sender was dropped
// without answering (the event loop ended before it ran the work).
template<typename T>
class OneShot {
public:
    OneShot()
        : m_state(std::make_shared<std::promise<T>>())
        , m_future(m_state->get_future())
    {
    }

    // A copyable handle for the closure that answers.
    class Sender {
    public:
        explicit Sender(std::shared_ptr<std::promise<T>> state)
            : m_state(std::move(state))
        {
        }
        void send(T value) const { m_state->set_value(std::move(value)); }

    private:
        std::shared_ptr<std::promise<T>> m_state;
    };

    Sender sender() { return Sender(std::exchange(m_state, nullptr)); }

    std::optional<T> receive()
    {
        try {
            return m_future.get();
        } catch (std::future_error const&) {
            return std::nullopt;
        }
    }

    // As receive(), giving up after the wait: nothing then too.
    std::optional<T> receive_within(std::chrono::milliseconds wait)
    {
        if (m_future.wait_for(wait) != std::future_status::ready)
            return std::nullopt;
        return receive();
    }

private:
    std::shared_ptr<std::promise<T>> m_state;
    std::future<T> m_future;
};

}
