#pragma once

// The save dialog for tests: answers the outcome it is given, at once or, while held, when the test
// releases it; keeps every request.

#include "platform/save_dialog/save_dialog.h"

#include <mutex>
#include <utility>
#include <vector>

namespace kavrion::save_dialog {

class FakeSaveDialog final : public SaveDialog {
public:
    void show(SaveDialogRequest const& request, SaveDialogDone done) override
    {
        std::unique_lock lock(m_mutex);
        m_requests.push_back(request);
        if (m_held) {
            m_waiting = std::move(done);
            return;
        }
        auto const outcome = m_outcome;
        lock.unlock();
        done(outcome);
    }

    void answer(SaveDialogOutcome outcome)
    {
        std::lock_guard lock(m_mutex);
        m_outcome = std::move(outcome);
    }
    // From now on the dialog stays open until release().
    void hold()
    {
        std::lock_guard lock(m_mutex);
        m_held = true;
    }
    // Answers the open dialog, if any, on the calling thread; later ones answer at once.
    void release()
    {
        std::unique_lock lock(m_mutex);
        m_held = false;
        auto waiting = std::exchange(m_waiting, nullptr);
        auto const outcome = m_outcome;
        lock.unlock();
        if (waiting)
            waiting(outcome);
    }
    bool is_open() const
    {
        std::lock_guard lock(m_mutex);
        return static_cast<bool>(m_waiting);
    }
    std::vector<SaveDialogRequest> requests() const
    {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    mutable std::mutex m_mutex;
    SaveDialogOutcome m_outcome { SaveChoice::Cancelled, {} };
    bool m_held = false;
    SaveDialogDone m_waiting;
    std::vector<SaveDialogRequest> m_requests;
};

}
