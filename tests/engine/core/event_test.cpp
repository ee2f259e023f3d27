/*
 * Checks what engine::Event does when its callbacks change the list they are called from, and when
 * tokens and events end in either order. Callbacks join through Subscribe, whose Subscription
 * removes them when it ends, or through Add, whose Id is handed to Remove. They write into locals
 * captured by reference, so the tests can compare order as well as counts.
 */
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace engine;

TEST(Event, SubscribingWhileRaisingAffectsOnlyLaterRaisings) {
  Event<int> event;
  std::vector<int> seen;
  std::vector<Subscription> late;
  auto first = event.Subscribe([&](int v) {
    seen.push_back(v);
    // The token is kept in late because dropping it would end the new subscription at once.
    // Raising 2 runs the callback added during raising 1, giving 102, but not the one added during
    // raising 2.
    late.push_back(event.Subscribe([&](int w) { seen.push_back(100 + w); }));
  });
  event.Invoke(1);
  EXPECT_EQ(seen, (std::vector<int>{1}));
  event.Invoke(2);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 102}));
}

TEST(Event, UnsubscribingWhileRaisingAffectsOnlyLaterRaisings) {
  Event<> event;
  int a = 0, b = 0;
  Event<>::Id idB = 0;
  event.Add([&] {
    ++a;
    event.Remove(idB);
  });
  // The first callback reads idB by reference, so it sees the value set here. Its second Remove
  // names an id already gone and must be harmless.
  idB = event.Add([&] { ++b; });
  event.Invoke();
  event.Invoke();
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
}

TEST(Event, SubscriptionEndsWithItsTokenAndOutlivesItsEvent) {
  int calls = 0;
  Subscription outlives;
  {
    Event<> event;
    {
      auto token = event.Subscribe([&] { ++calls; });
      event.Invoke();
    }
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.Count(), 0u);
    outlives = event.Subscribe([&] { ++calls; });
  }
  outlives.Reset();  // the event is gone; nothing to do, nothing to crash
  EXPECT_EQ(calls, 1);
}

TEST(Event, ManyTokensDroppedInAnyOrderLeaveTheRestInOrder) {
  Event<> event;
  std::vector<int> seen;
  std::vector<std::optional<Subscription>> tokens;
  for (int i = 0; i < 200; ++i) tokens.emplace_back(event.Subscribe([&seen, i] { seen.push_back(i); }));
  // Drop all but every tenth, from both ends, so the list is compacted on the way.
  for (int i = 0; i < 100; ++i)
    if (i % 10) tokens[i].reset();
  for (int i = 199; i >= 100; --i)
    if (i % 10) tokens[i].reset();
  EXPECT_EQ(event.Count(), 20u);
  event.Invoke();
  std::vector<int> expected;
  for (int i = 0; i < 200; i += 10) expected.push_back(i);
  EXPECT_EQ(seen, expected);
}

TEST(Event, ACallbackMayDropItsOwnTokenWhileRaised) {
  Event<> event;
  int calls = 0, after = 0;
  std::optional<Subscription> self;
  self.emplace(event.Subscribe([&] {
    ++calls;
    // This destroys the token of the callback now running; the next subscriber must still be
    // reached in the same raising.
    self.reset();
  }));
  auto other = event.Subscribe([&] { ++after; });
  event.Invoke();
  event.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(after, 2);
}
