// Copies of pictures at their drawn size, text pictures and fonts are kept while drawn, and let go once
// not drawn for a while.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ui_fixture.h"

namespace engine::testing_ui {
namespace {

// Age is counted in calls to Draw, not in clock time, so the test can pass the limit by drawing in
// a loop.
TEST(KeptCopies, ACopyNotDrawnForTenSecondsOfDrawsIsLetGoAndMadeAgainTheSameWhenShown) {
  UiScene ui(480, 270);  // a quarter of the reference layout: the element is 200x100 pixels
  Picture picture(480, 270);
  std::string path = ::testing::TempDir() + "kept_copies_test.png";
  SDL_Surface* file = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
  // The surface has a single row, so its two pixels can be indexed without the pitch.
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
      // Without clearing, a hidden element's old pixels would remain and the later check for black
      // would fail.
      picture.graphics->Clear({0, 0, 0, 1});
      ui.ui().Draw(*picture.graphics);
    }
  };
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, black{0, 0, 0, 1};

  draw(1);
  // Stretched to 200x100, the two source pixels meet at x = 100. Sampling at 50 and 150 stays in
  // the middle of each half, away from any blending at the seam.
  EXPECT_EQ(picture.At(50, 50), red);
  EXPECT_EQ(picture.At(150, 50), green);
  ASSERT_EQ(ui.ui().keptCopies(), 1u);
  // Drawn every frame, it stays.
  draw(UiSystem::KEEP_COPIES_FOR_DRAWS * 2);
  // Twice the limit has passed since the copy was made, so its age must run from the last draw
  // that used it.
  EXPECT_EQ(ui.ui().keptCopies(), 1u);

  // Hidden (a screen left), it goes after a while.
  element->SetActive(false);
  draw(UiSystem::KEEP_COPIES_FOR_DRAWS / 2);
  EXPECT_EQ(ui.ui().keptCopies(), 1u);
  draw(UiSystem::KEEP_COPIES_FOR_DRAWS);
  // One and a half times the limit has now gone by without the element being drawn.
  EXPECT_EQ(ui.ui().keptCopies(), 0u);
  // Confirms that the element really was missing from the picture while its copy aged.
  EXPECT_EQ(picture.At(50, 50), black);

  element->SetActive(true);
  draw(1);
  EXPECT_EQ(picture.At(50, 50), red);
  EXPECT_EQ(picture.At(150, 50), green);
  EXPECT_EQ(ui.ui().keptCopies(), 1u);
}

// Follows one label through being shown, hidden past the limit and shown again, while a second
// label stays visible. The second proves that letting go is decided per text, and that a visible
// text can outlive the fonts it was rendered with.
TEST(KeptCopies, ATextAndItsFontSizeNotDrawnForTenSecondsOfDrawsAreLetGoAndTheTextDrawsTheSameWhenShown) {
  UiScene ui(480, 270);
  Picture picture(480, 270);
  GameObject* title = ui.AddElement("Title", 0, 0, 1600, 200);
  auto* label = title->AddComponent<Label>();
  // The colour tag makes the comparison at the end cover coloured text as well as plain.
  label->text = "Level <color=green>Completed</color>";
  label->fontSize = 120;
  // Another text, always shown, at a size of its own.
  auto* other = ui.AddElement("Score", 0, 600, 1600, 200)->AddComponent<Label>();
  other->text = "1234";
  other->fontSize = 60;
  auto draw = [&](long times) {
    for (long i = 0; i < times; ++i) {
      picture.graphics->Clear({0, 0, 0, 1});
      ui.ui().Draw(*picture.graphics);
    }
  };
  auto pixels = [&] {
    const auto* bytes = static_cast<const std::uint8_t*>(picture.surface->pixels);
    // Copies whole rows, pitch times the 270 rows, because later draws overwrite the surface and
    // the first frame is needed for comparison at the end.
    return std::vector<std::uint8_t>(bytes, bytes + std::size_t(picture.surface->pitch) * 270);
  };

  draw(1);
  std::vector<std::uint8_t> shown = pixels();
  ASSERT_TRUE(label->block().holdsPicture());
  EXPECT_EQ(ui.ui().keptTexts(), 2u);
  EXPECT_EQ(ui.ui().openFonts(), 2u) << "regular and bold, each opened once and sized for both texts";
  draw(UiSystem::KEEP_COPIES_FOR_DRAWS * 2);
  EXPECT_TRUE(label->block().holdsPicture()) << "drawn every frame, it stays";
  // One render for each label: the repeated draws reuse the held pictures.
  EXPECT_EQ(ui.ui().textRenders(), 2);

  title->SetActive(false);
  draw(UiSystem::KEEP_COPIES_FOR_DRAWS / 2);
  EXPECT_TRUE(label->block().holdsPicture()) << "hidden a moment, it is kept for coming back";
  draw(UiSystem::KEEP_COPIES_FOR_DRAWS);
  // Hidden for one and a half times the limit in all, counting the draws above.
  EXPECT_FALSE(label->block().holdsPicture());
  EXPECT_EQ(ui.ui().keptTexts(), 1u);
  EXPECT_EQ(ui.ui().openFonts(), 0u) << "no text was rendered for ten seconds: a shown text needs no font";
  EXPECT_TRUE(other->block().holdsPicture());

  title->SetActive(true);
  draw(1);
  EXPECT_TRUE(label->block().holdsPicture());
  // The counter is a running total: two first renders plus one for the title coming back.
  EXPECT_EQ(ui.ui().textRenders(), 3) << "rendered again once, the shown text not at all";
  EXPECT_EQ(ui.ui().openFonts(), 2u) << "its own size opened again";
  // Compares the full frame byte for byte, so a font reopened at another size or a lost colour
  // would show.
  EXPECT_EQ(pixels(), shown);
}

}  // namespace
}  // namespace engine::testing_ui
