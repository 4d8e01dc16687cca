/*
 * A launcher for tests that keeps a copy of every package passed to launch, then answers as answer
 * last told it: success, an error, or a thrown exception. One mutex guards both the recorded
 * packages and the chosen outcome, so tests may call it from several threads.
 */
#pragma once

// For tests: records the packages it is given and starts nothing; it can be told to fail or to throw.

#include "platform/update_launcher/update_launcher.h"

#include <mutex>
#include <stdexcept>
#include <vector>

namespace kavrion::update_launcher {

class FakeUpdateLauncher final : public UpdateLauncher {
public:
    enum class Outcome : std::uint8_t { Started, Fails, Throws };

    Result<void> launch(std::span<std::uint8_t const> package) override
    {
        std::lock_guard lock(m_mutex);
        // Recorded before the outcome is applied, so failing and throwing calls are kept too.
        m_packages.emplace_back(package.begin(), package.end());
        if (m_outcome == Outcome::Throws)
            throw std::runtime_error("the launcher broke");
        if (m_outcome == Outcome::Fails)
            return Error("installer size changed");
        return {};
    }

    void answer(Outcome outcome)
    {
        std::lock_guard lock(m_mutex);
        m_outcome = outcome;
    }

    std::vector<std::vector<std::uint8_t>> packages() const
    {
        std::lock_guard lock(m_mutex);
        return m_packages;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::vector<std::uint8_t>> m_packages;
    Outcome m_outcome = Outcome::Started;
};

}
