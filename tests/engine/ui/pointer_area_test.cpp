// Buttons drawn smaller than a finger take presses on a finger-sized area around them.
#include <gtest/gtest.h>

#include <string>

#include "ui_fixture.h"

namespace engine {
namespace {

using testing_ui::UiScene;

struct PointerAreas : ::testing::Test {
  UiScene ui;
  int small = 0, wide = 0, backdrop = 0, covered = 0;
  PointerAreas() {
    // A window: a backdrop button over the whole canvas (over another button), a panel without a
    // handler, on it a small button near its top edge and a wide one beside it.
    ui.AddButton("CoveredButton", 1600, 900, 60, 60, &covered);
    ui.AddButton("Backdrop", 0, 0, 1920, 1080, &backdrop);
    auto* panel = ui.AddElement("Panel", 400, 200, 1000, 600);
    panel->AddComponent<Image>();
    // On screen: 500..560 x 220..280, widened to 464..596 x 184..316 by a 132 px minimum.
    ui.AddButton("Small", 100, 20, 60, 60, &small, panel);
    // 580..980 x 220..360: taller than the minimum, so not widened.
    ui.AddButton("Wide", 180, 20, 400, 140, &wide, panel);
    // In the canvas's top-right corner.
    ui.AddButton("Corner", 1880, 0, 40, 40, nullptr);
    ui.host.Step();
  }
  void Tap(Vector2 p) {
    ui.host.Press(p);
    ui.host.Step();
    ui.host.Release(p);
    ui.host.Step();
  }
  std::string TargetAt(Vector2 p) {
    GameObject* target = ui.ui().PressTargetAt(p);
    return target ? target->name : "";
  }
};

TEST_F(PointerAreas, WithoutAMinimumEveryButtonTakesPressesOnItsDrawingOnly) {
  EXPECT_EQ(TargetAt({530, 250}), "Small");
  EXPECT_EQ(TargetAt({470, 250}), "");  // the panel, which has no handler
  EXPECT_EQ(TargetAt({530, 190}), "Backdrop");
}

TEST_F(PointerAreas, ASmallButtonTakesPressesAroundItOverPanelsAndBackdropsButNotOverAnotherButton) {
  ui.ui().SetMinimumTarget(132);
  struct Case {
    const char* where;
    Vector2 point;
    const char* target;
  } cases[] = {
      {"on its drawing", {530, 250}, "Small"},
      {"beside it on the panel", {470, 250}, "Small"},
      {"below it on the panel", {530, 310}, "Small"},
      {"in the corner of its widened area", {465, 315}, "Small"},
      {"just outside its widened area, on the panel", {463, 250}, ""},
      {"above the panel, over the backdrop", {530, 190}, "Small"},
      {"beyond its widened area, over the backdrop", {530, 180}, "Backdrop"},
      // The wide button's own drawing stays its own where the small one's area reaches over it.
      {"on the wide button beside it", {585, 250}, "Wide"},
      {"above the wide button, which is not widened", {700, 190}, "Backdrop"},
      // What is drawn over a button hides its area too.
      {"beside the button under the backdrop", {1595, 930}, "Backdrop"},
  };
  for (const auto& c : cases) EXPECT_EQ(TargetAt(c.point), c.target) << c.where;

  Tap({470, 250});
  Tap({530, 190});
  EXPECT_EQ(small, 2);
  EXPECT_EQ(backdrop, 0);
  Tap({530, 180});
  EXPECT_EQ(backdrop, 1);
  EXPECT_EQ(wide + covered, 0);

  auto areas = ui.ui().PointerAreas();
  bool found = false;
  for (const auto& a : areas)
    if (a.object->name == "Small") {
      found = true;
      EXPECT_FLOAT_EQ(a.drawn.width, 60);
      EXPECT_FLOAT_EQ(a.area.width, 132);
      EXPECT_FLOAT_EQ(a.area.height, 132);
      EXPECT_FLOAT_EQ(a.area.x, 464);
    }
  EXPECT_TRUE(found);
  // At the screen's edge the area lies whole on the screen, beside the drawing.
  EXPECT_EQ(TargetAt({1800, 120}), "Corner");
  EXPECT_EQ(TargetAt({1780, 120}), "Backdrop");
}

TEST(PointerAreaMargin, AFingerMarginWidensAButtonOnlyWhilePlayedByFinger) {
  testing_ui::UiScene ui;
  int clicks = 0;
  auto* button = ui.AddButton("Pause", 1700, 150, 110, 110, &clicks);
  button->fingerMargin = {30, 20};
  ui.host.Step();
  auto target = [&](Vector2 p) {
    GameObject* t = ui.ui().PressTargetAt(p);
    return t ? t->name : std::string();
  };
  EXPECT_EQ(target({1680, 200}), "");
  ui.ui().SetMinimumTarget(132);
  EXPECT_EQ(target({1680, 200}), "Pause");
  EXPECT_EQ(target({1669, 200}), "");
  EXPECT_EQ(target({1750, 279}), "Pause");
  EXPECT_EQ(target({1750, 282}), "");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(SafeArea, TheLayoutKeepsInsideTheSafeEdgesAndBackgroundsReachTheScreensEdges) {
  testing_ui::UiScene ui(2340, 1080);
  ui.canvasObject->GetComponent<CanvasScaler>()->matchWidthOrHeight = 1;
  ui.scene.screen.safeLeft = 120;
  ui.scene.screen.safeRight = 120;
  ui.scene.screen.safeBottom = 60;
  int backdrop = 0;
  auto* back = ui.AddButton("Backdrop", 0, 0, 0, 0, &backdrop);
  back->gameObject().GetComponent<RectTransform>()->Stretch();
  ui.AddButton("Corner", 0, 0, 100, 100, nullptr);
  ui.host.Step();
  // One canvas unit is (1080 - 60) / 1080 of a pixel: the layout's height fits the safe height.
  UiRect corner = ui.scene.Find("Corner")->GetComponent<RectTransform>()->screenRect();
  EXPECT_FLOAT_EQ(corner.x, 120);
  EXPECT_FLOAT_EQ(corner.y, 0);
  EXPECT_NEAR(corner.width, 100 * 1020.0f / 1080.0f, 1e-3f);
  auto target = [&](Vector2 p) {
    GameObject* t = ui.ui().PressTargetAt(p);
    return t ? t->name : std::string();
  };
  EXPECT_EQ(target({130, 10}), "Corner");
  // The backdrop is laid out over the safe area but takes presses out to the screen's edges.
  EXPECT_EQ(target({60, 500}), "Backdrop");
  EXPECT_EQ(target({2300, 1070}), "Backdrop");

  testing_ui::Picture picture(2340, 1080);
  back->gameObject().GetComponent<Image>()->color = {1, 0, 0, 1};
  ui.ui().Draw(*picture.graphics);
  EXPECT_EQ(picture.Count(0, 500, 60, 10, {1, 0, 0, 1}), 600) << "the background stops at the safe edge";
  EXPECT_EQ(picture.Count(2300, 1065, 40, 15, {1, 0, 0, 1}), 600);
}

}  // namespace
}  // namespace engine
