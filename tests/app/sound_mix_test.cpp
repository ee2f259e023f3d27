// The sound a player hears, read back from SDL's "disk" driver, which writes the mixed output to a
// file as it would go to the speakers: a scripted game never clips, every effect sounds about as loud
// as every other, and the two music loops sit together.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/game_setup.h"
#include "engine/audio/audio.h"
#include "engine/core/assets.h"
#include "engine/ui/rect_transform.h"
#include "game/core/sounds.h"
#include "game/services/sound_director.h"
#include "support/real_scene_test.h"
#include "support/running_game.h"

namespace {

namespace fs = std::filesystem;

constexpr int RATE = 44100;
// The loudness every effect is made to, and how far one may stray from it as heard.
constexpr double EFFECT_LOUDNESS_DB = -16, EFFECT_BAND_DB = 2;

/// The capture's samples, both channels interleaved, as the device was given them (32-bit float).
std::vector<float> ReadCapture(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples;
  float s;
  while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
  return samples;
}

/// The left channel's stretches of sound between gaps of silence at least `gapSeconds` long.
std::vector<std::vector<float>> Stretches(const std::vector<float>& stereo, double gapSeconds) {
  std::vector<std::vector<float>> out;
  std::vector<float> current;
  std::size_t quiet = 0, gap = std::size_t(gapSeconds * RATE);
  for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
    bool silent = std::fabs(stereo[i]) < 1e-4f && std::fabs(stereo[i + 1]) < 1e-4f;
    if (silent) {
      ++quiet;
      if (quiet == gap && !current.empty()) {
        // Trim the silence it ended with.
        current.resize(current.size() - (gap - 1));
        out.push_back(std::move(current));
        current.clear();
      }
      if (!current.empty()) current.push_back(stereo[i]);
      continue;
    }
    quiet = 0;
    current.push_back(stereo[i]);
  }
  if (!current.empty()) out.push_back(std::move(current));
  return out;
}

/// How loud a stretch sounds, in dB of full scale, measured as the sounds are made: the mean of the
/// RMS of its loudest 100 ms and of its whole length.
double Loudness(const std::vector<float>& s) {
  std::size_t window = std::min<std::size_t>(s.size(), RATE / 10);
  double total = 0, running = 0, loudest = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double square = double(s[i]) * s[i];
    total += square;
    running += square;
    if (i >= window) running -= double(s[i - window]) * s[i - window];
    if (i + 1 >= window) loudest = std::max(loudest, running / double(window));
  }
  auto db = [](double meanSquare) { return 10 * std::log10(std::max(meanSquare, 1e-12)); };
  return (db(loudest) + db(total / double(s.size()))) / 2;
}

/// The real scene with its sound on the disk driver, run frame by frame at the pace of real time so
/// the capture holds what a player would hear.
struct HeardGame : testing_support::RunningGame {
  explicit HeardGame(const app::Options& options) : RunningGame(options, {1920, 1080}) {}

  engine::Audio& Audio() { return host.scene.Service<engine::Audio>(); }
  game::SoundDirector& Director() { return *setup->sound; }
  /// Starts capturing into `file`.
  bool Listen(const fs::path& file) {
    Audio().Close();
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    return Audio().Open(engine::AssetsRoot() + "/sounds");
  }
  void Levels(bool sound, bool music) {
    game::GameSettings settings = Director().settings();
    settings.audio = {sound, music, 1.0f, 1.0f};
    Director().ChangeSettings(settings);
  }
  void RealTime(double seconds) {
    for (int i = 0; i < int(seconds * 60); ++i) {
      host.Step();
      std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
  }
  void Tap(const std::string& name) {
    for (int frame = 0; frame < 300 && !Ui().FindShown(name); ++frame) RealTime(1 / 60.0);
    engine::GameObject* element = Ui().FindShown(name);
    ASSERT_NE(element, nullptr) << name;
    engine::UiRect r = element->GetComponent<engine::RectTransform>()->screenRect();
    engine::Vector2 middle{r.x + r.width / 2, r.y + r.height / 2};
    host.Press(middle);
    RealTime(1 / 60.0);
    host.Release(middle);
    RealTime(0.7);
  }
};

class SoundMix : public testing_support::RealSceneTest {
 protected:
  void SetUp() override {
    RealSceneTest::SetUp();
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    NoAdverts();
  }
  void TearDown() override {
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");
    RealSceneTest::TearDown();
  }
};

TEST_F(SoundMix, AScriptedGameNeverClipsEveryEffectSitsInItsBandAndTheLoopsSitTogether) {
  fs::create_directories(folder);
  app::Options options;
  options.seed = 5;
  HeardGame g(options);
  while (game::PlayerManager::Instance()->Player().NextTutorialStep()) {
  }

  // A game with the sound and the music at their loudest: menus, then swings (a throw, the hook,
  // the release at once, with the music under them), then every effect at once over the music.
  ASSERT_TRUE(g.Listen(folder / "game.raw"));
  g.Levels(true, true);
  g.Tap("StartButton");
  g.Tap("FreeRunButton");
  g.StartPlaying();
  if (HasFatalFailure()) return;
  for (int swing = 0; swing < 6 && !g.ended; ++swing) {
    g.host.Press({1200, 600});
    g.RealTime(0.5);
    g.host.Release({1200, 600});
    g.RealTime(0.3);
  }
  // Let go, the avatar falls into the water: the splash, the result over the calm loop.
  for (int frame = 0; frame < 600 && !g.ended; ++frame) g.RealTime(1 / 60.0);
  ASSERT_TRUE(g.ended) << "the free run did not end";
  g.RealTime(1);
  for (auto name : {game::Sounds::Won, game::Sounds::Hook, game::Sounds::Throw, game::Sounds::Coin,
                    game::Sounds::Splash, game::Sounds::Crack, game::Sounds::Release, game::Sounds::Jump})
    g.Audio().Play(name);
  g.RealTime(1.5);

  // Each effect alone, one after another, the music off.
  ASSERT_TRUE(g.Listen(folder / "effects.raw"));
  g.Levels(true, false);
  const std::string_view effects[] = {
      game::Sounds::Jump,    game::Sounds::Throw,     game::Sounds::Hook,         game::Sounds::Miss,
      game::Sounds::Release, game::Sounds::Crack,     game::Sounds::Splash,       game::Sounds::Coin,
      game::Sounds::Finish,  game::Sounds::Won,       game::Sounds::Lost,         game::Sounds::Payout,
      game::Sounds::Click,   game::Sounds::SkillDraw, game::Sounds::SkillUpgrade, game::Sounds::Purchase};
  for (auto name : effects) {
    g.Audio().Play(name);
    g.RealTime(0.1);
    for (int frame = 0; frame < 600 && g.Audio().effectsSounding(); ++frame) g.RealTime(1 / 60.0);
    // Silence well past the gap looked for: a busy machine's audio thread may write it slower.
    g.RealTime(0.8);
  }

  // Each loop alone as the game plays it, the effects off: the menus', a moment of silence while a
  // game starts, then the game's.
  g.Levels(false, false);
  g.Tap("MainMenuButton");
  ASSERT_TRUE(g.Listen(folder / "music.raw"));
  g.Levels(false, true);
  g.RealTime(6);
  g.Levels(false, false);
  g.Tap("FreeRunButton");
  g.Tap("ContinueButton");
  g.RealTime(1);
  g.Levels(false, true);
  g.RealTime(6);
  g.Audio().Close();

  std::vector<float> game = ReadCapture(folder / "game.raw");
  ASSERT_GT(game.size(), std::size_t(RATE) * 2 * 4) << "the capture is short";
  float peak = 0;
  std::size_t clipped = 0;
  for (float s : game) {
    peak = std::max(peak, std::fabs(s));
    clipped += std::fabs(s) >= 1.0f;
  }
  EXPECT_EQ(clipped, 0u) << "samples at full scale";
  EXPECT_LT(peak, 0.9f) << "the mix came within 1 dB of full scale";
  EXPECT_GT(peak, 0.3f) << "the game was hardly heard";

  std::vector<std::vector<float>> heard = Stretches(ReadCapture(folder / "effects.raw"), 0.25);
  std::string lengths;
  for (const auto& stretch : heard)
    lengths += " " + std::to_string(int(stretch.size() * 1000 / RATE)) + " ms (" +
               std::to_string(int(Loudness(stretch))) + " dB)";
  ASSERT_EQ(heard.size(), std::size(effects)) << "not one stretch of sound per effect:" << lengths;
  double quietest = 0, loudest = -120;
  for (std::size_t i = 0; i < heard.size(); ++i) {
    double loudness = Loudness(heard[i]);
    EXPECT_NEAR(loudness, EFFECT_LOUDNESS_DB, EFFECT_BAND_DB) << effects[i];
    quietest = std::min(quietest, loudness);
    loudest = std::max(loudest, loudness);
  }
  EXPECT_LE(loudest - quietest, 4.0) << "the effects are not about as loud as each other";

  std::vector<std::vector<float>> loops = Stretches(ReadCapture(folder / "music.raw"), 0.3);
  ASSERT_EQ(loops.size(), 2u) << "not one stretch of sound per loop";
  double menu = Loudness(loops[0]), play = Loudness(loops[1]);
  EXPECT_NEAR(menu, play, 2.0) << "menu loop " << menu << " dB, play loop " << play << " dB";
  EXPECT_LT(std::max(menu, play), EFFECT_LOUDNESS_DB) << "the music is not under the effects";
}

}  // namespace
