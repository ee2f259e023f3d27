/*
 * Draws small interface scenes with a software renderer into memory and reads the pixels back, so
 * layout, blending and text caching are judged by what reaches the picture. Each test gets a fresh
 * scene and picture of 480x270, places elements in canvas units, changes component fields directly
 * and draws again. The 1920-unit reference width makes the scale 480 / 1920 = 0.25, so every
 * expected pixel position is a quarter of the canvas figure. Text tests also watch a running count
 * of text renders, which makes the order of draws and changes part of what they check.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/ui/slider.h"
#include "test_colors.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using testing_ui::Picture;
using testing_ui::UiScene;

using testing_ui::BLACK;
using testing_ui::GREEN;
using testing_ui::RED;
using testing_ui::WHITE;

class UiDrawingTest : public ::testing::Test {
 protected:
  UiScene ui{480, 270};  // a quarter of the reference: one canvas unit is a quarter pixel
  Picture picture{480, 270};

  // Clearing first keeps one frame's pixels from passing for the next one's. Tests that need
  // another background clear and draw by themselves.
  void Draw() {
    picture.graphics->Clear(BLACK);
    ui.ui().Draw(*picture.graphics);
  }
};

TEST_F(UiDrawingTest, ImagesFillTheirRectangleWithTheirColourAndButtonLooks) {
  auto* image = ui.AddElement("Panel", 400, 400, 400, 200)->AddComponent<Image>();
  image->color = RED;
  auto* button = ui.AddButton("Button", 1200, 400, 400, 200, nullptr);
  Draw();
  // 400 units across and 200 down at a quarter scale give 100x50 pixels starting at (100, 100).
  // The pixel at (99, 99) must stay black, so the fill may not spill over its edge.
  EXPECT_EQ(picture.Count(100, 100, 100, 50, RED), 100 * 50);
  EXPECT_EQ(picture.Count(99, 99, 1, 1, BLACK), 1);
  EXPECT_EQ(picture.At(350, 125), WHITE);

  // The button covers pixels 300 to 400 by 100 to 150, so this is its middle. The press takes a
  // Step to reach it, and with no release it is still held when drawn.
  ui.host.Press({350, 125});
  ui.host.Step();
  Draw();
  Color pressed = picture.At(350, 125);
  EXPECT_NEAR(pressed.r, button->pressedColor.r, 0.01f);
  button->interactable = false;
  Draw();
  EXPECT_NEAR(picture.At(350, 125).r, 0.78f * 0.5f, 0.02f) << "half-transparent grey over black";
}

TEST_F(UiDrawingTest, CanvasGroupAlphaFadesTheWholeSubtree) {
  auto* panel = ui.AddElement("Panel", 0, 0, 1920, 1080);
  auto* group = panel->AddComponent<CanvasGroup>();
  ui.AddElement("Child", 0, 0, 400, 400, panel)->AddComponent<Image>()->color = WHITE;
  group->alpha = 0.5f;
  Draw();
  EXPECT_NEAR(picture.At(50, 50).r, 0.5f, 0.01f);
  group->alpha = 0;
  Draw();
  EXPECT_EQ(picture.At(50, 50), BLACK);
}

TEST_F(UiDrawingTest, TurnedImageIsDrawnThroughItsCorners) {
  auto* object = ui.AddElement("Icon", 800, 400, 400, 400);
  // The pivot moves to the centre so the turn goes around the middle. The position moves by half
  // the size with it, from (800, 400) to (1000, 600), which keeps the square where it was, now
  // centred on pixel (250, 150).
  object->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
  object->GetComponent<RectTransform>()->anchoredPosition = {1000, 600};
  object->AddComponent<Image>()->color = GREEN;
  object->transform().SetLocalRotation(45);
  Draw();
  EXPECT_EQ(picture.At(250, 150), GREEN) << "middle";
  // The square has a half side of 50 pixels, so turned by 45 degrees its tips reach about 70.7
  // from the centre. An offset of (48, 48) adds up to 96 and falls outside, while 65 straight up
  // is still inside.
  EXPECT_EQ(picture.At(250 - 48, 150 - 48), BLACK) << "a corner of the upright square is outside the turned one";
  EXPECT_EQ(picture.At(250, 150 - 65), GREEN) << "a tip of the turned square";
}

TEST_F(UiDrawingTest, SliderDrawsItsValueAsAProgressBar) {
  auto* slider = ui.AddElement("Progress", 0, 0, 800, 80)->AddComponent<Slider>();
  slider->color = RED;
  slider->fillColor = GREEN;
  slider->SetMaxValue(10);
  slider->SetValue(2.5f);
  Draw();
  // The value is 2.5 of 10, a quarter of the 200 pixel bar, so the fill ends at exactly pixel 50
  // and the background colour takes the other 150.
  EXPECT_EQ(picture.Count(0, 0, 50, 20, GREEN), 50 * 20);
  EXPECT_EQ(picture.Count(50, 0, 150, 20, RED), 150 * 20);
}

// The render count runs on through the whole test, so each expected number includes the renders
// before it. A new draw added in between can shift the later ones.
TEST_F(UiDrawingTest, LabelRendersOnceUntilItsTextStyleOrSizeChanges) {
  auto* object = ui.AddElement("Title", 0, 0, 1600, 200);
  auto* label = object->AddComponent<Label>();
  label->text = "Level <color=green>Completed</color>";
  label->fontSize = 120;
  Draw();
  EXPECT_EQ(ui.ui().textRenders(), 1);
  EXPECT_GT(picture.Count(0, 0, 400, 50, GREEN), 50) << "the coloured word is green";
  EXPECT_GT(picture.Count(0, 0, 400, 50, WHITE), 20) << "the rest takes the label's colour";

  auto* canvasGroup = object->AddComponent<CanvasGroup>();
  // The first round changes only the position. By the last one the group is at 0.6, the label's
  // own alpha at 0.8 and the scale at 1.4, none of which may cause the text to be rendered again.
  for (int i = 0; i < 5; ++i) {
    canvasGroup->alpha = 1 - 0.1f * float(i);
    label->color.a = 1 - 0.05f * float(i);
    object->transform().SetLocalScale({1 + 0.1f * float(i), 1 + 0.1f * float(i), 1});
    object->GetComponent<RectTransform>()->anchoredPosition.x += 10;
    Draw();
  }
  EXPECT_EQ(ui.ui().textRenders(), 1) << "fades, pulses and moves reuse the picture";

  label->text = "Level Failed";
  Draw();
  EXPECT_EQ(ui.ui().textRenders(), 2);
  label->bold = true;
  Draw();
  EXPECT_EQ(ui.ui().textRenders(), 3);
  // Doubling the screen raises the canvas scale from 0.25 to 0.5, so the 120 unit font goes from
  // 30 to 60 pixels. The picture itself stays 480x270, and only the render count is checked.
  ui.scene.screen = {960, 540};
  picture.graphics->Clear(BLACK);
  ui.ui().Draw(*picture.graphics);
  EXPECT_EQ(ui.ui().textRenders(), 4) << "a new screen size means a new font size";
}

TEST_F(UiDrawingTest, LabelWrapsAtItsWidthAndAlignsEachLine) {
  auto* label = ui.AddElement("Body", 0, 0, 800, 1000)->AddComponent<Label>();
  label->fontSize = 80;
  label->text = "one two three four five six seven";
  Draw();
  // Kept before wrapping is switched off, since the block is laid out anew by the next draw. The
  // element is 800 units wide, which is the 200 pixel limit checked below.
  int wrappedHeight = label->block().pixelHeight();
  EXPECT_LE(label->block().pixelWidth(), 200);
  label->wrap = false;
  Draw();
  EXPECT_GT(label->block().pixelWidth(), 200);
  // With wrapping off the text is a single line, so twice its height means the wrapped text took
  // at least two lines.
  EXPECT_GE(wrappedHeight, 2 * label->block().pixelHeight());

  label->wrap = true;
  label->text = "hi";
  label->alignment = TextAlign::Right;
  Draw();
  // The element spans pixels 0 to 200. A short word aligned right leaves the left half empty and
  // puts its ink in the last 50 pixels.
  EXPECT_EQ(picture.Count(0, 0, 100, 40, WHITE), 0);
  EXPECT_GT(picture.Count(150, 0, 50, 40, WHITE), 0);
}

TEST_F(UiDrawingTest, InlineSpritesDrawFromTheLookupOrAsPlaceholders) {
  auto* label = ui.AddElement("Price", 0, 0, 1600, 200)->AddComponent<Label>();
  label->fontSize = 120;
  label->text = "<sprite name=\"Gems\">";
  auto gems = std::make_shared<UiSprite>();
  gems->name = "Gems";
  gems->placeholder = RED;
  // The lookup answers null for names it does not know, and the label then falls back to a colour
  // worked out from the name. The same name must give the same colour each time, as the last check
  // shows.
  ui.ui().SetSpriteLookup([gems](const std::string& name) { return name == "Gems" ? gems : nullptr; });
  Draw();
  EXPECT_GT(picture.Count(0, 0, 60, 40, RED), 200);
  label->text = "<sprite name=\"Unknown\">";
  Draw();
  Color placeholder = PlaceholderColor("Unknown");
  EXPECT_GT(picture.Count(0, 0, 60, 40, placeholder), 200);
  EXPECT_EQ(PlaceholderColor("Unknown"), placeholder);
}

TEST_F(UiDrawingTest, ImageDrawsARegionOfAPictureFile) {
  // A 2x1 picture: left half red, right half green; the sprite takes the green half.
  std::string path = ::testing::TempDir() + "ui_sprite_test.png";
  SDL_Surface* file = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
  static_cast<Uint32*>(file->pixels)[0] = SDL_MapRGBA(file->format, 255, 0, 0, 255);
  static_cast<Uint32*>(file->pixels)[1] = SDL_MapRGBA(file->format, 0, 255, 0, 255);
  ASSERT_EQ(IMG_SavePNG(file, path.c_str()), 0);
  SDL_FreeSurface(file);
  auto sprite = std::make_shared<UiSprite>();
  sprite->path = path;
  // Column 1 is the green pixel. Stretched over 100x100 pixels it must stay green up to the edges,
  // so nothing of the red neighbour may be blended in.
  sprite->x = 1;
  sprite->width = 1;
  sprite->height = 1;
  auto* image = ui.AddElement("Icon", 0, 0, 400, 400)->AddComponent<Image>();
  image->sprite = sprite;
  Draw();
  EXPECT_EQ(picture.Count(0, 0, 100, 100, GREEN), 100 * 100);
  image->color = {1, 1, 1, 0.5f};
  Draw();
  EXPECT_NEAR(picture.At(50, 50).g, 0.5f, 0.02f);
  std::remove(path.c_str());
}

TEST_F(UiDrawingTest, FadedPicturesBlendAsTheirOwnAlphaTimesTheFade) {
  // Left column opaque red; right column green at half alpha over fully transparent.
  std::string path = ::testing::TempDir() + "ui_fade_test.png";
  SDL_Surface* file = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
  auto* px = static_cast<Uint32*>(file->pixels);
  // Rows are stepped by the surface's pitch, in 4-byte pixels, because a row may be longer than
  // the picture is wide.
  int row = file->pitch / 4;
  px[0] = px[row] = SDL_MapRGBA(file->format, 255, 0, 0, 255);
  px[1] = SDL_MapRGBA(file->format, 0, 255, 0, 128);
  px[row + 1] = SDL_MapRGBA(file->format, 0, 255, 0, 0);
  ASSERT_EQ(IMG_SavePNG(file, path.c_str()), 0);
  SDL_FreeSurface(file);
  // No region is set here, and the whole picture is drawn: each of its four pixels covers a
  // 100x100 block of the element. The copy below shares the path but takes only the opaque left
  // column.
  auto whole = std::make_shared<UiSprite>();
  whole->path = path;
  auto opaqueColumn = std::make_shared<UiSprite>(*whole);
  opaqueColumn->width = 1;
  opaqueColumn->height = 2;
  auto* a = ui.AddElement("Whole", 0, 0, 800, 800)->AddComponent<Image>();
  a->sprite = whole;
  auto* b = ui.AddElement("Column", 1000, 0, 400, 800)->AddComponent<Image>();
  b->sprite = opaqueColumn;
  const Color grey{0.2f, 0.2f, 0.2f, 1};
  // Over grey, each drawn pixel is its colour times (its alpha x fade) plus grey times the rest.
  auto expect = [&](int x, int y, Color c, float alpha, float fade) {
    // For the half-alpha green at fade 0.5, k is 128 / 255 * 0.5, about 0.251. Green then comes to
    // 0.251 + 0.2 * 0.749, about 0.40, and red to 0.2 * 0.749, about 0.15.
    float k = alpha * fade;
    Color at = picture.At(x, y);
    EXPECT_NEAR(at.r, c.r * k + grey.r * (1 - k), 0.02f) << x << "," << y << " fade " << fade;
    EXPECT_NEAR(at.g, c.g * k + grey.g * (1 - k), 0.02f) << x << "," << y << " fade " << fade;
  };
  // Tinted, each colour is the tint's times its own, the fade as before; a tint changed, faded or
  // not, is drawn at once.
  struct Look {
    float fade;
    Color tint;
  };
  const Color tint{0.5f, 0.6f, 1, 1};
  // The same two images go through all the looks in turn, with fades and tints that come back
  // after a change, so a look left over from an earlier draw would show as a wrong colour.
  const Look looks[] = {{1, WHITE}, {0.5f, WHITE}, {0.25f, WHITE}, {0.5f, WHITE},
                        {1, tint},  {0.5f, tint},  {0.5f, WHITE},  {1, WHITE}};
  for (const Look& look : looks) {
    a->color = b->color = {look.tint.r, look.tint.g, look.tint.b, look.fade};
    picture.graphics->Clear(grey);
    ui.ui().Draw(*picture.graphics);
    const Color red{look.tint.r, 0, 0, 1}, green{0, look.tint.g, 0, 1};
    expect(50, 50, red, 1, look.fade);
    expect(150, 50, green, 128 / 255.0f, look.fade);
    // This pixel is stored as green with zero alpha, so the grey must come through unchanged at
    // every fade and tint.
    expect(150, 150, green, 0, look.fade);
    expect(300, 100, red, 1, look.fade);
  }
  std::remove(path.c_str());
}

TEST_F(UiDrawingTest, APreparedHiddenSubtreeDrawsNothingButIsReadyForItsFirstFadedFrame) {
  auto* panel = ui.AddElement("Window", 0, 0, 1920, 1080);
  auto* group = panel->AddComponent<CanvasGroup>();
  group->alpha = 0;
  auto* label = ui.AddElement("Title", 0, 0, 1600, 200, panel)->AddComponent<Label>();
  label->text = "Level finished";
  label->fontSize = 100;
  label->color = WHITE;
  Draw();
  EXPECT_EQ(ui.ui().textRenders(), 0) << "hidden and not asked for: left alone";
  // Asks for the subtree's text while its group is still at alpha 0. The render is counted by the
  // end of the next draw although no pixel changes, and the first visible frame then needs no
  // further one.
  ui.ui().Prepare(*panel);
  Draw();
  EXPECT_EQ(ui.ui().textRenders(), 1);
  EXPECT_EQ(picture.Count(0, 0, 480, 270, BLACK), 480 * 270);
  group->alpha = 0.5f;
  Draw();
  EXPECT_EQ(ui.ui().textRenders(), 1);
  EXPECT_LT(picture.Count(0, 0, 480, 270, BLACK), 480 * 270);
}

TEST_F(UiDrawingTest, ImmediateLabelShowsForOneFrameAndKeepsItsPicture) {
  for (int frame = 0; frame < 3; ++frame) {
    // The label has to be asked for again before each draw. Its text, size and colour stay the
    // same, so three frames share one render, and the draw without a request leaves it out.
    ui.ui().DrawImmediateLabel({0, 0, 480, 20}, "16.7 ms (60 fps)", 20, {0, 0, 0.5f, 1});
    picture.graphics->Clear(WHITE);
    ui.ui().Draw(*picture.graphics);
    EXPECT_GT(picture.Count(0, 0, 200, 20, {0, 0, 0.5f, 1}), 30);
  }
  EXPECT_EQ(ui.ui().textRenders(), 1);
  picture.graphics->Clear(WHITE);
  ui.ui().Draw(*picture.graphics);
  EXPECT_EQ(picture.Count(0, 0, 200, 20, {0, 0, 0.5f, 1}), 0) << "gone when not drawn again";
}

}  // namespace
}  // namespace engine
