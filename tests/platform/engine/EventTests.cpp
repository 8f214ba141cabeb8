/*
 * Checks how an event copes with handlers that change its list or throw while a call is under way.
 * The handlers write to locals captured by reference, and the assertions read those locals after
 * each call. Tokens returned by subscribing are what handlers and tests use to remove an entry.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Event.h"

namespace {

TEST(Event, HandlersRunInSubscriptionOrderAndMayChangeTheListDuringACall) {
    Engine::Event<int> e;
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures both by reference and reads `second`
    // only when invoked, after it has been set.
    Engine::Event<int>::Token second = 0, late = 0;
    (void)e.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        e.Unsubscribe(second); // not reached yet: skipped in this call
        late = e.Subscribe([&](int x) { calls.push_back("late " + std::to_string(x)); });
    });
    second = e.Subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });
    Engine::Event<int>::Token self = 0;
    self = e.Subscribe([&](int v) {
        calls.push_back("self " + std::to_string(v));
        e.Unsubscribe(self);
    });
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "self 1"}));

    calls.clear();
    e.Unsubscribe(late);
    e.Invoke(2);
    // "first" subscribes another "late" each call; it runs from the next call on.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2"}));
    // Left are "first" and the "late" it added in the second call.
    EXPECT_EQ(e.Count(), 2u);
    EXPECT_FALSE(e.Unsubscribe(12345));
}

TEST(Event, AThrowingHandlerPropagatesAndLeavesTheEventUsable) {
    Engine::Event<> e;
    int after = 0;
    auto t = e.Subscribe([] { throw std::runtime_error("x"); });
    (void)e.Subscribe([&] { ++after; });
    EXPECT_THROW(e.Invoke(), std::runtime_error);
    // The exception ends the call before the next handler is reached.
    EXPECT_EQ(after, 0);
    e.Unsubscribe(t);
    e.Invoke();
    EXPECT_EQ(after, 1);
    e.Clear();
    EXPECT_TRUE(e.Empty());
}

} // namespace
