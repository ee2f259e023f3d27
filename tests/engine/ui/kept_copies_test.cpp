// Copies of pictures at their drawn size, text pictures and fonts are kept while drawn, and let go once
// not drawn for a while; a region alike along one way is kept as a strip of its copy.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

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
  draw(UiSystem::KEEP_COPIES_FOR_DRAWS * 2);
  EXPECT_EQ(ui.ui().keptCopies(), 1u);

  // Hidden (a screen left), it goes after a while.
  element->SetActive(false);
  draw(UiSystem::KEEP_COPIES_FOR_DRAWS / 2);
  EXPECT_EQ(ui.ui().keptCopies(), 1u);
  draw(UiSystem::KEEP_COPIES_FOR_DRAWS);
  EXPECT_EQ(ui.ui().keptCopies(), 0u);
  EXPECT_EQ(picture.At(50, 50), black);

  element->SetActive(true);
  draw(1);
  EXPECT_EQ(picture.At(50, 50), red);
  EXPECT_EQ(picture.At(150, 50), green);
  EXPECT_EQ(ui.ui().keptCopies(), 1u);
}

TEST(KeptCopies, ATextAndItsFontSizeNotDrawnForTenSecondsOfDrawsAreLetGoAndTheTextDrawsTheSameWhenShown) {
  UiScene ui(480, 270);
  Picture picture(480, 270);
  GameObject* title = ui.AddElement("Title", 0, 0, 1600, 200);
  auto* label = title->AddComponent<Label>();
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
    return std::vector<std::uint8_t>(bytes, bytes + std::size_t(picture.surface->pitch) * 270);
  };

  draw(1);
  std::vector<std::uint8_t> shown = pixels();
  ASSERT_TRUE(label->block().holdsPicture());
  EXPECT_EQ(ui.ui().keptTexts(), 2u);
  EXPECT_EQ(ui.ui().openFonts(), 2u) << "regular and bold, each opened once and sized for both texts";
  draw(UiSystem::KEEP_COPIES_FOR_DRAWS * 2);
  EXPECT_TRUE(label->block().holdsPicture()) << "drawn every frame, it stays";
  EXPECT_EQ(ui.ui().textRenders(), 2);

  title->SetActive(false);
  draw(UiSystem::KEEP_COPIES_FOR_DRAWS / 2);
  EXPECT_TRUE(label->block().holdsPicture()) << "hidden a moment, it is kept for coming back";
  draw(UiSystem::KEEP_COPIES_FOR_DRAWS);
  EXPECT_FALSE(label->block().holdsPicture());
  EXPECT_EQ(ui.ui().keptTexts(), 1u);
  EXPECT_EQ(ui.ui().openFonts(), 0u) << "no text was rendered for ten seconds: a shown text needs no font";
  EXPECT_TRUE(other->block().holdsPicture());

  title->SetActive(true);
  draw(1);
  EXPECT_TRUE(label->block().holdsPicture());
  EXPECT_EQ(ui.ui().textRenders(), 3) << "rendered again once, the shown text not at all";
  EXPECT_EQ(ui.ui().openFonts(), 2u) << "its own size opened again";
  EXPECT_EQ(pixels(), shown);
}

// A region whose columns (or rows) are all alike, as a panel's middle darkening downwards, is kept as a
// strip at its drawn size; laid side by side it draws each pixel as a copy of the whole would. The
// whole copy beside it is of the same region with one pixel more (a column or a row whose first pixel
// differs), which no strip can stand for.
struct AlikeRegion {
  const char* name;
  bool columnsAlike;  // else rows
  bool opaque;
  bool flat;  // one colour: its columns and its rows alike
};

class KeptStrips : public ::testing::TestWithParam<AlikeRegion> {};

TEST_P(KeptStrips, ARegionAlikeAlongOneWayIsKeptAsAStripAndDrawsAsItsWholeCopy) {
  const AlikeRegion& region = GetParam();
  // Eight alike lines of sixteen pixels, and the line that breaks them.
  const int across = 8, along = 16;
  std::string path = ::testing::TempDir() + "kept_strips_" + region.name + ".png";
  int fileW = region.columnsAlike ? across + 1 : along, fileH = region.columnsAlike ? along : across + 1;
  SDL_Surface* file = SDL_CreateRGBSurfaceWithFormat(0, fileW, fileH, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < fileH; ++y)
    for (int x = 0; x < fileW; ++x) {
      int i = region.flat ? 5 : (region.columnsAlike ? y : x);
      int line = region.columnsAlike ? x : y;
      Uint8 alpha = region.opaque ? 255 : Uint8(40 + i * 13);
      Uint32 pixel = SDL_MapRGBA(file->format, Uint8(i * 15), Uint8(250 - i * 9), Uint8(60 + i * 7), alpha);
      if (line == across && (region.columnsAlike ? y : x) == 0) pixel = SDL_MapRGBA(file->format, 255, 0, 255, alpha);
      static_cast<Uint32*>(file->pixels)[y * (file->pitch / 4) + x] = pixel;
    }
  ASSERT_EQ(IMG_SavePNG(file, path.c_str()), 0);
  SDL_FreeSurface(file);
  auto alike = std::make_shared<UiSprite>();
  alike->path = path;
  alike->width = region.columnsAlike ? across : along;
  alike->height = region.columnsAlike ? along : across;
  auto whole = std::make_shared<UiSprite>(*alike);
  (region.columnsAlike ? whole->width : whole->height) += 1;

  const Color grey{0.2f, 0.3f, 0.4f, 1};
  const Color looks[] = {{1, 1, 1, 1}, {1, 1, 1, 0.5f}, {0.5f, 0.8f, 1, 1}, {0.5f, 0.8f, 1, 0.6f}};
  // Sizes in pixels, none a whole number of strips; the last at a new height (or width).
  const int sizes[][2] = {{301, 157}, {250, 157}, {301, 100}};
  const int beside = 90;  // the whole copy's other side, in pixels
  // Laid by the renderer's copies, and blitted straight onto the pixels where the Graphics knows them.
  for (bool direct : {false, true})
    for (const auto& size : sizes) {
      int w = size[0], h = size[1];
      UiScene ui(960, 540);  // half the reference layout: two canvas units a pixel
      Picture picture(960, 540, direct);
      auto* strip = ui.AddElement("Strip", 0, 0, float(w * 2), float(h * 2))->AddComponent<Image>();
      strip->sprite = alike;
      int wx = region.columnsAlike ? w + 10 : 0, wy = region.columnsAlike ? 0 : h + 10;
      auto* copy = ui.AddElement("Whole", float(wx * 2), float(wy * 2), float((region.columnsAlike ? beside : w) * 2),
                                 float((region.columnsAlike ? h : beside) * 2))
                       ->AddComponent<Image>();
      copy->sprite = whole;
      for (const Color& look : looks) {
        strip->color = copy->color = look;
        picture.graphics->Clear(grey);
        ui.ui().Draw(*picture.graphics);
        const auto* pixels = static_cast<const Uint32*>(picture.surface->pixels);
        int row = picture.surface->pitch / 4, differing = 0;
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            // The whole copy's first column (or row) shows the alike lines' pixels at the same drawn length.
            Uint32 expected = region.columnsAlike ? pixels[y * row + wx] : pixels[wy * row + x];
            differing += pixels[y * row + x] != expected;
          }
        EXPECT_EQ(differing, 0) << w << "x" << h << (direct ? " blitted" : " copied") << " in " << look.r << ","
                                << look.g << "," << look.b << "," << look.a;
      }
      // A flat one is laid in whichever way takes fewer strips.
      int length = region.flat ? std::max(w, h) : region.columnsAlike ? h : w;
      std::size_t strips = std::size_t(UiSystem::STRIP_PIXELS * length);
      std::size_t copies = std::size_t(region.columnsAlike ? beside * h : w * beside);
      EXPECT_LE(ui.ui().keptCopyPixels(), strips + copies) << w << "x" << h << ": kept as a copy of its whole size";
    }
  std::remove(path.c_str());
}

const AlikeRegion ALIKE_REGIONS[] = {
    {"columns_translucent", true, false, false},
    {"columns_opaque", true, true, false},
    {"rows_translucent", false, false, false},
    {"flat_opaque", true, true, true},
};
INSTANTIATE_TEST_SUITE_P(Regions, KeptStrips, ::testing::ValuesIn(ALIKE_REGIONS),
                         [](const ::testing::TestParamInfo<AlikeRegion>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace engine::testing_ui
