#pragma once

// The save dialog for tests: answers the outcomes it is given, at once or, while held, when the test
// releases it, and the replace question with the choice it is given; keeps every request and
// question.

#include "platform/save_dialog/save_dialog.h"

#include <deque>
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
        auto const outcome = next_outcome();
        lock.unlock();
        done(outcome);
    }

    void ask_replace(ReplaceQuestion const& question, ReplaceDone done) override
    {
        std::unique_lock lock(m_mutex);
        m_questions.push_back(question);
        auto const choice = m_replace;
        lock.unlock();
        done(choice);
    }

    // The outcome of every dialog from now on.
    void answer(SaveDialogOutcome outcome) { answer_in_turn({ std::move(outcome) }); }
    // One outcome for each dialog from now on, in order; the last one also for every later dialog.
    void answer_in_turn(std::vector<SaveDialogOutcome> outcomes)
    {
        std::lock_guard lock(m_mutex);
        m_outcomes.assign(outcomes.begin(), outcomes.end());
    }
    void answer_replace(ReplaceChoice choice)
    {
        std::lock_guard lock(m_mutex);
        m_replace = choice;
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
        if (!waiting)
            return;
        auto const outcome = next_outcome();
        lock.unlock();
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
    std::vector<ReplaceQuestion> questions() const
    {
        std::lock_guard lock(m_mutex);
        return m_questions;
    }

private:
    SaveDialogOutcome next_outcome()
    {
        auto outcome = m_outcomes.front();
        if (m_outcomes.size() > 1)
            m_outcomes.pop_front();
        return outcome;
    }

    mutable std::mutex m_mutex;
    std::deque<SaveDialogOutcome> m_outcomes { { SaveChoice::Cancelled, {} } };
    ReplaceChoice m_replace = ReplaceChoice::Keep;
    bool m_held = false;
    SaveDialogDone m_waiting;
    std::vector<SaveDialogRequest> m_requests;
    std::vector<ReplaceQuestion> m_questions;
};

}
