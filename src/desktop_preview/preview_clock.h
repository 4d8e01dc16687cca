#pragma once

#include <chrono>
#include <functional>

namespace kavrion::desktop_preview {

using PreviewTime = std::chrono::steady_clock::time_point;

// The preview's own time budget, counted from its start instant in whole seconds: 7.99 s is still
// within it, 8 s is not.
struct PreviewClock {
    PreviewTime start;
    std::function<PreviewTime()> now = [] { return std::chrono::steady_clock::now(); };

    bool is_past(PreviewTime from, std::chrono::seconds budget) const
    {
        return std::chrono::duration_cast<std::chrono::seconds>(now() - from) >= budget;
    }
    // The budget of the whole preview, from the start instant.
    bool deadline_passed() const { return is_past(start, preview_budget); }

    static constexpr std::chrono::seconds preview_budget { 8 };
};

// A clock started now.
inline PreviewClock started_preview_clock()
{
    PreviewClock clock;
    clock.start = clock.now();
    return clock;
}

}
