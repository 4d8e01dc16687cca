#pragma once

#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace kavrion::shell {

// Long-lived states looked up by type. A state is registered once and lives as long as the
// application; lookups may come from any thread.
class StateRegistry {
public:
    // False when a state of that type is already registered (the first one stays).
    template<typename T>
    bool manage(std::shared_ptr<T> state)
    {
        std::lock_guard lock(m_mutex);
        return m_states.emplace(std::type_index(typeid(T)), std::shared_ptr<void>(std::move(state))).second;
    }

    // Null when no state of that type is registered.
    template<typename T>
    std::shared_ptr<T> get() const
    {
        std::lock_guard lock(m_mutex);
        auto const found = m_states.find(std::type_index(typeid(T)));
        if (found == m_states.end())
            return nullptr;
        return std::static_pointer_cast<T>(found->second);
    }

private:
    mutable std::mutex m_mutex;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_states;
};

}
