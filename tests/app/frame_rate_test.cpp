// The game's frame rate as the host paces it: the scene's own wish (60 a second, vertical sync "off"),
// presented in step with the display, and the flag that lets a fast display run at its own rate.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "app/options.h"
#include "engine/host/frame_pacer.h"
#include "engine/host/test_host.h"
#include "engine/store/data_folder.h"
#include "game/gameplay/world_fixture.h"
#include "support/log_guard.h"
#include "support/real_scene_test.h"

namespace {

namespace fs = std::filesystem;
using engine::Pacing;

class FrameRate : public testing_support::RealSceneTest {};

// Runs the real scene for each choice of flag, then asks a pacer for its plan on a 120 Hz display.
// At 60 a second that display shows each frame for 120 / 60 = 2 refreshes, hence swap interval 2;
// at the display's rate it is 1.
TEST_F(FrameRate, TheGameKeepsTo60InStepWithA120HzDisplayUnlessAskedForTheDisplaysRate) {
  struct Case {
    std::vector<std::string> args;
    // The plan expected with swap intervals offered, then with none. One of the two numbers is
    // zero in each plan: the swap paces the frame, or a sleep at the given rate does.
    Pacing withVerticalSync, without;
  };
  for (const auto& [args, withVerticalSync, without] : {
           Case{{}, {2, 0}, {0, 60}},
           Case{{"--frame-rate", "60"}, {2, 0}, {0, 60}},
           Case{{"--frame-rate", "display"}, {1, 0}, {0, 120}},
       }) {
    std::string error;
    auto options = app::ParseOptions(args, error);
    ASSERT_TRUE(options) << error;
    engine::TestHost host;
    host.scene.screen = {1920, 1080};
    auto setup = app::SetUpGame(host.scene, *options, error);
    ASSERT_TRUE(setup) << error;
    host.RunFor(0.5f);
    // What the game itself asks for, as the player manager sets it up.
    EXPECT_EQ(host.scene.time.targetFrameRate, 60);
    EXPECT_EQ(host.scene.time.vSyncCount, 0);
    // The scene asks for 60 in every case, so the flag can change the plan only through these
    // settings.
    engine::HostSettings settings = setup->HostSettingsFor(*options);
    for (auto [offered, expected] : {std::pair{4, withVerticalSync}, std::pair{0, without}}) {
      engine::FramePacing pacing(1'000'000);
      pacing.SetSwapIntervalsOffered(offered);
      Pacing plan =
          pacing.Plan(host.scene.time.targetFrameRate, host.scene.time.vSyncCount, 120, settings.frameRateLimit);
      EXPECT_EQ(plan.swapInterval, expected.swapInterval) << ::testing::PrintToString(args) << " offered " << offered;
      EXPECT_EQ(plan.sleepRate, expected.sleepRate) << ::testing::PrintToString(args) << " offered " << offered;
    }
    // The setup goes before the singletons are reset and while its host still lives, so the next
    // case starts afresh.
    setup.reset();
    gameplay_test::ResetSingletons();
  }
}

TEST_F(FrameRate, TheFrameRateFlagTakes60OrDisplayAndIsListed) {
  std::string error;
  EXPECT_FALSE(app::ParseOptions({"--frame-rate", "120"}, error));
  EXPECT_EQ(error, "bad value '120' for --frame-rate 60|display");
  EXPECT_NE(app::Usage().find("--frame-rate 60|display"), std::string::npos);
}

// Gives the command's exit code, or -1 if it did not exit normally, which no caller can mistake
// for success.
int Shell(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Unsetting SDL_VIDEODRIVER keeps an inherited driver choice from replacing the real window, and
// -a has xvfb-run pick a free display number.
TEST_F(FrameRate, AWindowPacedEitherWayRunsAndDrawsCleanly) {
  if (Shell("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  // The shell opens the log in this folder before the game starts, so the folder must exist by
  // then.
  fs::create_directories(folder);
  for (const char* rate : {"60", "display"}) {
    fs::path log = folder / (std::string(rate) + ".log"), shot = folder / (std::string(rate) + ".png");
    // The X libraries' own leaks are not the game's.
    std::string command = "env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 xvfb-run -a " +
                          std::string(SKYHOOK_BINARY) + " --data-dir " + (folder / rate).string() + " --frame-rate " +
                          rate + " --sandbox --frames 90 --screenshot " + shot.string() + " >" + log.string() + " 2>&1";
    EXPECT_EQ(Shell(command), 0) << rate << ": see " << log;
    testing_support::ExpectCleanOutput(log);
    // A missing screenshot counts as 0 bytes and fails here, where file_size alone would throw.
    EXPECT_GT(fs::exists(shot) ? fs::file_size(shot) : 0, 10'000u) << rate;
  }
}

}  // namespace
