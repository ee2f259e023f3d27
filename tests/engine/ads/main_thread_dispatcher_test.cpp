#include "engine/ads/main_thread_dispatcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/ads/delayed_task_thread.h"
#include "support/log_guard.h"

namespace engine {
namespace {

TEST(MainThreadDispatcherTest, RunsActionsFromOtherThreadsOnTheCallerInOrder) {
  MainThreadDispatcher dispatcher;
  std::vector<int> ran;
  std::vector<std::thread::id> threads;
  std::thread poster([&] {
    for (int i = 0; i < 3; ++i)
      dispatcher.Post([&, i] {
        ran.push_back(i);
        threads.push_back(std::this_thread::get_id());
      });
  });
  // After the join all three posts are queued and the poster is gone, so the vectors need no lock.
  poster.join();
  EXPECT_TRUE(ran.empty());
  dispatcher.RunPending();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

// The ad network posts while the main thread runs what came before: nothing is lost or run twice
// (ThreadSanitizer's run in ./test sees a missing lock here).
TEST(MainThreadDispatcherTest, PostsFromAnotherThreadDuringRunsAllArriveOnce) {
  MainThreadDispatcher dispatcher;
  constexpr int POSTS = 2000;
  int ran = 0;
  std::thread poster([&] {
    for (int i = 0; i < POSTS; ++i) dispatcher.Post([&] { ++ran; });
  });
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (ran < POSTS && std::chrono::steady_clock::now() < until) dispatcher.RunPending();
  poster.join();
  dispatcher.RunPending();
  EXPECT_EQ(ran, POSTS);
  EXPECT_EQ(dispatcher.pendingCount(), 0u);
}

TEST(MainThreadDispatcherTest, ActionsPostedWhileRunningWaitForTheNextRunAndFailuresDoNotStopTheRest) {
  testing_support::LogGuard logs;
  logs.Expect("broken action");
  MainThreadDispatcher dispatcher;
  int later = 0, after = 0;
  // The inner action is posted during the run. It stays queued, which bounds one run even if
  // actions keep posting more.
  dispatcher.Post([&] { dispatcher.Post([&] { ++later; }); });
  dispatcher.Post([] { throw std::runtime_error("broken action"); });
  dispatcher.Post([&] { ++after; });
  dispatcher.RunPending();
  EXPECT_EQ(later, 0);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(dispatcher.pendingCount(), 1u);
  dispatcher.RunPending();
  EXPECT_EQ(later, 1);
}

TEST(DelayedTaskThreadTest, RunsTasksByDueTimeThenByOrderGiven) {
  DelayedTaskThread thread;
  std::vector<int> order;  // written only on the thread, read after it is idle
  thread.Schedule(0.05f, [&] { order.push_back(3); });
  thread.Schedule(0, [&] { order.push_back(1); });
  thread.Schedule(0, [&] { order.push_back(2); });
  ASSERT_TRUE(thread.WaitUntilIdle(std::chrono::seconds(10)));
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(DelayedTaskThreadTest, StoppingDropsWhatHasNotRunAndDestroyingFromATaskIsSafe) {
  bool ran = false;
  {
    DelayedTaskThread thread;
    thread.Schedule(30, [&] { ran = true; });
  }
  EXPECT_FALSE(ran);

  // A task that holds the last owner of its own thread.
  auto owner = std::make_shared<DelayedTaskThread>();
  std::weak_ptr<DelayedTaskThread> watch = owner;
  owner->Schedule(0, [keep = owner] {});
  owner.reset();
  // A bound that only tells "never" from "later": a loaded machine may keep the thread waiting.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!watch.expired() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace engine
