/*
 * Checks that warnings and errors a test did not announce make it fail, both through a LogGuard in
 * the test and through the check the test main makes after each test. Guard failures are provoked
 * in place and caught by gtest's EXPECT_NONFATAL_FAILURE. The test main's check cannot be caught
 * from within, so disabled tests are run in child processes and judged by exit status and output.
 */
#include "support/log_guard.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/host/test_host.h"
#include "support/log_capture.h"
#include "support/run_self.h"

using namespace engine;

namespace {

// The exception does not leave host.Step(); the log line is the trace a test can notice.
class FailingHook : public ComponentOf<FailingHook> {
 public:
  void Update() override { throw std::runtime_error("the hook broke"); }
};

TEST(LogGuard, AnErrorSwallowedByAComponentHookFailsTheTest) {
  // The guard reports when it goes out of scope, so the inner braces must close inside the macro.
  // The macro accepts exactly one failure, and its text must contain the string given.
  EXPECT_NONFATAL_FAILURE(
      {
        testing_support::LogGuard logs;
        TestHost host;
        host.scene.CreateObject("Broken")->AddComponent<FailingHook>();
        host.Step();
      },
      "unexpected error in the log: the hook broke");
}

TEST(LogGuard, AnUnexpectedWarningFailsTheTestAndAnExpectedOneDoesNot) {
  // An expectation matches part of a line. Of the three lines logged, just the late save may be
  // reported, as a second failure would break the macro's count.
  EXPECT_NONFATAL_FAILURE(
      {
        testing_support::LogGuard logs;
        logs.Expect("cracked sprite sheet");
        Log::Warning("a cracked sprite sheet was skipped");
        Log::Warning("the save is late");
        Log::Info("information never counts");
      },
      "unexpected warning in the log: the save is late");
  testing_support::LogGuard logs;
  logs.Expect("cracked sprite sheet");
  Log::Warning("a cracked sprite sheet was skipped");
  EXPECT_TRUE(logs.Unexpected().empty());
}

// A raised level would drop warnings before the guard could see them, so the level itself is
// checked when the guard ends.
TEST(LogGuard, ALogLevelRaisedAboveWarningsFailsTheTestRatherThanHideThem) {
  EXPECT_NONFATAL_FAILURE(
      {
        testing_support::LogGuard logs;
        Log::SetMinimumLevel(LogLevel::Error);
      },
      "minimum level was raised above warnings");
}

TEST(LogGuard, ACaptureInsideTheGuardTakesItsLinesAndGivesTheSinkBack) {
  testing_support::LogGuard logs;
  {
    testing_support::LogCapture capture;
    Log::Error("provoked on purpose");
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
  }
  EXPECT_TRUE(logs.Lines().empty());
  Log::Warning("after the capture");
  EXPECT_EQ(logs.Lines().size(), 1u);
  // Expect may come after the line it covers, because lines are judged at the end of the guard's
  // life. Without it this test would fail on its own warning.
  logs.Expect("after the capture");
}

TEST(LogGuard, AChildGamesOutputIsCleanOnlyWithoutUnexpectedErrorsOrWarnings) {
  struct Case {
    const char* output;
    std::vector<std::string> expected;
    std::size_t problems;
  };
  // Sanitizer reports carry no "[error]" tag but still count, and the last row shows that a line
  // without a final newline counts too.
  for (const Case& c : std::vector<Case>{
           {"[info] [Singleton] Using instance already created: GameManager\n", {}, 0},
           {"[error] There is no sprite with ID Heart\n[info] ok\n", {}, 1},
           {"[warning] a\n[error] b\n", {"[warning] a"}, 1},
           {"==1==ERROR: AddressSanitizer: heap-use-after-free\n", {}, 1},
           {"game.cpp:10:3: runtime error: signed integer overflow", {}, 1},
       })
    EXPECT_EQ(testing_support::UnexpectedProblemLines(c.output, c.expected).size(), c.problems) << c.output;
}

// Run only by the test below, each in a process of its own: the test main checks every test's log
// at its end, guard or none.
TEST(TestMainLog, DISABLED_AnErrorNobodyExpected) { Log::Error("an error nobody expected"); }
TEST(TestMainLog, DISABLED_AWarningLoggedBeforeTheGuardThatExpectsIt) {
  Log::Warning("a warning asked for");
  testing_support::LogGuard logs;
  logs.Expect("a warning asked for");
}
TEST(TestMainLog, DISABLED_AWarningFromAnotherThread) {
  // Joined at once, so the warning is in the log before the test ends and is checked.
  std::thread([] { Log::Warning("a warning from the save thread"); }).join();
}
TEST(TestMainLog, DISABLED_AnErrorReportedByAGuardOnce) {
  testing_support::LogGuard logs;
  Log::Error("an error reported once");
}

// The DISABLED_ prefix keeps the provoking tests out of a normal run, where they would fail it.
// Here the flag lets them run and the filter picks one for each child process.
TEST(TestMainLog, EveryTestFailsOnAWarningOrErrorItDidNotExpect) {
  struct Case {
    const char* test;
    int status;
    const char* failure;
  };
  for (const Case& c : std::vector<Case>{
           {"DISABLED_AnErrorNobodyExpected", 1, "unexpected error in the log: an error nobody expected"},
           {"DISABLED_AWarningLoggedBeforeTheGuardThatExpectsIt", 0, nullptr},
           {"DISABLED_AWarningFromAnotherThread", 1, "unexpected warning in the log: a warning from the save thread"},
           {"DISABLED_AnErrorReportedByAGuardOnce", 1, "unexpected error in the log: an error reported once"},
       }) {
    SCOPED_TRACE(c.test);
    auto run =
        testing_support::RunSelf(std::string("--gtest_also_run_disabled_tests --gtest_filter=TestMainLog.") + c.test);
    EXPECT_EQ(run.status, c.status) << run.output;
    if (!c.failure) continue;
    const std::size_t first = run.output.find(c.failure);
    ASSERT_NE(first, std::string::npos) << run.output;
    // Searching again from one past the first hit finds a second report, as would happen if the
    // guard and the test main both reported the same line.
    EXPECT_EQ(run.output.find(c.failure, first + 1), std::string::npos) << "reported twice:\n" << run.output;
  }
}

}  // namespace
