/*
 * Drives DownloadProgress with explicit time points: count adds bytes and says whether to report,
 * reporting the first chunk and then at most once per 200 milliseconds. received saturates at the
 * largest 64-bit value instead of wrapping.
 */
#include "client_update/download_progress.h"

#include <gtest/gtest.h>
#include <limits>

namespace kavrion::client_update {
namespace {

    using namespace std::chrono_literals;

    TEST(DownloadProgress, ReportsTheFirstChunkThenAtMostOnceIn200Milliseconds)
    {
        DownloadProgress::TimePoint const start {};
        DownloadProgress progress(start);
        struct Step {
            std::chrono::nanoseconds at;
            bool reported;
        } const steps[] = {
            { 0ns, true },
            { 199'999'999ns, false },
            { 200ms, true },
            { 300ms, false },
            { 1s, true },
            { 1s, false },
        };
        // Six chunks of 10 bytes make the 60 counted below; the report at 1s follows the one at
        // 200ms, and a second chunk at the same instant is not reported.
        for (auto const& step : steps) {
            SCOPED_TRACE(step.at.count());
            EXPECT_EQ(progress.count(10, start + step.at), step.reported);
        }
        EXPECT_EQ(progress.received(), 60u);
    }

    TEST(DownloadProgress, TheCountStaysAtTheLargestValue)
    {
        DownloadProgress progress({});
        // max - 1 plus 5 would wrap to 3 in unsigned arithmetic; the count must stop at the
        // maximum instead.
        static_cast<void>(progress.count(std::numeric_limits<std::uint64_t>::max() - 1, {}));
        static_cast<void>(progress.count(5, {}));
        EXPECT_EQ(progress.received(), std::numeric_limits<std::uint64_t>::max());
    }

}
}
