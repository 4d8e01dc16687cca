#pragma once

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <utility>

namespace kavrion::tasks {

// How a wait for the answer ended.
enum class Receipt : std::uint8_t {
    Answered,
    Dropped, // the sender went without answering
    TimedOut, // the deadline passed first; the answer may still come
};

template<typename T>
struct Received {
    Receipt receipt = Receipt::Dropped;
    std::optional<T> value; // when Answered
};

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

    // Waits at most until the deadline, and tells a passed deadline from a dropped sender.
    Received<T> receive_until(std::chrono::steady_clock::time_point deadline)
    {
        if (m_future.wait_until(deadline) != std::future_status::ready)
            return { Receipt::TimedOut, std::nullopt };
        auto value = receive();
        if (!value)
            return { Receipt::Dropped, std::nullopt };
        return { Receipt::Answered, std::move(value) };
    }

private:
    std::shared_ptr<std::promise<T>> m_state;
    std::future<T> m_future;
};

}
