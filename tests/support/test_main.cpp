// The main of every test binary. Around each test it puts back the state the process shares (the
// scene singletons, the data folder, the clock, a stop signal caught, the environment, the assets
// folder, the interface's stand-in profile) and records the log, so a test passes the same alone, in
// one process with the others, or shuffled; and a warning or error the test did not expect fails it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/host/stop_signals.h"
#include "engine/store/data_folder.h"
#include "engine/time/wall_clock.h"
#include "support/log_guard.h"
// The engine's tests link the engine alone (engine_test_main.cpp): the game's state is not theirs to reset.
#ifndef SKYHOOK_TEST_MAIN_ENGINE_ONLY
#include "game/ui/game_mode_link.h"
#include "support/singletons.h"
#endif

extern char** environ;

namespace testing_support {
namespace {

std::map<std::string, std::string> Environment() {
  std::map<std::string, std::string> out;
  for (char** entry = environ; *entry; ++entry) {
    std::string text(*entry);
    std::size_t equals = text.find('=');
    if (equals != std::string::npos) out[text.substr(0, equals)] = text.substr(equals + 1);
  }
  return out;
}

/// Puts the variables back as they were when the binary started (tests set the advert stand-in's
/// delays, the time zone, the data folder's variable).
void RestoreEnvironment(const std::map<std::string, std::string>& start) {
  for (const auto& [name, value] : Environment())
    if (!start.count(name)) ::unsetenv(name.c_str());
  for (const auto& [name, value] : start) {
    const char* now = std::getenv(name.c_str());
    if (!now || value != now) ::setenv(name.c_str(), value.c_str(), 1);
  }
  ::tzset();
}

struct StartState {
  std::map<std::string, std::string> environment = Environment();
  std::string assetsRoot = engine::AssetsRoot();
};

void ResetSharedState(const StartState& start) {
#ifndef SKYHOOK_TEST_MAIN_ENGINE_ONLY
  ResetSingletons();
#endif
  RestoreEnvironment(start.environment);
  engine::SetAssetsRoot(start.assetsRoot);
  engine::DataFolder::Set("");
  engine::WallClock::UseSystem();
  engine::StopSignals::Clear();
  engine::Log::SetMinimumLevel(engine::LogLevel::Info);
#ifndef SKYHOOK_TEST_MAIN_ENGINE_ONLY
  game::GameModeLink::SetFallbackMode(game::GameMode::Campaign);
#endif
}

class EachTestAlone : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    ResetSharedState(_start);
    TestLog::Get().Begin();
    TestLog::Get().Install();
  }
  // Runs after the fixture is gone and before the result is printed, so a failure added here
  // still counts for this test.
  void OnTestEnd(const ::testing::TestInfo&) override {
    TestLog::Get().Verify(0);
    engine::Log::SetSink(nullptr);
    ResetSharedState(_start);
  }

 private:
  StartState _start;
};

}  // namespace
}  // namespace testing_support

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new testing_support::EachTestAlone);
  return RUN_ALL_TESTS();
}
