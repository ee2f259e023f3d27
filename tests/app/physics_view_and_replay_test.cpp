// The game's executable as a developer drives it: a script plays frame for frame the same in a window
// as headless, and --debug-physics draws the physics world over the game.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/physics/physics_view.h"
#include "support/log_guard.h"

namespace {

namespace fs = std::filesystem;

// A new player's first game of level 1: past the boosts, a jump and two swings, then the water.
const char* SCRIPT = R"(30 click ContinueButton
40 press
41 release
59 press
92 release
106 press
133 release
)";

int Shell(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> Lines(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class DeveloperRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() / ("skyhook_" + std::string(test->name()) + "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir);
  }
  /// Runs the game with a data folder of its own; `prefix` goes before the executable (a display).
  int Game(const std::string& name, const std::string& arguments, const std::string& prefix = "") {
    fs::create_directories(dir / (name + "_data"));
    std::string log = (dir / (name + ".log")).string();
    int code = Shell("cd " + dir.string() + " && " + prefix + std::string(SKYHOOK_BINARY) + " --data-dir " +
                     (dir / (name + "_data")).string() + " " + arguments + " >" + log + " 2>&1");
    testing_support::ExpectCleanOutput(log);
    return code;
  }
  fs::path dir;
};

TEST_F(DeveloperRun, AScriptPlaysFrameForFrameTheSameInAWindowAsHeadless) {
  if (Shell("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  std::ofstream(dir / "play.txt") << SCRIPT;
  const std::string run = "--level 1 --seed 1 --size 640x360 --frames 240 --input-script play.txt --trace ";
  ASSERT_EQ(Game("headless", "--headless " + run + "headless.jsonl"), 0);
  // The X libraries' own leaks are not the game's.
  ASSERT_EQ(Game("window", run + "window.jsonl",
                 "env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24' "),
            0);
  auto headless = Lines(dir / "headless.jsonl"), window = Lines(dir / "window.jsonl");
  ASSERT_GT(headless.size(), 240u);
  int hooks = 0;
  for (const auto& line : headless) hooks += line.find("\"event\":\"hooked\"") != std::string::npos;
  EXPECT_EQ(hooks, 2) << "the script no longer swings: the comparison would show little";
  ASSERT_EQ(window.size(), headless.size());
  for (std::size_t i = 0; i < headless.size(); ++i) ASSERT_EQ(window[i], headless[i]) << "line " << i + 1;
}

// Pixels of the picture within a small step of the colour.
int PixelsNear(const fs::path& png, engine::Color colour) {
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(png.c_str(), &width, &height, &channels, 3);
  if (!pixels) return -1;
  auto near = [](unsigned char value, float wanted) { return std::abs(int(value) - int(wanted * 255)) <= 3; };
  int count = 0;
  for (int i = 0; i < width * height; ++i)
    count += near(pixels[3 * i], colour.r) && near(pixels[3 * i + 1], colour.g) && near(pixels[3 * i + 2], colour.b);
  stbi_image_free(pixels);
  return count;
}

TEST_F(DeveloperRun, DebugPhysicsDrawsTheCollidersTriggersAndTheRopeOverTheGame) {
  // On the line of the first swing, the cast that hooked it still shown.
  std::ofstream(dir / "swing.txt") << "30 click ContinueButton\n40 press\n41 release\n59 press\n";
  const std::string run = "--headless --level 1 --seed 1 --frames 75 --input-script swing.txt --screenshot ";
  ASSERT_EQ(Game("plain", run + "plain.png"), 0);
  ASSERT_EQ(Game("physics", "--debug-physics " + run + "physics.png"), 0);
  for (engine::Color colour :
       {engine::PhysicsViewColors::FIXED, engine::PhysicsViewColors::TRIGGER, engine::PhysicsViewColors::MOVING,
        engine::PhysicsViewColors::JOINT, engine::PhysicsViewColors::CAST}) {
    SCOPED_TRACE(::testing::Message() << "colour " << colour.r << " " << colour.g << " " << colour.b);
    EXPECT_GT(PixelsNear(dir / "physics.png", colour), 20);
    EXPECT_LT(PixelsNear(dir / "plain.png", colour), 5);
  }
}

}  // namespace
