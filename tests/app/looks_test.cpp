// The places the game is played in, in the real scene: each level in the look its file names, the ten
// spread over every look; the free run coming into the next look once it has gone far enough, the sky
// passing through the veil while the world's tints follow, holding one sky at a time, and starting over
// in the first.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/session.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/constants.h"
#include "game/gameplay/scenery.h"
#include "game/level/game_resources_database.h"
#include "game/level/platform.h"
#include "game/level/water.h"
#include "support/drawn_game.h"
#include "support/real_scene_test.h"

namespace {

class Looks : public testing_support::RealSceneTest {};

TEST_F(Looks, EachLevelIsPlayedInTheLookItsFileNamesAndTheLevelsGoThroughEveryLook) {
  testing_support::DrawnGame g(640, 360);
  game::Scenery* scenery = game::Scenery::Instance();
  std::set<std::string> played;
  g.Click("StartButton");
  g.Click("CampaignButton");
  for (const game::LevelData& level : game::GameResourcesDatabase::GetAllLevelsData()) {
    SCOPED_TRACE("level " + std::to_string(level.levelID));
    g.Player().AddLives(1);
    g.setup->world.gameManager->StartCampaignLevel(level.levelID);
    g.Steps(2);
    EXPECT_EQ(scenery->CurrentLook().name, level.look);
    EXPECT_EQ(scenery->_sky->texture->texturePath, scenery->CurrentLook().sky);
    played.insert(scenery->CurrentLook().name);
    g.setup->world.gameManager->LeaveGame();
  }
  EXPECT_EQ(played.size(), scenery->_looks.size()) << "a look no level is played in";
}

TEST_F(Looks, TheFreeRunComesIntoTheNextLookFarEnoughOnHoldingOneSkyAndStartsOverInTheFirst) {
  testing_support::DrawnGame g(640, 360);
  game::Scenery* scenery = game::Scenery::Instance();
  const std::vector<game::Look>& looks = scenery->_looks;
  ASSERT_GE(looks.size(), 2u);
  g.Click("StartButton");
  g.Click("FreeRunButton");
  g.Click("ContinueButton");
  ASSERT_EQ(scenery->CurrentLook().name, looks[0].name);
  game::GameManager& manager = *g.setup->world.gameManager;
  app::Autoplayer autoplayer(g.setup->world);
  const int stretch = game::Constants::FREE_RUN_LOOK_METRES;
  // Played by the built-in player up to the crossing; the frames near it are drawn.
  for (int attempt = 0; attempt < 10 && manager.DistanceTraveled() < stretch; ++attempt) {
    if (attempt > 0) g.Click("TryAgainButton");
    std::size_t results = g.results.size();
    for (int frame = 0; frame < 120 * 60 && g.results.size() == results && manager.DistanceTraveled() < stretch;
         ++frame) {
      autoplayer.BeforeFrame(g.host.scene);
      g.host.Step();
      if (manager.DistanceTraveled() > stretch - 20) g.Draw();
      EXPECT_EQ(scenery->CurrentLook().name, looks[0].name) << "at " << manager.DistanceTraveled() << " m";
    }
  }
  ASSERT_GE(manager.DistanceTraveled(), stretch) << "the built-in player never came so far";
  // The veil rises over the old sky, the new one comes in under it, and it clears again.
  float highest = 0;
  bool newSkyUnderVeil = false;
  for (int frame = 0; frame < 120 && (frame == 0 || scenery->IsCrossing()); ++frame) {
    autoplayer.BeforeFrame(g.host.scene);
    g.Steps(1);
    float veil = scenery->_veil->color.a;
    highest = std::max(highest, veil);
    if (scenery->_sky->texture->texturePath == looks[1].sky && veil > 0.9f) newSkyUnderVeil = true;
  }
  EXPECT_FALSE(scenery->IsCrossing()) << "the crossing never ended";
  EXPECT_EQ(scenery->CurrentLook().name, looks[1].name);
  EXPECT_GT(highest, 0.95f) << "the old sky was never hidden";
  EXPECT_TRUE(newSkyUnderVeil) << "the new sky did not come in under the veil";
  EXPECT_EQ(scenery->_veil->color.a, 0);
  EXPECT_EQ(scenery->_sky->texture->texturePath, looks[1].sky);
  // The platforms took the new look's tint.
  for (game::Platform* platform : g.host.scene.FindObjectsOfType<game::Platform>(true)) {
    engine::Color c = platform->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true)->color;
    EXPECT_EQ((engine::Color{c.r, c.g, c.b, 1}), looks[1].platforms) << platform->gameObject().name;
  }
  // So did the water, its depth drawn in the look's own colour.
  for (auto* water : g.host.scene.FindObjectsOfType<game::Water>(true)) {
    engine::Color c = water->gameObject().FindChild("Depth")->GetComponent<engine::SpriteRenderer>()->color;
    EXPECT_EQ(c, looks[1].waterDepth) << water->gameObject().name;
  }
  // The sky before was let go of: asked for again, it is decoded afresh rather than found as its copy.
  const engine::Texture* before = g.graphics->LoadTexture(looks[0].sky);
  ASSERT_NE(before, nullptr);
  EXPECT_FALSE(before->letGo) << "the first look's sky is still held";

  // Without the player the avatar falls; the next try starts in the first look at once.
  std::size_t results = g.results.size();
  for (int frame = 0; frame < 60 * 60 && g.results.size() == results; ++frame) g.Steps(1);
  ASSERT_GT(g.results.size(), results) << "the avatar never fell";
  g.Click("TryAgainButton");
  EXPECT_EQ(scenery->CurrentLook().name, looks[0].name);
  EXPECT_FALSE(scenery->IsCrossing());
  EXPECT_EQ(scenery->_sky->texture->texturePath, looks[0].sky);
}

}  // namespace
