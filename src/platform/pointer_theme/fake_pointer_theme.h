/*
 * Test double for PointerTheme: select logs each roles list under the mutex and returns answer;
 * calls copies the whole log out under that same mutex, so other threads may keep selecting
 * meanwhile.
 */
#pragma once

#include "platform/pointer_theme/pointer_theme.h"

#include <mutex>

namespace kavrion::pointer_theme {

// Records each selection and answers `answer`.
class FakePointerTheme final : public PointerTheme {
public:
    Selection select(std::vector<RoleImages> const& roles) override
    {
        std::lock_guard hold(m_mutex);
        m_calls.push_back(roles);
        return answer;
    }

    std::vector<std::vector<RoleImages>> calls()
    {
        std::lock_guard hold(m_mutex);
        return m_calls;
    }

    Selection answer = Selection::Taken;

private:
    std::mutex m_mutex;
    std::vector<std::vector<RoleImages>> m_calls;
};

}
