/*
 * Raises real signals in the test process and checks that StopSignals turns them into a quit
 * request, first directly and then through a whole headless RunHost. The signal received is static
 * state shared by the process, so the fixture clears it before and after each test.
 */
#include "engine/host/stop_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include "engine/host/host.h"
#include "engine/scene/scene.h"
#include "support/log_guard.h"

namespace {

// Written inside a signal handler, where volatile sig_atomic_t is a type the language allows for
// this.
volatile sig_atomic_t g_previousHandlerRan = 0;
extern "C" void PreviousHandler(int) { g_previousHandlerRan = 1; }

class StopSignalsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::StopSignals::Clear(); }
  void TearDown() override { engine::StopSignals::Clear(); }
  testing_support::LogGuard logs;
};

TEST_F(StopSignalsTest, EachStopSignalBecomesAQuitRequestAndTheOldHandlerComesBack) {
  for (int stop : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(stop));
    struct sigaction previous {
    }, mine{};
    mine.sa_handler = PreviousHandler;
    sigemptyset(&mine.sa_mask);
    // Installed before StopSignals exists, so this is the handler its destructor has to bring
    // back.
    sigaction(stop, &mine, &previous);
    {
      engine::StopSignals signals;
      // raise returns only after the handler has run on this thread, so the result can be read at
      // once.
      ASSERT_EQ(::raise(stop), 0);
      EXPECT_EQ(engine::StopSignals::Received(), stop);
      EXPECT_TRUE(engine::QuitRequested());
      engine::StopSignals::Clear();
    }
    g_previousHandlerRan = 0;
    ::raise(stop);
    EXPECT_EQ(g_previousHandlerRan, 1);
    EXPECT_EQ(engine::StopSignals::Received(), 0);
    // Puts back what the process had before this pass, so later tests do not run with
    // PreviousHandler installed.
    sigaction(stop, &previous, nullptr);
  }
}

TEST_F(StopSignalsTest, AHeadlessRunStopsAtTheFrameAfterTheSignalAndPausesTheScene) {
  engine::Scene scene;
  bool paused = false;
  auto subscription = scene.ApplicationPaused.Subscribe([&](bool p) { paused = p; });
  engine::HostSettings settings;
  settings.headless = true;
  settings.width = 64;
  settings.height = 64;
  // Far more frames than the test could wait for: only the signal can end the run at frame 5.
  settings.frames = 1000000;
  long lastFrame = 0;
  settings.beforeFrame = [&](engine::Scene&, long frame) {
    lastFrame = frame;
    if (frame == 5) ::raise(SIGTERM);
  };
  // The exit code follows the shell's custom for a process ended by a signal, 128 plus its number.
  EXPECT_EQ(engine::RunHost(scene, settings), 128 + SIGTERM);
  EXPECT_EQ(lastFrame, 5);
  EXPECT_TRUE(paused);
  engine::ShutdownHost();
}

}  // namespace
