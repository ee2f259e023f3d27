// The engine's audio layer on SDL's silent "dummy" driver with the game's own sounds: voices given
// up oldest first when the effect channels are full (the music never), loops cross-faded, and a
// system without a device left silent with no complaint.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/assets.h"
#include "engine/host/test_host.h"
#include "support/log_guard.h"

namespace {

const std::string AUDIO_TEST_SOUNDS = std::string(SKYHOOK_ASSETS_DIR) + "/sounds";

struct AudioOnDummy : ::testing::Test {
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio().Open(AUDIO_TEST_SOUNDS));
  }
  engine::Audio& audio() { return host.scene.Service<engine::Audio>(); }
  engine::TestHost host;
  testing_support::LogGuard logs;
};

TEST_F(AudioOnDummy, LoadsEverySoundOfTheGameByItsName) {
  std::vector<std::string> loaded = audio().Loaded();
  for (const char* name :
       {"jump", "throw", "hook", "miss", "release", "crack", "splash", "coin", "finish", "won", "lost", "payout",
        "click", "skill_draw", "skill_upgrade", "purchase", "music_menu", "music_play"})
    EXPECT_NE(std::find(loaded.begin(), loaded.end(), name), loaded.end()) << name;
}

TEST_F(AudioOnDummy, ABurstBeyondTheChannelsTakesTheOldestVoiceAndLeavesTheMusicAlone) {
  audio().PlayMusic("music_play", 0);
  std::vector<int> channels;
  for (int i = 0; i < engine::Audio::EFFECT_CHANNELS + 2; ++i) {
    audio().Play("splash");  // long enough to be still sounding at the end of the burst
    host.Step();
    channels.push_back(audio().started().back().channel);
  }
  for (int i = 0; i < engine::Audio::EFFECT_CHANNELS; ++i) EXPECT_EQ(channels[i], i);
  // Full: the first voices of the burst give way, in the order they started.
  EXPECT_EQ(channels[engine::Audio::EFFECT_CHANNELS], 0);
  EXPECT_EQ(channels[engine::Audio::EFFECT_CHANNELS + 1], 1);
  EXPECT_EQ(audio().music(), "music_play");
  EXPECT_FLOAT_EQ(audio().musicLoudness(), audio().levels().musicVolume);
}

TEST_F(AudioOnDummy, ANewLoopFadesInOverItsFadeTimeAndTheSameLoopAgainChangesNothing) {
  audio().PlayMusic("music_menu", 0);
  host.Step();
  audio().PlayMusic("music_play", 1.0f);
  EXPECT_EQ(audio().musicLoudness(), 0);
  host.RunFor(0.5f);
  EXPECT_NEAR(audio().musicLoudness(), 0.5f * audio().levels().musicVolume, 0.03f);
  audio().PlayMusic("music_play", 1.0f);  // asked again every frame by the game: no restart
  host.RunFor(0.6f);
  EXPECT_FLOAT_EQ(audio().musicLoudness(), audio().levels().musicVolume);
}

TEST_F(AudioOnDummy, PausingLowersTheMusicAndHoldsBackNewEffects) {
  audio().PlayMusic("music_menu", 0);
  host.RunFor(0.5f);
  audio().SetPaused(true);
  host.RunFor(0.5f);
  EXPECT_NEAR(audio().musicLoudness(), audio().levels().musicVolume * engine::Audio::DUCKED_SHARE, 1e-4);
  audio().TakeStarted();
  audio().Play("coin");
  EXPECT_TRUE(audio().started().empty());
  audio().SetPaused(false);
  host.RunFor(0.5f);
  EXPECT_FLOAT_EQ(audio().musicLoudness(), audio().levels().musicVolume);
}

TEST_F(AudioOnDummy, AThrottledSoundIsHeardAtMostOnceInItsGap) {
  for (int i = 0; i < 30; ++i) {
    audio().PlayThrottled("payout", 0.1f);
    audio().PlayThrottled("payout", 0.1f);
    host.Step();
  }
  // Half a second at 60 frames: one every seventh frame.
  EXPECT_EQ(audio().started().size(), 5u);
}

TEST_F(AudioOnDummy, ASoundOfNoFileIsToldOnce) {
  logs.Expect("No sound named nothing_here");
  audio().Play("nothing_here");
  audio().Play("nothing_here");
}

TEST(AudioWithoutDevice, StaysSilentWithOneLineOfInformationAndNoComplaint) {
  const char* was = std::getenv("SDL_AUDIODRIVER");
  std::string before = was ? was : "";
  ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  testing_support::LogGuard logs;
  engine::TestHost host;
  engine::Audio& audio = host.scene.Service<engine::Audio>();
  EXPECT_FALSE(audio.Open(AUDIO_TEST_SOUNDS));
  EXPECT_FALSE(audio.isOpen());
  audio.PlayMusic("music_menu");
  audio.Play("jump");
  host.Steps(3);
  ASSERT_EQ(audio.started().size(), 1u);
  EXPECT_EQ(audio.started().front().channel, -1);
  if (was)
    ::setenv("SDL_AUDIODRIVER", before.c_str(), 1);
  else
    ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
