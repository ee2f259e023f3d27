// The feel of the swing in the real scene, through a player's own presses: the line's bite (slack
// snapping taut, the avatar squashed, a rumble), the camera's lean and the wind at speed, the dust off
// the start cliff, and the two settings that turn the rumble and the screen's motion off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/haptics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/ui/label.h"
#include "game/gameplay/world_fixture.h"
#include "game/gameplay/rope_system.h"
#include "game/gameplay/swing_feel.h"
#include "game/profile/player_manager.h"
#include "game/services/sound_director.h"
#include "support/real_scene_test.h"
#include "support/running_game.h"

namespace {

class SwingFeelInPlay : public testing_support::RealSceneTest {
 protected:
  void SetUp() override {
    RealSceneTest::SetUp();
    NoAdverts();
  }
};

/// The game from its start screen, so the settings are changed as a player changes them.
struct FeelGame : testing_support::RunningGame {
  FeelGame() : RunningGame(StartScreen(), {1920, 1080}) {
    while (game::PlayerManager::Instance()->Player().NextTutorialStep()) {
    }
  }
  static app::Options StartScreen() {
    app::Options options;
    options.seed = 7;
    return options;
  }

  game::SwingFeel& Feel() { return *host.scene.FindObjectOfType<game::SwingFeel>(true); }
  game::RopeSystem& Rope() { return *setup->world.rope; }
  engine::LineRenderer& Line() { return *Rope()._ropeRenderer; }
  int Rumbles() { return host.scene.Service<engine::Haptics>().rumbles(); }
  engine::Vector3 LookScale() { return Feel()._avatarLook->transform().localScale(); }
  /// How far the camera stands to the side of the view frame that follows the avatar.
  float CameraLean() {
    engine::GameObject* frame = Camera().gameObject().parent()->parent();
    return Camera().transform().position().x - frame->transform().position().x;
  }

  void ClickShown(const std::string& name) {
    for (int i = 0; i < 300 && !Ui().FindShown(name); ++i) host.Step();
    host.Steps(10);
    ASSERT_TRUE(Ui().Click(name)) << name;
  }
  /// From the start screen through the settings (clicking `clicks` there) into a free run in flight.
  void Play(const std::vector<std::string>& clicks) {
    ClickShown("StartButton");
    if (!clicks.empty()) {
      ClickShown("SettingsButton");
      for (const auto& name : clicks) {
        ClickShown(name);
        host.Step();
      }
      ClickShown("BackButton");
    }
    ClickShown("FreeRunButton");
    StartPlaying();
  }
  /// Presses until the line hooks, letting go of each press that found nothing; true once hooked.
  bool Hook() {
    for (int frame = 0; frame < 240 && Avatar().IsSwinging; ++frame) {
      Press();
      host.Step();
      if (Rope().IsRopeAttached) return true;
      Release();
      host.Step();
    }
    return false;
  }
  void Press() { host.Press({1200, 600}); }
  void Release() { host.Release({1200, 600}); }
  /// Flies the avatar along at `speed` with the line let go, for `frames` frames.
  void FlyAt(float speed, int frames) {
    Release();
    host.Step();
    Glide({Avatar().transform().position().x, 2.0f}, {speed, 0});
    host.Steps(frames);
  }
};

/// The lowest point of the drawn line below the straight way between its ends.
float Sag(const engine::LineRenderer& line) {
  const auto& p = line.positions();
  float lowest = 0;
  for (std::size_t i = 1; i + 1 < p.size(); ++i) {
    float s = float(i) / float(p.size() - 1);
    float straight = p.front().y + (p.back().y - p.front().y) * s;
    lowest = std::max(lowest, straight - p[i].y);
  }
  return lowest;
}

TEST_F(SwingFeelInPlay, TheLineBitesWithSlackASquashAndARumbleAndTheFlightLeansAndBlows) {
  FeelGame g;
  g.Play({});
  // The jump off the start cliff raised its dust there (its puff is over by now).
  EXPECT_EQ(g.Feel().puffs(), 1);
  engine::Vector3 dust = g.Feel()._dustPuff->transform().position();
  EXPECT_LT(dust.x, 1.0f);
  EXPECT_NEAR(dust.y, 0, 0.5f);

  ASSERT_TRUE(g.Hook()) << "no platform in reach of the first flight";
  EXPECT_EQ(g.Rumbles(), 1);
  EXPECT_GT(g.Line().positionCount(), 2) << "the line came out taut";
  EXPECT_GT(Sag(g.Line()), 0.2f);
  g.host.Step();
  EXPECT_GT(g.LookScale().x, 1.05f);
  EXPECT_LT(g.LookScale().y, 0.95f);
  // A few frames on the line is straight and the avatar its own shape again.
  g.host.Steps(12);
  ASSERT_TRUE(g.Rope().IsRopeAttached);
  EXPECT_EQ(g.Line().positionCount(), 2);
  EXPECT_FLOAT_EQ(g.LookScale().x, 1);
  EXPECT_FLOAT_EQ(g.LookScale().y, 1);
  EXPECT_EQ(g.Rumbles(), 1) << "one bite, one rumble";

  // Fast, the view leans ahead and the wind streaks past; slow again, both settle away.
  g.FlyAt(16, 60);
  EXPECT_GT(g.CameraLean(), 0.5f * game::SwingFeel::LEAN_METRES);
  EXPECT_LE(g.CameraLean(), game::SwingFeel::LEAN_METRES + 1e-3f);
  EXPECT_GT(g.Feel().streaksShown(), 0);
  g.FlyAt(3, 150);
  EXPECT_LT(std::abs(g.CameraLean()), 0.05f);
  EXPECT_EQ(g.Feel().streaksShown(), 0);
}

TEST_F(SwingFeelInPlay, VibrationAndReduceMotionTurnTheRumbleAndTheScreensMotionOff) {
  FeelGame g;
  g.Play({"VibrationToggleButton", "ReduceMotionToggleButton"});
  const game::GameSettings& settings = g.setup->sound->settings();
  EXPECT_FALSE(settings.vibration);
  EXPECT_TRUE(settings.reduceMotion);
  EXPECT_EQ(g.Feel().puffs(), 1);

  ASSERT_TRUE(g.Hook());
  EXPECT_EQ(g.Rumbles(), 0);
  // The bite on the line and the avatar is not the screen's motion: it stays.
  EXPECT_GT(Sag(g.Line()), 0.2f);
  g.FlyAt(16, 60);
  EXPECT_FLOAT_EQ(g.CameraLean(), 0);
  EXPECT_EQ(g.Feel().streaksShown(), 0);
}

TEST_F(SwingFeelInPlay, TheSettingsScreenShowsBothTogglesAndTheyAreKeptAcrossARestart) {
  auto label = [](FeelGame& g, const std::string& button) {
    return g.Ui().FindShown(button)->FindChild("Text")->GetComponent<engine::Label>()->text;
  };
  {
    FeelGame g;
    g.ClickShown("StartButton");
    g.ClickShown("SettingsButton");
    EXPECT_EQ(label(g, "VibrationToggleButton"), "ON");
    EXPECT_EQ(label(g, "ReduceMotionToggleButton"), "OFF");
    g.ClickShown("VibrationToggleButton");
    g.host.Step();
    g.ClickShown("ReduceMotionToggleButton");
    g.host.Step();
    EXPECT_EQ(label(g, "VibrationToggleButton"), "OFF");
    EXPECT_EQ(label(g, "ReduceMotionToggleButton"), "ON");
  }
  gameplay_test::ResetSingletons();
  FeelGame g;
  EXPECT_FALSE(g.setup->sound->settings().vibration);
  EXPECT_TRUE(g.setup->sound->settings().reduceMotion);
  g.ClickShown("StartButton");
  g.ClickShown("SettingsButton");
  EXPECT_EQ(label(g, "VibrationToggleButton"), "OFF");
  EXPECT_EQ(label(g, "ReduceMotionToggleButton"), "ON");
}

/// The avatar's path through a seeded free run played by the built-in player, with the feel on or off.
std::vector<engine::Vector2> FlightPath(bool feel) {
  app::Options options;
  options.freeRun = true;
  options.autoplay = true;
  options.seed = 11;
  testing_support::RunningGame g(options, {1920, 1080});
  g.host.scene.FindObjectOfType<game::SwingFeel>(true)->gameObject().SetActive(feel);
  std::vector<engine::Vector2> path;
  for (int frame = 0; frame < 900; ++frame) {
    g.setup->autoplayer->BeforeFrame(g.host.scene);
    g.host.Step();
    path.push_back(g.Body().position());
  }
  return path;
}

TEST_F(SwingFeelInPlay, TheFeelLeavesTheFlightExactlyAsItWas) {
  std::vector<engine::Vector2> plain = FlightPath(false);
  Fresh();
  std::vector<engine::Vector2> felt = FlightPath(true);
  ASSERT_EQ(plain.size(), felt.size());
  EXPECT_GT(felt.back().x, 20) << "the built-in player did not get going";
  for (std::size_t i = 0; i < plain.size(); ++i) {
    ASSERT_EQ(plain[i].x, felt[i].x) << "frame " << i;
    ASSERT_EQ(plain[i].y, felt[i].y) << "frame " << i;
  }
}

}  // namespace
