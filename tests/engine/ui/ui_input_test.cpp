/*
 * Checks canvas scaling and rectangle layout, how presses find their element, scripted clicks,
 * interface tweens, sliders and copied buttons, all without drawing. Most tests build a scene at
 * the 1920x1080 reference size, where one canvas unit is one pixel and pointer positions can be
 * read straight off the layout. Presses and releases are queued on the host and take effect when a
 * Step runs the frame, whereas a scripted click has called its listeners by the time it returns.
 * Elements made later lie over earlier ones in the same canvas, so the order of creation matters.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

#include "engine/tween/tween.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_tweens.h"
#include "support/log_capture.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using testing_ui::UiScene;

// At match 0 the factor is width / 1920 and at match 1 height / 1080. In between, the two are
// blended by powers rather than averaged: for 2340x1080 at 0.5 it is the square root of 1.21875 *
// 1, about 1.10397, where a plain average would give 1.109.
TEST(CanvasScalerTest, ScaleFollowsWidthHeightOrABlend) {
  struct Case {
    int width, height;
    float match, expected;
  } cases[] = {
      {1920, 1080, 0, 1},         {2340, 1080, 1, 1},         {2340, 1080, 0, 1.21875f},
      {2048, 1536, 0, 1.066667f}, {2048, 1536, 1, 1.422222f}, {2340, 1080, 0.5f, 1.103970f},
      {960, 540, 0, 0.5f},        {960, 540, 1, 0.5f},
  };
  CanvasScaler scaler;
  for (const auto& c : cases) {
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ScaleFactorFor(c.width, c.height), c.expected, 1e-4f)
        << c.width << "x" << c.height << " " << c.match;
  }
  // Matching the height on screens wider than 16:9 and the width otherwise keeps the whole
  // reference layout on screen.
  for (auto [w, h, match] : {std::tuple{2340, 1080, 1.0f}, std::tuple{2048, 1536, 0.0f}}) {
    // At 2048x1536 matching the width leaves 1536 / 1.0667 = 1440 units of height, more than the
    // 1080 needed. Matching the height there would leave only 1440 units of width and cut off the
    // 1920 unit layout.
    scaler.matchWidthOrHeight = match;
    float scale = scaler.ScaleFactorFor(w, h);
    EXPECT_GE(float(w) / scale, 1920 - 1e-2f);
    EXPECT_GE(float(h) / scale, 1080 - 1e-2f);
  }
  // In this mode the screen size has no say and the set factor comes back as it is.
  scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler.scaleFactor = 2;
  EXPECT_FLOAT_EQ(scaler.ScaleFactorFor(2340, 1080), 2);
}

TEST(RectTransformTest, AnchorsPivotAndScaleLayOutTheRectangleOnAWideScreen) {
  // A wider screen than the reference, matched on height: one canvas unit is one pixel,
  // and the canvas is 2340 units wide.
  UiScene ui(2340, 1080);
  ui.canvasObject->GetComponent<CanvasScaler>()->matchWidthOrHeight = 1;
  auto* corner = ui.scene.CreateObject("TopRight", ui.canvasObject);
  auto* rect = corner->AddComponent<RectTransform>();
  // Anchor and pivot are both the top-right corner, with y growing downwards. The right edge lies
  // at 2340 - 20 = 2320, so the left one is at 2120.
  rect->anchorMin = rect->anchorMax = {1, 0};
  rect->pivot = {1, 0};
  rect->sizeDelta = {200, 100};
  rect->anchoredPosition = {-20, 10};
  auto* bar = ui.scene.CreateObject("Bar", ui.canvasObject);
  auto* barRect = bar->AddComponent<RectTransform>();
  // The anchors span the canvas width, so the size is added to that span: 2340 - 100 = 2240 wide,
  // with 50 left free on each side. Vertically the anchors meet at the bottom, so there 50 is the
  // plain height.
  barRect->anchorMin = {0, 1};
  barRect->anchorMax = {1, 1};
  barRect->pivot = {0.5f, 1};
  barRect->sizeDelta = {-100, 50};
  auto* child = ui.scene.CreateObject("Inside", corner);
  // Stretching fills the 200x100 parent. The half scale then shrinks it around its middle, which
  // leaves 100 wide starting at 2120 + 50.
  child->AddComponent<RectTransform>()->Stretch();
  child->transform().SetLocalScale({0.5f, 0.5f, 1});

  UiRect r = rect->screenRect();
  EXPECT_FLOAT_EQ(r.x, 2340 - 20 - 200);
  EXPECT_FLOAT_EQ(r.y, 10);
  EXPECT_FLOAT_EQ(r.width, 200);
  UiRect b = barRect->screenRect();
  EXPECT_FLOAT_EQ(b.x, 50);
  EXPECT_FLOAT_EQ(b.y, 1080 - 50);
  EXPECT_FLOAT_EQ(b.width, 2240);
  UiRect c = child->GetComponent<RectTransform>()->screenRect();
  EXPECT_FLOAT_EQ(c.x, 2120 + 50);
  EXPECT_FLOAT_EQ(c.width, 100);

  // The element hangs from the top-right corner, so a screen position has to be turned back into
  // an offset from that anchor before it reads back the same.
  rect->SetScreenPosition({1000, 500});
  EXPECT_FLOAT_EQ(rect->screenPosition().x, 1000);
  EXPECT_FLOAT_EQ(rect->screenPosition().y, 500);
}

// The counters are never reset, so each check builds on the taps before it. The point (160, 160)
// lies within Below, Above and OnTop alike, while (50, 50) is over Below alone among the buttons.
TEST(UiPointerTest, PressGoesToTheTopmostElementAndSkipsGroupsThatDoNotBlock) {
  UiScene ui;
  int below = 0, above = 0, onTop = 0;
  ui.AddButton("Below", 0, 0, 400, 400, &below);
  ui.AddButton("Above", 100, 100, 200, 200, &above);
  auto* cover = ui.AddElement("Cover", 0, 0, 1920, 1080);
  auto* group = cover->AddComponent<CanvasGroup>();
  ui.AddButton("OnTop", 150, 150, 50, 50, &onTop, cover);
  // A second canvas drawn higher wins over the first.
  auto* overlay = ui.AddCanvas("Overlay", 10);
  int overlayClicks = 0;
  ui.AddButton("OverlayButton", 0, 900, 100, 100, &overlayClicks, overlay);
  // Made last and at the same place as the overlay's button, but in the canvas with sorting order
  // 0. The overlay's order of 10 has to outweigh the later creation.
  ui.AddButton("Hidden", 0, 900, 100, 100, nullptr);

  // Press and release arrive in the same frame, and that one Step must be enough for a full click.
  auto tap = [&](Vector2 p) {
    ui.host.Press(p);
    ui.host.Release(p);
    ui.host.Step();
  };
  tap({160, 160});
  EXPECT_EQ(onTop, 1);
  EXPECT_EQ(above + below, 0);

  group->blocksRaycasts = false;  // the cover lets presses through
  tap({160, 160});
  EXPECT_EQ(above, 1);
  tap({50, 50});
  EXPECT_EQ(below, 1);

  group->blocksRaycasts = true;
  group->interactable = false;  // locked but blocking: the press goes nowhere
  tap({160, 160});
  // The three are the one click each button got earlier. A locked group still stops the press, so
  // it does not fall through to Above.
  EXPECT_EQ(onTop + above + below, 3) << "nothing more was clicked";

  tap({50, 950});
  EXPECT_EQ(overlayClicks, 1);
}

TEST(UiPointerTest, ClickOnlyWhenReleasedOverTheSameButton) {
  UiScene ui;
  int a = 0, b = 0;
  auto* buttonA = ui.AddButton("A", 0, 0, 100, 100, &a);
  ui.AddButton("B", 200, 0, 100, 100, &b);

  // The press and the release get a Step each, so the pressed state can be looked at in between.
  ui.host.Press({50, 50});
  ui.host.Step();
  EXPECT_TRUE(buttonA->isPressed());
  EXPECT_EQ(a, 0) << "no click on the press alone";
  ui.host.Release({250, 50});
  ui.host.Step();
  EXPECT_FALSE(buttonA->isPressed());
  EXPECT_EQ(a + b, 0) << "released over another button";

  ui.host.Press({250, 50});
  ui.host.Step();
  ui.host.Release({50, 50});
  ui.host.Step();
  EXPECT_EQ(a + b, 0) << "pressed elsewhere, released over A";

  // The release is at another point of the same button, so a click depends on the button and not
  // on the pointer staying still.
  ui.host.Press({50, 50});
  ui.host.Step();
  ui.host.Release({60, 60});
  ui.host.Step();
  EXPECT_EQ(a, 1);

  buttonA->interactable = false;
  ui.host.Press({50, 50});
  ui.host.Release({50, 50});
  ui.host.Step();
  EXPECT_EQ(a, 1) << "a disabled button takes no click";
}

// No Step runs in this test: the question is answered from the pointer's latest position, so game
// code can ask it as soon as the pointer has moved.
TEST(UiPointerTest, GameCanTellATapBelongsToTheInterface) {
  UiScene ui;
  ui.AddButton("Pause", 0, 0, 100, 100, nullptr);
  auto* label = ui.AddElement("Score", 500, 0, 300, 100)->AddComponent<Label>();
  label->text = "Score";
  ui.host.Press({50, 50});
  EXPECT_TRUE(ui.ui().PointerOverBlockingElement());
  ui.host.Release({600, 50});
  EXPECT_FALSE(ui.ui().PointerOverBlockingElement()) << "labels do not catch the pointer";
  ui.scene.input.Move({1000, 600});
  EXPECT_FALSE(ui.ui().PointerOverBlockingElement());
}

TEST(UiPointerTest, ScriptedClickFindsTheShownElementByName) {
  UiScene ui;
  int play = 0, shop = 0;
  ui.AddButton("PlayButton", 100, 100, 200, 100, &play);
  // The elements below each fail a scripted click for a reason of their own: an inactive parent, a
  // group at alpha 0, a place beyond the 1920 wide screen, and a later image lying on top.
  auto* hiddenPanel = ui.AddElement("Panel", 0, 0, 1920, 1080);
  ui.AddButton("ShopButton", 100, 400, 200, 100, &shop, hiddenPanel);
  hiddenPanel->SetActive(false);
  auto* faded = ui.AddElement("Faded", 0, 0, 1920, 1080);
  faded->AddComponent<CanvasGroup>()->alpha = 0;
  faded->GetComponent<CanvasGroup>()->blocksRaycasts = false;
  ui.AddButton("FadedButton", 700, 100, 100, 100, nullptr, faded);
  ui.AddButton("OffScreen", 2500, 100, 100, 100, nullptr);
  ui.AddButton("Covered", 1000, 100, 100, 100, nullptr);
  ui.AddElement("Blocker", 950, 50, 300, 300)->AddComponent<Image>();

  EXPECT_TRUE(ui.ui().Click("PlayButton"));
  EXPECT_EQ(play, 1);
  for (const char* name : {"ShopButton", "FadedButton", "OffScreen", "Nothing"}) {
    try {
      ui.ui().Click(name);
      ADD_FAILURE() << name << " was clicked";
    } catch (const std::runtime_error& e) {
      // The exact text is compared, so rewording the message breaks this test. The covered button
      // and the blocker are checked for the exception type only.
      EXPECT_EQ(std::string(e.what()), std::string("No interface element named \"") + name + "\" is shown");
    }
  }
  EXPECT_THROW(ui.ui().Click("Covered"), std::runtime_error);
  EXPECT_THROW(ui.ui().Click("Blocker"), std::runtime_error) << "takes no clicks";

  // The button can be clicked as soon as its panel is active, with no Step needed. The panel spans
  // the screen but has no image of its own.
  hiddenPanel->SetActive(true);
  EXPECT_TRUE(ui.ui().Click("ShopButton"));
  EXPECT_EQ(shop, 1);
  EXPECT_EQ(play, 1);
}

TEST(UiPointerTest, ScriptedTapUsesTheReferenceLayoutOnAnyScreen) {
  UiScene ui(960, 540);
  int clicks = 0;
  ui.AddButton("Corner", 1800, 1000, 120, 80, &clicks);  // canvas units: the bottom-right corner
  // Takes canvas units and moves the pointer at once to the matching pixel, here (1850, 1040) *
  // 0.5 = (925, 520). The click itself waits for the next Step.
  ui.ui().Tap({1850, 1040});
  EXPECT_EQ(ui.scene.input.pointerPosition(), (Vector2{925, 520}));
  ui.host.Step();
  EXPECT_EQ(clicks, 1);
}

TEST(UiPointerTest, FailingClickListenerIsLoggedAndTheFrameGoesOn) {
  UiScene ui;
  auto* button = ui.AddButton("Bad", 0, 0, 100, 100, nullptr);
  button->onClick.Add([] { throw std::runtime_error("boom"); });
  int ticks = 0;
  auto ticker = ui.scene.AddFrameTicker([&] { ++ticks; });
  // Listens from before the press, so the error logged during the Step is counted. The ticker
  // shows that the frame went on after the listener threw, and the button must not be left
  // pressed.
  testing_support::LogCapture log;
  ui.host.Press({10, 10});
  ui.host.Release({10, 10});
  ui.host.Step();
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_FALSE(button->isPressed());
}

TEST(UiTweenTest, WindowFadeKeepsItsSpeedWhenTheGameIsPausedOrSlowed) {
  for (float scale : {0.0f, 0.5f}) {
    UiScene ui;
    ui.scene.time.timeScale = scale;
    auto* group = ui.AddElement("Window", 0, 0, 100, 100)->AddComponent<CanvasGroup>();
    group->alpha = 0;
    // A linear fade of half a second is halfway after 15 steps of 1/60 second and done after 30.
    // On scaled time it would stand still at scale 0 and take 60 steps at scale 0.5.
    Fade(*group, 1, 0.5f)->SetUnscaledTime().SetEase(Ease::Linear);
    ui.host.Steps(15);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f) << scale;
    ui.host.Steps(15);
    EXPECT_FLOAT_EQ(group->alpha, 1) << scale;
  }
}

TEST(UiTweenTest, KillingAGroupsTweensWithAndWithoutCompletion) {
  UiScene ui;
  auto* group = ui.AddElement("Window", 0, 0, 100, 100)->AddComponent<CanvasGroup>();
  bool turnedOff = false;
  Fade(*group, 0, 1)->OnComplete([&] { turnedOff = true; });
  ui.host.Steps(10);
  // Without completion the fade stops where it is and its callback never runs. The value is noted
  // and compared after 60 more steps, enough for the whole fade to have finished had it lived on.
  KillTweens(ui.scene, group, false);
  float reached = group->alpha;
  ui.host.Steps(60);
  EXPECT_FLOAT_EQ(group->alpha, reached);
  EXPECT_FALSE(turnedOff);
  Fade(*group, 0, 1)->OnComplete([&] { turnedOff = true; });
  // With completion the alpha jumps to its end value and the callback runs inside this call,
  // before any Step.
  KillTweens(ui.scene, group, true);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_TRUE(turnedOff);
}

TEST(UiTweenTest, IconFliesAlongAPathInScreenPixels) {
  UiScene ui(960, 540);
  auto* holder = ui.AddElement("Holder", 100, 100, 400, 400);
  auto* icon = ui.AddElement("Icon", 0, 0, 50, 50, holder)->GetComponent<RectTransform>();
  // Placed in screen pixels straight after it was made, before any drawing.
  icon->SetScreenPosition({200, 150});
  EXPECT_NEAR(icon->screenPosition().x, 200, 1e-3f);
  EXPECT_NEAR(icon->screenPosition().y, 150, 1e-3f);
  EXPECT_NEAR(icon->screenRect().width, 25, 1e-3f) << "half-size canvas";
  PathTo(*icon, {{300, 100}, {800, 500}}, 1);
  // One second is 60 steps, and the extra one makes sure the end is reached. Only the last point
  // of the path is checked, not the way there.
  ui.host.Steps(61);
  EXPECT_NEAR(icon->screenPosition().x, 800, 1e-3f);
  EXPECT_NEAR(icon->screenPosition().y, 500, 1e-3f);
}

TEST(SliderTest, ValueStaysBetweenItsBounds) {
  Slider slider;
  slider.SetMaxValue(200);
  slider.SetValue(50);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.25f);
  slider.SetValue(500);
  EXPECT_FLOAT_EQ(slider.value(), 200);
  slider.SetValue(-1);
  EXPECT_FLOAT_EQ(slider.value(), 0);
  // Lowering the maximum to 0 makes both bounds equal, and the share must then be 0 rather than
  // the outcome of a division by zero.
  slider.SetMaxValue(0);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0) << "equal bounds";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(UiTemplateTest, CopiedButtonKeepsItsLooksButNotItsListeners) {
  testing_ui::UiScene ui;
  int originalClicks = 0;
  auto* original = ui.AddButton("Entry", 0, 0, 200, 100, &originalClicks);
  auto* frame = ui.AddElement("Frame", 0, 0, 200, 100, &original->gameObject())->AddComponent<Image>();
  original->targetGraphic = frame;
  original->pressedColor = {1, 0, 0, 1};
  // Turned off so that the click by name below can only land on the copy. The copy starts out
  // inactive too and has to be turned on.
  original->gameObject().SetActive(false);

  auto* copy = ui.scene.Instantiate(*original, ui.canvasObject);
  copy->gameObject().SetActive(true);
  EXPECT_EQ(copy->pressedColor, original->pressedColor);
  // The reference must point at the copy's own child. If it still pointed at the original's frame,
  // the copy's button looks would go to the wrong image.
  EXPECT_EQ(copy->targetGraphic.Get(), copy->gameObject().FindChild("Frame")->GetComponent<Image>());
  int copyClicks = 0;
  copy->onClick.Add([&] { ++copyClicks; });
  EXPECT_TRUE(ui.ui().Click("Entry"));
  EXPECT_EQ(copyClicks, 1);
  EXPECT_EQ(originalClicks, 0);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {
using testing_ui::UiScene;

// Both buttons have the same name, so the part before the slash decides which is meant. An unknown
// entry throws instead of falling back to some other button of that name.
TEST(UiPointerTest, ScriptedClickPicksAChildOfANamedEntry) {
  UiScene ui;
  int first = 0, second = 0;
  auto* entry0 = ui.AddElement("Entry0", 0, 0, 900, 500);
  auto* entry1 = ui.AddElement("Entry1", 1000, 0, 900, 500);
  ui.AddButton("PlayButton", 100, 100, 200, 100, &first, entry0);
  ui.AddButton("PlayButton", 100, 100, 200, 100, &second, entry1);
  EXPECT_TRUE(ui.ui().Click("Entry0/PlayButton"));
  EXPECT_TRUE(ui.ui().Click("Entry1/PlayButton"));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_THROW(ui.ui().Click("Entry2/PlayButton"), std::runtime_error);
}

}  // namespace
}  // namespace engine
