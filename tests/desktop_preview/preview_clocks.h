#pragma once

// Clocks for the preview's time budgets that do not follow the machine's own pace.

#include "desktop_preview/preview_clock.h"

#include <memory>
#include <vector>

namespace kavrion::testing {

// A clock whose every reading moves on by the steps given, from the start instant.
inline desktop_preview::PreviewClock stepping_clock(std::vector<double> readings)
{
    auto const start = desktop_preview::PreviewTime {};
    auto shared = std::make_shared<std::vector<double>>(std::move(readings));
    auto index = std::make_shared<std::size_t>(0);
    return { start, [=] {
                auto const seconds = (*index < shared->size()) ? (*shared)[(*index)++] : shared->back();
                return start
                    + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(seconds));
            } };
}

// A clock that stands still: no budget runs out, however slow the machine.
inline desktop_preview::PreviewClock still_clock() { return stepping_clock({ 0 }); }

}
