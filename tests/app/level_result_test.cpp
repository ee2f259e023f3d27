// The result of a campaign level in the real scene, played to its end through the game's own input:
// the line that says what ended a failed level, and each goal's mark as the game judges it (coins
// count whether or not the avatar survived; distance, time and lines only for an avatar alive at
// the end, and a line limit still holds with exactly no line left).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/ui/label.h"
#include "game/core/layers.h"
#include "game/gameplay/rope_system.h"
#include "game/level/coin.h"
#include "game/level/platform.h"
#include "game/profile/player_manager.h"
#include "support/real_scene_test.h"
#include "support/running_game.h"

namespace {

using C = game::LevelCompletionCondition;
using testing_support::RunningGame;

class LevelResult : public testing_support::RealSceneTest {
 protected:
  void SetUp() override {
    RealSceneTest::SetUp();
    NoAdverts();
  }
};

float ValueOf(RunningGame& g, C condition) {
  return g.setup->world.gameManager->CurrentConditionsValues().At(condition);
}

/// Lets the avatar fall from where it is into the water below.
void FallIntoTheWater(RunningGame& g) {
  g.host.scene.Service<engine::PhysicsWorld>().SetGravity({0, -9});
  g.Body().SetVelocity({0, -4});
  for (int frame = 0; frame < 600 && !g.ended; ++frame) g.host.Step();
}

/// Throws lines at a sound platform, hooking and letting go, until no line is left.
void UseEveryLine(RunningGame& g) {
  game::RopeSystem& rope = *g.setup->world.rope;
  engine::Vector3 aim = rope.AimDirection();
  for (int throws = 0; throws < 120 && ValueOf(g, C::RopeUseLimit) > 0; ++throws) {
    game::Platform* target = nullptr;
    for (game::Platform* p : g.host.scene.FindObjectsOfType<game::Platform>())
      if (!p->IsCracked && p->transform().position().x > 8) target = p;
    ASSERT_NE(target, nullptr);
    engine::Vector2 at = target->transform().position();
    g.Glide({at.x - aim.x * 2.5f, at.y - aim.y * 2.5f}, {0, 0});
    g.host.Press({960, 760});
    g.host.Steps(2);
    ASSERT_TRUE(rope.IsRopeAttached) << "throw " << throws << " did not hook";
    g.host.Release({960, 760});
    g.host.Steps(2);
  }
  ASSERT_EQ(ValueOf(g, C::RopeUseLimit), 0);
}

void IntoTheFinish(RunningGame& g) {
  engine::Vector2 finish = g.host.scene.Find("FinishTrigger")->transform().position();
  g.Glide({finish.x, finish.y + 2}, {0, 0});
  for (int frame = 0; frame < 60 && !g.ended; ++frame) g.host.Step();
}

struct Ending {
  const char* what;
  int level;  // 0: the free run
  std::function<void(RunningGame&)> play;
  const char* title;
  const char* reason;       // "" when no reason shows
  std::vector<bool> marks;  // in the level's order of goals
};

TEST_F(LevelResult, AFailedLevelSaysWhatEndedItAndMarksEachGoalAsJudged) {
  const Ending endings[] = {
      {"level 1, a fall", 1, FallIntoTheWater, "Level Failed!", "Fell into the water", {false}},
      // Distance, then the time limit: time left over does not pass a goal the avatar did not live to.
      {"level 4, a fall with most of the time left",
       4,
       [](RunningGame& g) {
         FallIntoTheWater(g);
         EXPECT_GT(ValueOf(g, C::TimeLimit), 40);
       },
       "Level Failed!",
       "Fell into the water",
       {false, false}},
      {"level 4, the time running out",
       4,
       [](RunningGame& g) {
         g.Glide({2, 1}, {0.2f, 0});
         for (int frame = 0; frame < 60 * 60 && !g.ended; ++frame) g.host.Step();
       },
       "Level Failed!",
       "Out of time",
       {false, false}},
      // Distance, then the line limit.
      {"level 6, a fall with lines left", 6, FallIntoTheWater, "Level Failed!", "Fell into the water", {false, false}},
      {"level 6, every line used and then the water",
       6,
       [](RunningGame& g) {
         UseEveryLine(g);
         FallIntoTheWater(g);
       },
       "Level Failed!",
       "Out of lines",
       {false, false}},
      {"level 6, the finish with exactly no line left",
       6,
       [](RunningGame& g) {
         UseEveryLine(g);
         IntoTheFinish(g);
       },
       "Level Completed!",
       "",
       {true, true}},
      // Coins, then distance: coins count for a player who fell in after collecting them.
      {"level 5, every coin and then the water",
       5,
       [](RunningGame& g) {
         std::vector<game::Coin*> coins = g.host.scene.FindObjectsOfType<game::Coin>();
         ASSERT_GE(coins.size(), 12u);
         for (int i = 0; i < 12; ++i) {
           g.Glide(coins[std::size_t(i)]->transform().position(), {0, 0});
           g.host.Steps(2);
         }
         ASSERT_EQ(ValueOf(g, C::Coins), 12);
         FallIntoTheWater(g);
       },
       "Level Failed!",
       "Fell into the water",
       {true, false}},
      {"the free run, a fall", 0, FallIntoTheWater, "You Died!", "", {}},
  };
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.what);
    Fresh();
    app::Options options;
    options.seed = 7;
    options.level = e.level;
    options.freeRun = e.level == 0;
    RunningGame g(options, {1920, 1080});
    game::Player& player = game::PlayerManager::Instance()->Player();
    while (player.NextTutorialStep()) {
    }
    g.StartPlaying();
    if (HasFatalFailure()) return;
    e.play(g);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(g.ended) << "the game did not end";
    g.host.Steps(40);
    auto shownText = [&](const std::string& name) {
      engine::GameObject* shown = g.Ui().FindShown(name);
      return shown ? shown->GetComponent<engine::Label>()->text : "";
    };
    EXPECT_EQ(shownText("TitleText"), e.title);
    EXPECT_EQ(shownText("EndReasonText"), e.reason);
    std::vector<bool> marks;
    for (int line = 1; line <= 4; ++line) {
      std::string name = "ConditionsUI" + std::to_string(line);
      if (!g.Ui().FindShown(name)) continue;
      bool done = g.Ui().FindShown(name + "/CompletedIcon") != nullptr;
      EXPECT_NE(done, g.Ui().FindShown(name + "/FailedIcon") != nullptr) << name << " shows both marks or none";
      marks.push_back(done);
    }
    EXPECT_EQ(marks, e.marks);
  }
}

}  // namespace
