/*
 * Checks that RunParallelParts runs all eight parts even when one throws, and that the exception
 * still reaches the caller.
 */
#include "view/ParallelParts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>

using Tarvimo::View::RunParallelParts;

TEST(ParallelParts, EveryPartRunsAndAWorkersFailureIsRethrownAfterTheJoin) {
    std::atomic<int> ran{0};
    const auto failIn = [&](std::size_t failing) {
        ran = 0;
        RunParallelParts(8, [&](std::size_t i) {
            ++ran;
            if (i == failing)
                throw std::bad_alloc();
        });
    };
    EXPECT_THROW(failIn(5), std::bad_alloc); // a worker's part
    EXPECT_EQ(ran.load(), 8);
    EXPECT_THROW(failIn(0), std::bad_alloc); // the caller's own part
    EXPECT_EQ(ran.load(), 8);
    // No part has index 99, so nothing throws.
    EXPECT_NO_THROW(failIn(99));
    EXPECT_EQ(ran.load(), 8);
}
