#include "engine/host/lifecycle.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "engine/host/test_host.h"

namespace {

struct PauseProbe : engine::ComponentOf<PauseProbe> {
  std::vector<bool> pauses;
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

void Push(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  SDL_PushEvent(&e);
}

TEST(LifecycleTest, BackgroundEventsPauseTheSceneOnceAndFlushOnOtherThreads) {
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
  engine::TestHost host;
  auto* probe = host.scene.CreateObject("probe")->AddComponent<PauseProbe>();
  {
    engine::Lifecycle lifecycle(host.scene);
    Push(SDL_APP_WILLENTERBACKGROUND);
    Push(SDL_APP_DIDENTERBACKGROUND);
    // Two background events give one pause, as the scene is already paused at the second.
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true}));  // told at once, on this thread
    Push(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));

    std::thread::id flushedOn;
    auto flush = engine::Lifecycle::OnBackgroundFlush([&] { flushedOn = std::this_thread::get_id(); });
    std::thread other([] { Push(SDL_APP_DIDENTERBACKGROUND); });
    // The id is taken before join, because a joined thread reports an empty one.
    std::thread::id otherId = other.get_id();
    other.join();
    EXPECT_EQ(flushedOn, otherId);
    EXPECT_EQ(probe->pauses.size(), 2u);  // no game code ran on the other thread
    host.Step(1.0f / 60);
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false, true}));
  }
  SDL_Quit();
}

// The system may send the app away on a thread of its own while the game's objects come and go: a
// flush ended on the main thread is never run after, nor while, it ends (the ThreadSanitizer run of
// ./test sees a flush that is not held off).
TEST(LifecycleTest, AFlushEndedOnTheMainThreadIsNeverRunAfterwardsByTheSystemsThread) {
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
  engine::TestHost host;
  {
    engine::Lifecycle lifecycle(host.scene);
    std::atomic<bool> done{false};
    std::thread system([&] {
      for (int i = 0; i < 300; ++i) lifecycle.Handle(SDL_APP_DIDENTERBACKGROUND);
      done = true;
    });
    bool once = false;
    while (!done || !once) {
      auto flushes = std::make_unique<int>(0);
      engine::Subscription flush = engine::Lifecycle::OnBackgroundFlush([count = flushes.get()] { ++*count; });
      flush.Reset();
      flushes.reset();
      once = true;
    }
    system.join();
  }
  SDL_Quit();
}

}  // namespace
