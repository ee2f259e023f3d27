// The goal panels over a campaign level in the real scene, on every screen shape: they stay clear of
// the band where the level's planks are drawn, so a player always sees what to hook next.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/level/game_resources_database.h"
#include "game/level/platform.h"
#include "game/profile/player_manager.h"
#include "support/real_scene_test.h"
#include "support/running_game.h"

namespace {

struct Shape {
  const char* name;
  engine::ScreenSize size;
};

class GoalPanels : public testing_support::RealSceneTest, public ::testing::WithParamInterface<Shape> {};

/// Screen rectangles of the shown goal panels (the column of condition values).
std::vector<engine::UiRect> Panels(testing_support::RunningGame& g) {
  std::vector<engine::UiRect> rects;
  engine::GameObject* column = g.host.scene.Find("ConditionDisplays");
  if (!column) return rects;
  for (engine::GameObject* child : column->children())
    if (child->activeInHierarchy())
      if (auto* rect = child->GetComponent<engine::RectTransform>()) rects.push_back(rect->screenRect());
  return rects;
}

TEST_P(GoalPanels, StayClearOfThePlanksAllAlongEveryLevel) {
  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    gameplay_test::ResetSingletons();
    app::Options options;
    options.level = level;
    options.seed = 7;
    testing_support::RunningGame g(options, GetParam().size);
    while (game::PlayerManager::Instance()->Player().NextTutorialStep()) {
    }
    g.StartPlaying();
    if (HasFatalFailure()) return;
    float length = float(game::GameResourcesDatabase::GetLevelData(level)->GetLevelLength());
    if (game::GameResourcesDatabase::GetLevelData(level)->IsInfiniteLevel()) length = 200;
    // Carried along the level at the height the camera rests at, so the planks pass under the panels.
    g.Glide({g.Avatar().transform().position().x, 1.0f}, {12, 0});
    float worst = 1e9f;
    int overlaps = 0;
    for (int frame = 0; frame < int(length / 12 * 60) && !g.ended; ++frame) {
      g.host.Step();
      g.Body().SetVelocity({12, 0});
      const engine::CameraView view = g.Camera().view();
      std::vector<engine::UiRect> panels = Panels(g);
      float bottom = 0;
      for (const auto& p : panels) bottom = std::max(bottom, p.y + p.height);
      for (game::Platform* platform : g.host.scene.FindObjectsOfType<game::Platform>()) {
        if (!platform->gameObject().activeInHierarchy()) continue;
        auto* sprite = platform->gameObject().GetComponentInChildren<engine::SpriteRenderer>();
        if (!sprite) continue;
        engine::WorldRect b = sprite->WorldBounds();
        engine::Vector2 topLeft = view.WorldToScreen({b.min.x, b.max.y});
        engine::Vector2 bottomRight = view.WorldToScreen({b.max.x, b.min.y});
        worst = std::min(worst, topLeft.y - bottom);
        for (const auto& p : panels) {
          bool hit =
              topLeft.x < p.x + p.width && bottomRight.x > p.x && topLeft.y < p.y + p.height && bottomRight.y > p.y;
          overlaps += hit;
        }
      }
    }
    EXPECT_EQ(overlaps, 0) << "plank frames under a goal panel; closest plank top below the panels: " << worst;
  }
}

INSTANTIATE_TEST_SUITE_P(RealScene, GoalPanels,
                         ::testing::Values(Shape{"16x9", {1920, 1080}}, Shape{"19_5x9", {2340, 1080}},
                                           Shape{"21x9", {2520, 1080}}, Shape{"4x3", {1600, 1200}}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace
