/*
 * Checks that ForEachSlice covers an index range exactly once in bounded slices, and that an
 * exception thrown in a slice reaches the caller only after the other slices have ended.
 */
#include "analysis/parallelslices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace {

TEST(ForEachSlice, EveryIndexRunsOnceInSlicesNoLongerThanAsked)
{
    for (const size_t count : {size_t(0), size_t(1), size_t(7), size_t(1000), size_t(100003)}) {
        // The counters are atomic because slices may run at the same time; a plain int could lose
        // an increment and hide an index run twice.
        std::vector<std::atomic<int>> runs(count);
        std::atomic<bool> tooLong = false;
        analysis::ForEachSlice(count, 64, [&](size_t begin, size_t end) {
            // Empty slices count as wrong too, so a count of 0 must not call the function at all.
            if (end - begin > 64 || begin >= end)
                tooLong = true;
            for (size_t i = begin; i < end; ++i)
                ++runs[i];
        });
        EXPECT_FALSE(tooLong) << count;
        for (size_t i = 0; i < count; ++i)
            ASSERT_EQ(runs[i], 1) << "index " << i << " of " << count;
    }
}

TEST(ForEachSlice, AFailingSliceIsReportedToTheCallerAfterTheOthersEnd)
{
    std::atomic<int> running = 0;
    EXPECT_THROW(analysis::ForEachSlice(10000, 10,
                                        [&](size_t begin, size_t) {
                                            ++running;
                                            // This relies on slices starting at multiples of 10;
                                            // with other cuts no slice might begin at 5000 and
                                            // nothing would be thrown.
                                            if (begin == 5000)
                                                throw std::runtime_error("slice failed");
                                            --running;
                                        }),
                 std::runtime_error);
    // Only the failing slice is still counted: no slice was running when the call returned.
    EXPECT_EQ(running, 1);
}

} // namespace
