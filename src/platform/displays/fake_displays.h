#pragma once

// For tests: whatever displays the test sets, with or without a primary one, at any scale.

#include "platform/displays/displays.h"

#include <mutex>
#include <optional>
#include <string>

namespace kavrion::displays {

class FakeDisplays final : public Displays {
public:
    explicit FakeDisplays(std::vector<Display> displays = {})
        : m_displays(std::move(displays))
    {
    }

    Result<std::vector<Display>> list() override
    {
        std::lock_guard lock(m_mutex);
        if (m_failure)
            return Error(*m_failure);
        return m_displays;
    }

    void set(std::vector<Display> displays)
    {
        std::lock_guard lock(m_mutex);
        m_displays = std::move(displays);
    }

    // From now on every query fails with this description.
    void fail(std::string description)
    {
        std::lock_guard lock(m_mutex);
        m_failure = std::move(description);
    }

private:
    std::mutex m_mutex;
    std::vector<Display> m_displays;
    std::optional<std::string> m_failure;
};

}
