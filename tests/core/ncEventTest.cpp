/*
 * Checks that ncEvent calls its handlers in the order they were added, and that a handler may
 * change the list or raise the event again while it runs.
 */
#include "core/ncEvent.h"

#include <gtest/gtest.h>

#include <vector>

using Tarvimo::ncEvent;

namespace {

TEST(ncEventTest, HandlersRunInTheOrderTheyWereAdded) {
    ncEvent<int> event;
    std::vector<int> calls;
    event.Add([&](int v) { calls.push_back(v * 10 + 1); });
    const auto second = event.Add([&](int v) { calls.push_back(v * 10 + 2); });
    event.Add([&](int v) { calls.push_back(v * 10 + 3); });
    event.Raise(1);
    event.Remove(second);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{11, 12, 13, 21, 23}));
    EXPECT_EQ(event.Count(), 2u);
}

TEST(ncEventTest, HandlerMayAddRemoveAndRaiseAgain) {
    ncEvent<int> event;
    std::vector<int> calls;
    ncEvent<int>::Token self = 0;
    self = event.Add([&](int v) {
        calls.push_back(v);
        if (v == 1) {
            event.Remove(self);
            event.Add([&](int w) { calls.push_back(100 + w); });
            event.Raise(2); // nested: runs the handlers added so far
        }
    });
    event.Raise(1);
    // 101 is absent: the handler added during Raise(1) joins from the nested raise on, which no
    // longer reaches the removed one.
    EXPECT_EQ(calls, (std::vector<int>{1, 102}));
}

} // namespace
