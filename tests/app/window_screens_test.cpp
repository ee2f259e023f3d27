// Every screen and window drawn in a real window under a virtual X display, one screenshot each, and
// none of them blank. The pictures stay in the build folder's "screens" for a person to look at.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "support/log_guard.h"

namespace {

namespace fs = std::filesystem;

// A player past the tutorial, with gems for the boosts; the second one is out of lives, the next one due in 4 minutes.
const char* PROFILE =
    R"({"lives":LIVES,"gemsAmount":50,"artifactsAmount":400,"levelsDictionary":{"1":1,"2":0,"3":0,"4":0,"5":0,)"
    R"("6":0,"7":0,"8":0,"9":0,"10":0},"distanceRecord":0,"totalNumberOfGames":3,"currentTutorialStep":3,)"
    R"("currentTargetDistance":50,"isAdShownForFirstTime":false,"nextLifeRegenerationDate":"NEXT_LIFE",)"
    R"("quitDate":"0001-01-01T00:00:00","skills":{"RopeLength":{"Item1":0,"Item2":true},)"
    R"("FirstJumpForce":{"Item1":0,"Item2":true},"ReinforcedCrackedPlatforms":{"Item1":0,"Item2":true},)"
    R"("Cape":{"Item1":0,"Item2":true},"LivesRegenerationTime":{"Item1":0,"Item2":true},)"
    R"("LivesLimit":{"Item1":0,"Item2":true}},"doubleArtifactsIncomeEndDate":"0001-01-01T00:00:00"})";

// Frames are counted at the window's 60 per second; each click waits for the fade-in of what it opened.
const char* PLAY_SCRIPT = R"(20 screenshot start.png
30 click StartButton
70 screenshot main_menu.png
80 click CampaignButton
120 screenshot level_list.png
130 click LevelUIButton
170 screenshot boosts.png
180 click ContinueButton
200 tap 1200 600
230 press
260 screenshot play.png
290 release
700 screenshot level_finished.png
)";
const char* MENUS_SCRIPT = R"(30 click StartButton
80 click FreeRunButton
120 screenshot no_lives.png
130 click OkButton
170 click SkillsButton
210 screenshot skills.png
220 click BackButton
260 click ShopButton
300 screenshot shop_items.png
310 click ShopTypeButton1
350 screenshot shop_gems.png
360 click BackButton
400 click DoubleArtifactsIncomeButton
440 screenshot advert.png
)";

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::string InMinutes(int minutes) {
  std::time_t t = std::time(nullptr) + minutes * 60;
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[64];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.0000000+00:00", &utc);
  return text;
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

int Shell(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// A data folder holding the profile, stored through the game's own import.
void MakeProfile(const fs::path& folder, int lives, const std::string& nextLife) {
  fs::path record = folder.string() + ".json";
  Write(record, Replace(Replace(PROFILE, "LIVES", std::to_string(lives)), "NEXT_LIFE", nextLife));
  fs::path log = folder.string() + ".import.log";
  ASSERT_EQ(Shell(std::string(SKYHOOK_BINARY) + " --data-dir " + folder.string() + " --import-save " + record.string() +
                  " >" + log.string() + " 2>&1"),
            0);
  testing_support::ExpectCleanOutput(log);
}

struct Colours {
  int distinct = 0;
  double commonest = 1;  ///< share of the pixels of the most frequent colour
};

Colours CountColours(const fs::path& png) {
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(png.c_str(), &width, &height, &channels, 3);
  if (!pixels) return {};
  std::unordered_map<std::uint32_t, int> counts;
  for (int i = 0; i < width * height; ++i)
    ++counts[std::uint32_t(pixels[3 * i]) << 16 | std::uint32_t(pixels[3 * i + 1]) << 8 | pixels[3 * i + 2]];
  stbi_image_free(pixels);
  int most = 0;
  for (const auto& [colour, count] : counts) most = std::max(most, count);
  return {int(counts.size()), double(most) / (width * height)};
}

TEST(WindowScreens, EveryScreenAndWindowIsDrawn) {
  if (Shell("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  fs::path out = fs::path(SKYHOOK_BINARY).parent_path() / "screens";
  fs::remove_all(out);
  fs::create_directories(out);
  MakeProfile(out / "player", 10, "0001-01-01T00:00:00");
  MakeProfile(out / "no_lives_player", 0, InMinutes(4));
  Write(out / "play.txt", PLAY_SCRIPT);
  Write(out / "menus.txt", MENUS_SCRIPT);

  // Both runs at once, each on a display of its own; the X libraries' own leaks are not the game's.
  auto game = [&](const std::string& data, const std::string& script, int frames) {
    return "env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 xvfb-run -a " + std::string(SKYHOOK_BINARY) +
           " --data-dir " + data + " --input-script " + script + " --frames " + std::to_string(frames) + " >" + script +
           ".log 2>&1; echo $? >" + script + ".rc";
  };
  Shell("cd " + out.string() + " && (" + game("player", "play.txt", 710) + ") & (cd " + out.string() + " && " +
        game("no_lives_player", "menus.txt", 450) + "); wait");
  for (const char* script : {"play.txt", "menus.txt"}) {
    std::ifstream rc(out / (std::string(script) + ".rc"));
    int code = -1;
    rc >> code;
    EXPECT_EQ(code, 0) << script << ": see " << (out / (std::string(script) + ".log"));
    testing_support::ExpectCleanOutput(out / (std::string(script) + ".log"));
  }

  for (const char* shot : {"start", "main_menu", "level_list", "boosts", "play", "level_finished", "no_lives", "skills",
                           "shop_items", "shop_gems", "advert"}) {
    fs::path png = out / (std::string(shot) + ".png");
    ASSERT_TRUE(fs::exists(png)) << png;
    Colours colours = CountColours(png);
    EXPECT_GE(colours.distinct, 20) << shot << " looks blank";
    EXPECT_LT(colours.commonest, 0.99) << shot << " is nearly one flat colour";
  }
}

}  // namespace

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
