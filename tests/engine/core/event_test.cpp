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
