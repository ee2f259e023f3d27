// Pictures turned or mirrored by their element's transform land the right way round, drawn by the
// renderer's turned copy rather than as triangles.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "test_colors.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using testing_ui::Picture;
using testing_ui::UiScene;

using testing_ui::GREEN;
using testing_ui::RED;

struct Turn {
  const char* name;
  float degrees;
  Vector2 scale;
  Vector2 redAt, greenAt;  // offsets from the element's centre, in screen pixels
};

TEST(TurnedPicture, LandsTheRightWayRoundTurnedAndMirrored) {
  // A sheet with a blue column, then the sprite: two red columns, two green ones.
  std::string path = ::testing::TempDir() + "ui_turned_test.png";
  SDL_Surface* file = SDL_CreateRGBSurfaceWithFormat(0, 6, 2, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 6; ++x)
      static_cast<Uint32*>(file->pixels)[y * 6 + x] = x < 2   ? SDL_MapRGBA(file->format, 0, 0, 255, 255)
                                                      : x < 4 ? SDL_MapRGBA(file->format, 255, 0, 0, 255)
                                                              : SDL_MapRGBA(file->format, 0, 255, 0, 255);
  ASSERT_EQ(IMG_SavePNG(file, path.c_str()), 0);
  SDL_FreeSurface(file);
  auto sprite = std::make_shared<UiSprite>();
  sprite->path = path;
  sprite->x = 2;
  sprite->width = 4;
  sprite->height = 2;

  const Turn turns[] = {
      {"upright", 0, {1, 1}, {-30, 0}, {30, 0}},
      {"a quarter turn counter-clockwise", 90, {1, 1}, {0, 30}, {0, -30}},
      {"a quarter turn clockwise", -90, {1, 1}, {0, -30}, {0, 30}},
      {"a slight turn", 12, {1, 1}, {-30, 6}, {30, -6}},
      {"mirrored left to right", 0, {-1, 1}, {30, 0}, {-30, 0}},
      {"mirrored top to bottom", 0, {1, -1}, {-30, 0}, {30, 0}},
      {"mirrored and turned", 90, {-1, 1}, {0, -30}, {0, 30}},
  };
  for (const Turn& turn : turns) {
    SCOPED_TRACE(turn.name);
    UiScene ui{480, 270};  // one canvas unit is a quarter pixel
    Picture picture{480, 270};
    auto* object = ui.AddElement("Icon", 0, 0, 400, 200);
    auto* rect = object->GetComponent<RectTransform>();
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {1000, 600};  // the centre lands on (250, 150)
    object->transform().SetLocalRotation(turn.degrees);
    object->transform().SetLocalScale({turn.scale.x, turn.scale.y, 1});
    auto* image = object->AddComponent<Image>();
    image->sprite = sprite;
    picture.graphics->Clear({0, 0, 0, 1});
    ui.ui().Draw(*picture.graphics);
    EXPECT_EQ(picture.Count(250 + int(turn.redAt.x) - 2, 150 + int(turn.redAt.y) - 2, 5, 5, RED), 25);
    EXPECT_EQ(picture.Count(250 + int(turn.greenAt.x) - 2, 150 + int(turn.greenAt.y) - 2, 5, 5, GREEN), 25);
    EXPECT_EQ(picture.Count(0, 0, 480, 270, {0, 0, 1, 1}), 0) << "nothing of the sheet beside the sprite";
    // Half faded in and tinted, over black: the same way round, each colour the tint's times its own
    // times the fade.
    image->color = {0.5f, 1, 1, 0.5f};
    picture.graphics->Clear({0, 0, 0, 1});
    ui.ui().Draw(*picture.graphics);
    Color red = picture.At(250 + int(turn.redAt.x), 150 + int(turn.redAt.y));
    Color green = picture.At(250 + int(turn.greenAt.x), 150 + int(turn.greenAt.y));
    EXPECT_NEAR(red.r, 0.25f, 0.02f);
    EXPECT_NEAR(red.g, 0, 0.02f);
    EXPECT_NEAR(green.r, 0, 0.02f);
    EXPECT_NEAR(green.g, 0.5f, 0.02f);
  }
  std::remove(path.c_str());
}

}  // namespace
}  // namespace engine
