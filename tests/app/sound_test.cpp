// The game's sound in the real scene that src/app builds, on SDL's silent "dummy" driver: each moment
// a player acts or is rewarded starts its own sound in the frame it happens, the music follows the
// way into and out of a game, and the settings screen's toggles silence exactly what they name and
// are remembered across a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/game_setup.h"
#include "app/options.h"
#include "app/session.h"
#include "engine/ads/advertisement_screen.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics_world.h"
#include "game/core/constants.h"
#include "game/core/sounds.h"
#include "game/gameplay/rope_system.h"
#include "game/level/coin.h"
#include "game/level/platform.h"
#include "game/profile/player_manager.h"
#include "game/services/sound_director.h"
#include "support/real_scene_test.h"
#include "support/running_game.h"

namespace {

using testing_support::RunningGame;

app::Options LevelOptions(int level) {
  app::Options options;
  options.headless = true;
  options.level = level;
  options.seed = 5;
  return options;
}

app::Options Headless(app::Options options) {
  options.headless = true;
  return options;
}

/// The running game with its sound device open on the dummy driver.
struct SoundGame : RunningGame {
  explicit SoundGame(const app::Options& options) : RunningGame(Headless(options), {1920, 1080}) {
    EXPECT_TRUE(app::GameSetup::OpenSound(host.scene, Headless(options)));
  }
  engine::Audio& Audio() { return host.scene.Service<engine::Audio>(); }
  game::SoundDirector& Director() { return *setup->sound; }
  long Frame() const { return host.scene.time.frameCount; }
  /// The frames in which the sound started since the last look.
  std::vector<long> StartsOf(std::string_view name) {
    for (auto& start : Audio().TakeStarted()) log.push_back(start);
    std::vector<long> frames;
    for (const auto& start : log)
      if (start.name == name) frames.push_back(start.frame);
    return frames;
  }
  void Forget() {
    Audio().TakeStarted();
    log.clear();
  }
  /// Runs frames until `happened`; the frame it was first seen in, or -1.
  long StepUntil(const std::function<bool()>& happened, int frames = 600) {
    for (int i = 0; i < frames; ++i) {
      host.Step();
      if (happened()) return Frame();
    }
    return -1;
  }
  void ClickShown(const std::string& name) {
    for (int i = 0; i < 300 && !Ui().FindShown(name); ++i) host.Step();
    // What just opened takes its clicks from its next frame on, as it fades in.
    host.Steps(10);
    ASSERT_TRUE(Ui().Click(name)) << name;
  }
  std::vector<engine::SoundStart> log;
};

class Sound : public testing_support::RealSceneTest {
 protected:
  void SetUp() override {
    RealSceneTest::SetUp();
    // No advert comes up between games unless a test asks for one.
    ::setenv("SKYHOOK_ADS_FILL", "0", 1);
  }
};

struct MomentCase {
  const char* moment;
  std::string_view sound;
  int level;  ///< 0: from the start screen; -1: the practice stretch
  /// Brings the game to just before the moment and makes it happen; returns the frame it happened
  /// in (-1: it never did).
  std::function<long(SoundGame&)> bring;
};

void PrintTo(const MomentCase& c, std::ostream* os) { *os << c.moment; }

class SoundMoments : public Sound, public ::testing::WithParamInterface<MomentCase> {};

long FlyHigh(SoundGame& g) {
  g.StartPlaying();
  // Far above every platform: a throw finds nothing to hook.
  g.Glide({g.Avatar().transform().position().x, 40}, {2, 0});
  g.host.Step();
  g.Forget();
  g.host.Press();
  g.host.Step();
  return g.Frame();
}

long PlayUntilHooked(SoundGame& g, app::Autoplayer& autoplayer, game::RopeSystem& rope, bool attached) {
  for (int i = 0; i < 3000; ++i) {
    autoplayer.BeforeFrame(g.host.scene);
    g.host.Step();
    if (rope.IsRopeAttached == attached) return g.Frame();
  }
  return -1;
}

const MomentCase MOMENTS[] = {
    {"the jump off the start zone", game::Sounds::Jump, 1,
     [](SoundGame& g) {
       g.ClickShown("ContinueButton");
       g.host.Steps(30);
       g.Forget();
       g.Ui().Tap({1200, 600});
       return g.StepUntil([&] { return g.Avatar().IsSwinging; });
     }},
    {"the line thrown", game::Sounds::Throw, 1,
     [](SoundGame& g) {
       g.StartPlaying();
       g.Forget();
       app::Autoplayer autoplayer(g.setup->world);
       return PlayUntilHooked(g, autoplayer, *g.setup->world.rope, true);
     }},
    {"the hook catching", game::Sounds::Hook, 1,
     [](SoundGame& g) {
       g.StartPlaying();
       g.Forget();
       app::Autoplayer autoplayer(g.setup->world);
       return PlayUntilHooked(g, autoplayer, *g.setup->world.rope, true);
     }},
    {"the release", game::Sounds::Release, 1,
     [](SoundGame& g) {
       g.StartPlaying();
       app::Autoplayer autoplayer(g.setup->world);
       if (PlayUntilHooked(g, autoplayer, *g.setup->world.rope, true) < 0) return -1L;
       g.Forget();
       return PlayUntilHooked(g, autoplayer, *g.setup->world.rope, false);
     }},
    {"a throw that finds nothing", game::Sounds::Miss, 1, FlyHigh},
    {"a cracked platform breaking", game::Sounds::Crack, -1,
     [](SoundGame& g) {
       g.StartPlaying();
       g.Forget();
       app::Autoplayer autoplayer(g.setup->world);
       // The practice stretch's later segments are cracked: the built-in player hooks one soon.
       auto broken = [&] {
         for (auto* platform : g.host.scene.FindObjectsOfType<game::Platform>(true))
           if (platform->IsCracked && platform->LayCount() > 0 && !platform->gameObject().activeSelf()) return true;
         return false;
       };
       for (int i = 0; i < 6000; ++i) {
         autoplayer.BeforeFrame(g.host.scene);
         g.host.Step();
         if (broken()) return g.Frame();
       }
       return -1L;
     }},
    {"a coin", game::Sounds::Coin, 2,
     [](SoundGame& g) {
       g.StartPlaying();
       std::vector<game::Coin*> laid = g.host.scene.FindObjectsOfType<game::Coin>();
       if (laid.empty()) return -1L;
       g.Glide({0, 40}, {0, 0});
       g.host.Step();
       g.Forget();
       auto coins = [&] {
         return g.setup->world.gameManager->CurrentConditionsValues().At(game::LevelCompletionCondition::Coins);
       };
       g.Body().Teleport(laid.front()->transform().position(), 0);
       return g.StepUntil([&] { return coins() > 0; }, 10);
     }},
    {"a splash into the water", game::Sounds::Splash, 1,
     [](SoundGame& g) {
       g.StartPlaying();
       g.Forget();
       bool died = false;
       auto sub = g.Avatar().OnDied.Subscribe([&] { died = true; });
       return g.StepUntil([&] { return died; }, 3000);
     }},
    {"a lost level", game::Sounds::Lost, 1,
     [](SoundGame& g) {
       g.StartPlaying();
       g.Forget();
       return g.StepUntil([&] { return g.ended; }, 3000);
     }},
    {"the finish", game::Sounds::Finish, 1,
     [](SoundGame& g) {
       g.StartPlaying();
       g.Forget();
       engine::Vector2 finish = g.host.scene.Find("FinishTrigger")->transform().position();
       g.Body().Teleport({finish.x, finish.y + 2}, 0);
       g.Body().SetVelocity({0, 0});
       return g.StepUntil([&] { return !g.setup->world.gameManager->IsGameStarted; }, 10);
     }},
    {"a button press", game::Sounds::Click, 1,
     [](SoundGame& g) {
       for (int i = 0; i < 300 && !g.Ui().FindShown("ContinueButton"); ++i) g.host.Step();
       g.Forget();
       g.Ui().Click("ContinueButton");
       return g.Frame();
     }},
    {"a skill drawn", game::Sounds::SkillDraw, 0,
     [](SoundGame& g) {
       game::PlayerManager::Instance()->AddCurrency(game::CurrencyType::Artifacts, 10000);
       g.ClickShown("StartButton");
       g.ClickShown("SkillsButton");
       g.host.Steps(5);
       g.Forget();
       g.ClickShown("DrawNewSkillButton");
       return g.Frame();
     }},
    {"a skill upgraded", game::Sounds::SkillUpgrade, 0,
     [](SoundGame& g) {
       game::PlayerManager::Instance()->AddCurrency(game::CurrencyType::Artifacts, 10000);
       g.ClickShown("StartButton");
       g.ClickShown("SkillsButton");
       g.ClickShown("DrawNewSkillButton");
       g.host.Steps(5);
       g.Forget();
       g.ClickShown("UpgradeSkillButton");
       return g.Frame();
     }},
    {"a purchase in the shop", game::Sounds::Purchase, 0,
     [](SoundGame& g) {
       game::PlayerManager::Instance()->AddCurrency(game::CurrencyType::Gems, 10000);
       g.ClickShown("StartButton");
       g.ClickShown("ShopButton");
       g.host.Steps(5);
       g.Forget();
       g.ClickShown("BuyButton");
       return g.Frame();
     }},
};

TEST_P(SoundMoments, StartTheirOwnSoundInTheFrameTheyHappen) {
  const MomentCase& c = GetParam();
  app::Options options = c.level > 0 ? LevelOptions(c.level) : app::Options{};
  options.sandbox = c.level < 0;
  options.headless = true;
  // The skill drawn is one that has further levels to buy.
  options.seed = 2;
  SoundGame g(options);
  long frame = c.bring(g);
  ASSERT_GE(frame, 0) << c.moment << " never happened";
  std::vector<long> starts = g.StartsOf(c.sound);
  ASSERT_FALSE(starts.empty()) << c.sound << " was never heard";
  EXPECT_EQ(starts.front(), frame) << c.sound;
  // Heard through the device: a channel of its own took it.
  auto heard = std::find_if(g.log.begin(), g.log.end(), [&](const auto& s) { return s.name == c.sound; });
  EXPECT_GE(heard->channel, 0) << c.sound << " did not reach the mixer";
}

INSTANTIATE_TEST_SUITE_P(RealScene, SoundMoments, ::testing::ValuesIn(MOMENTS),
                         [](const auto& info) { return std::string(info.param.sound); });

TEST_F(Sound, ALevelWonPlaysItsFanfareAndThePayoutsIconsPatterInsteadOfDroning) {
  SoundGame g(LevelOptions(1));
  g.StartPlaying();
  // Past the distance the level asks for, then into the finish.
  engine::Vector2 finish = g.host.scene.Find("FinishTrigger")->transform().position();
  g.Glide({finish.x - 3, finish.y + 2}, {6, 0});
  g.Forget();
  long shown = g.StepUntil([&] { return g.ended; }, 120);
  ASSERT_GE(shown, 0);
  ASSERT_TRUE(g.setup->world.gameManager->IsGameStarted == false);
  std::vector<long> won = g.StartsOf(game::Sounds::Won);
  ASSERT_EQ(won.size(), 1u) << "no fanfare for the won level";
  EXPECT_EQ(won.front(), shown);
  EXPECT_TRUE(g.StartsOf(game::Sounds::Lost).empty());
  g.host.RunFor(6);
  std::vector<long> landed = g.StartsOf(game::Sounds::Payout);
  ASSERT_FALSE(landed.empty()) << "the payout's icons landed unheard";
  // Never two in a row closer than the gap, however many icons land at once.
  long gap = static_cast<long>(game::Sounds::PAYOUT_GAP_SECONDS * 60);
  for (std::size_t i = 1; i < landed.size(); ++i) EXPECT_GE(landed[i] - landed[i - 1], gap);
}

TEST_F(Sound, TheMusicIsCalmInTheMenusLivelyInAGameAndCalmAgainAfterIt) {
  SoundGame g(LevelOptions(1));
  g.host.Steps(2);
  EXPECT_EQ(g.Audio().music(), game::Sounds::MenuMusic);
  g.ClickShown("ContinueButton");
  long entered = g.StepUntil([&] { return g.Audio().music() == game::Sounds::PlayMusic; }, 5);
  ASSERT_GE(entered, 0) << "the play music did not come in";
  EXPECT_TRUE(g.setup->world.gameManager->IsGameStarted);
  // Cross-faded: it comes in over several frames, not at once.
  EXPECT_LT(g.Audio().musicLoudness(), 0.5f * g.Audio().levels().musicVolume);
  g.host.Steps(60);
  EXPECT_FLOAT_EQ(g.Audio().musicLoudness(), g.Audio().levels().musicVolume);
  g.Ui().Tap({1200, 600});
  long left = g.StepUntil([&] { return g.ended; }, 3000);
  ASSERT_GE(left, 0);
  g.host.Step();
  EXPECT_EQ(g.Audio().music(), game::Sounds::MenuMusic);
}

TEST_F(Sound, TheMusicStepsBackUnderAnAdvertAndComesBackAfterIt) {
  AdvertsAtOnce();
  SoundGame g(app::Options{});
  g.ClickShown("StartButton");
  g.host.Steps(60);
  float full = g.Audio().musicLoudness();
  ASSERT_GT(full, 0);
  // The advert network answers on a thread of its own: a busy machine may take a moment.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!g.Ui().FindShown("CloseAdButton") && std::chrono::steady_clock::now() < deadline) {
    if (g.Ui().FindShown("DoubleArtifactsIncomeButton")) g.Ui().Click("DoubleArtifactsIncomeButton");
    g.host.Steps(5);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_NE(g.Ui().FindShown("CloseAdButton"), nullptr) << "no advert came up";
  EXPECT_TRUE(g.Audio().ducked());
  g.host.Steps(60);
  EXPECT_NEAR(g.Audio().musicLoudness(), full * engine::Audio::DUCKED_SHARE, 1e-4);
  g.ClickShown("CloseAdButton");
  EXPECT_FALSE(g.Audio().ducked());
  g.host.Steps(60);
  EXPECT_FLOAT_EQ(g.Audio().musicLoudness(), full);
}

TEST_F(Sound, APauseHoldsTheEffectsAndLowersTheMusicAndGoingAwaySilencesEverything) {
  SoundGame g(LevelOptions(1));
  g.ClickShown("ContinueButton");
  g.host.Steps(60);
  float full = g.Audio().musicLoudness();
  ASSERT_GT(full, 0);
  g.ClickShown("PauseButton");
  g.host.Steps(60);
  EXPECT_TRUE(g.Audio().paused());
  EXPECT_NEAR(g.Audio().musicLoudness(), full * engine::Audio::DUCKED_SHARE, 1e-4);
  g.Forget();
  g.ClickShown("ResumeButton");
  EXPECT_EQ(g.StartsOf(game::Sounds::Click).size(), 1u) << "the overlay's buttons answer a press";
  g.host.Steps(60);
  EXPECT_FALSE(g.Audio().paused());
  EXPECT_FLOAT_EQ(g.Audio().musicLoudness(), full);
  // The window loses the focus: the game pauses itself and nothing is heard until it is back.
  g.host.scene.SetFocused(false);
  EXPECT_TRUE(g.Audio().away());
  g.host.Steps(5);
  EXPECT_TRUE(g.Audio().paused());
  g.host.scene.SetFocused(true);
  EXPECT_FALSE(g.Audio().away());
  EXPECT_TRUE(g.Audio().paused()) << "back from away, the pause waits for the player";
}

TEST_F(Sound, TheSettingsScreenOpensFromTheMainMenusGear) {
  SoundGame g(app::Options{});
  g.ClickShown("StartButton");

  g.ClickShown("SettingsButton");
  g.host.Steps(2);
  ASSERT_NE(g.Ui().FindShown("SettingsScreen"), nullptr);
  EXPECT_NE(g.Ui().FindShown("SoundToggleButton"), nullptr);
  EXPECT_NE(g.Ui().FindShown("MusicToggleButton"), nullptr);
  EXPECT_NE(g.Ui().FindShown("FrameRateToggleButton"), nullptr);
  g.ClickShown("BackButton");
  g.host.Steps(2);
  EXPECT_EQ(g.Ui().FindShown("SettingsScreen"), nullptr);
  EXPECT_NE(g.Ui().FindShown("MainMenuScreen"), nullptr);
}

/// Opens the settings from the main menu and clicks the named controls in turn.
void ChangeSettings(SoundGame& g, const std::vector<std::string>& clicks) {
  g.ClickShown("StartButton");
  g.ClickShown("SettingsButton");
  for (const auto& name : clicks) {
    g.ClickShown(name);
    g.host.Step();
  }
  g.ClickShown("BackButton");
  g.host.Steps(2);
}

TEST_F(Sound, SoundOffSilencesTheEffectsAndLeavesTheMusicPlaying) {
  SoundGame g(app::Options{});
  ChangeSettings(g, {"SoundToggleButton"});
  EXPECT_FALSE(g.Audio().levels().soundOn);
  EXPECT_TRUE(g.Audio().levels().musicOn);
  g.Forget();
  g.ClickShown("FreeRunButton");
  g.ClickShown("ContinueButton");
  g.host.Steps(30);
  g.Ui().Tap({1200, 600});
  g.host.Steps(5);
  ASSERT_TRUE(g.Avatar().IsSwinging);
  EXPECT_TRUE(g.StartsOf(game::Sounds::Jump).empty());
  EXPECT_TRUE(g.StartsOf(game::Sounds::Click).empty());
  g.host.Steps(60);
  EXPECT_EQ(g.Audio().music(), game::Sounds::PlayMusic);
  EXPECT_GT(g.Audio().musicLoudness(), 0);
}

TEST_F(Sound, MusicOffSilencesTheMusicAndLeavesTheEffects) {
  SoundGame g(app::Options{});
  ChangeSettings(g, {"MusicToggleButton"});
  EXPECT_TRUE(g.Audio().levels().soundOn);
  EXPECT_FALSE(g.Audio().levels().musicOn);
  g.host.Steps(60);
  EXPECT_EQ(g.Audio().musicLoudness(), 0);
  g.Forget();
  g.ClickShown("FreeRunButton");
  g.ClickShown("ContinueButton");
  g.host.Steps(30);
  g.Ui().Tap({1200, 600});
  g.host.Steps(5);
  EXPECT_FALSE(g.StartsOf(game::Sounds::Jump).empty());
  g.host.Steps(60);
  EXPECT_EQ(g.Audio().musicLoudness(), 0);
}

TEST_F(Sound, TheSettingsAreRememberedAcrossARestartInTheirOwnRecord) {
  {
    SoundGame g(app::Options{});
    ChangeSettings(g, {"SoundToggleButton", "MusicDownButton", "MusicDownButton", "FrameRateToggleButton"});
    EXPECT_FALSE(g.Audio().levels().soundOn);
    EXPECT_NEAR(g.Audio().levels().musicVolume, 0.5f, 1e-5);
    EXPECT_TRUE(g.Director().settings().displayFrameRate);
    // A change to the profile, so its record is stored beside the settings.
    game::PlayerManager::Instance()->AddCurrency(game::CurrencyType::Gems, 1);
  }
  gameplay_test::ResetSingletons();
  SoundGame g(app::Options{});
  // Read before the first frame, so nothing is heard at the old levels.
  EXPECT_FALSE(g.Audio().levels().soundOn);
  EXPECT_TRUE(g.Audio().levels().musicOn);
  EXPECT_NEAR(g.Audio().levels().musicVolume, 0.5f, 1e-5);
  // Without the flag the frame rate is the setting's; the flag still overrides it.
  engine::HostSettings host = g.setup->HostSettingsFor(app::Options{});
  ASSERT_TRUE(host.frameRateChoice);
  EXPECT_EQ(host.frameRateChoice(), engine::FrameRateLimit::Display);
  app::Options flagged;
  flagged.frameRateGiven = true;
  EXPECT_FALSE(g.setup->HostSettingsFor(flagged).frameRateChoice);
  // The save record keeps its own members; the settings live beside it.
  auto& store = game::PlayerManager::Instance()->SharedStore();
  ASSERT_TRUE(store.HasKey(game::GameSettings::STORE_KEY));
  auto record = nlohmann::json::parse(store.GetString(game::Constants::SAVE_PLAYER_KEY), nullptr, false);
  ASSERT_TRUE(record.is_object());
  EXPECT_EQ(record.size(), 13u);
  EXPECT_FALSE(record.contains("soundOn"));
}

}  // namespace

namespace {

// A window's game opens its sound once its first frame is up: until the sounds are ready an effect is
// skipped quietly, then the music asked for fades in.
TEST_F(Sound, AWindowsFirstFrameDoesNotWaitForTheSoundAndItsMusicFadesInWhenReady) {
  RunningGame g(Headless(LevelOptions(0)), {1920, 1080});
  engine::Audio& audio = g.host.scene.Service<engine::Audio>();
  app::GameSetup::OpenSoundAfterFirstFrame(g.host.scene, Headless(LevelOptions(0)));
  g.host.Step();
  EXPECT_FALSE(audio.isOpen()) << "the first frame waited for the sound";
  EXPECT_EQ(audio.music(), game::Sounds::MenuMusic);
  audio.Play(game::Sounds::Splash);
  std::vector<engine::SoundStart> early = audio.TakeStarted();
  ASSERT_FALSE(early.empty());
  EXPECT_EQ(early.back().channel, -1);
  // Generous: only "never" fails.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!audio.isOpen() && std::chrono::steady_clock::now() < until) {
    g.host.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(audio.isOpen()) << "the sound never opened";
  EXPECT_FALSE(audio.Loaded().empty());
  EXPECT_LT(audio.musicLoudness(), 0.5f * audio.levels().musicVolume) << "the music came in at once";
  g.host.Steps(90);
  EXPECT_FLOAT_EQ(audio.musicLoudness(), audio.levels().musicVolume);
  audio.Play(game::Sounds::Splash);
  std::vector<engine::SoundStart> later = audio.TakeStarted();
  ASSERT_FALSE(later.empty());
  EXPECT_GE(later.back().channel, 0);
}

}  // namespace
