// Copies of pictures at their drawn size are kept while drawn, and let go once not drawn for a while.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace engine::testing_ui {
namespace {

TEST(KeptCopies, ACopyNotDrawnForTenSecondsOfDrawsIsLetGoAndMadeAgainTheSameWhenShown) {
  UiScene ui(480, 270);  // a quarter of the reference layout: the element is 200x100 pixels
  Picture picture(480, 270);
  std::string path = ::testing::TempDir() + "kept_copies_test.png";
  SDL_Surface* file = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
  static_cast<Uint32*>(file->pixels)[0] = SDL_MapRGBA(file->format, 255, 0, 0, 255);
  static_cast<Uint32*>(file->pixels)[1] = SDL_MapRGBA(file->format, 0, 255, 0, 255);
  ASSERT_EQ(IMG_SavePNG(file, path.c_str()), 0);
  SDL_FreeSurface(file);
  auto sprite = std::make_shared<UiSprite>();
  sprite->path = path;
  sprite->width = 2;
  sprite->height = 1;
  GameObject* element = ui.AddElement("Stretched", 0, 0, 800, 400);
  element->AddComponent<Image>()->sprite = sprite;
  auto draw = [&](int times) {
    for (int i = 0; i < times; ++i) {
      picture.graphics->Clear({0, 0, 0, 1});
      ui.ui().Draw(*picture.graphics);
    }
  };
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, black{0, 0, 0, 1};

  draw(1);
  EXPECT_EQ(picture.At(50, 50), red);
  EXPECT_EQ(picture.At(150, 50), green);
  ASSERT_EQ(ui.ui().keptCopies(), 1u);
  // Drawn every frame, it stays.
  draw(UiSystem::kKeepCopiesForDraws * 2);
  EXPECT_EQ(ui.ui().keptCopies(), 1u);

  // Hidden (a screen left), it goes after a while.
  element->SetActive(false);
  draw(UiSystem::kKeepCopiesForDraws / 2);
  EXPECT_EQ(ui.ui().keptCopies(), 1u);
  draw(UiSystem::kKeepCopiesForDraws);
  EXPECT_EQ(ui.ui().keptCopies(), 0u);
  EXPECT_EQ(picture.At(50, 50), black);

  element->SetActive(true);
  draw(1);
  EXPECT_EQ(picture.At(50, 50), red);
  EXPECT_EQ(picture.At(150, 50), green);
  EXPECT_EQ(ui.ui().keptCopies(), 1u);
}

}  // namespace
}  // namespace engine::testing_ui
