/*
 * Feeds small sprite sheet descriptions, written as JSON text, to the parser and checks the
 * regions it returns or the exact error it reports. A helper wraps the sprite entries in the outer
 * object, so a case spells out only the part it is about. The last test goes through the sheet
 * loaders instead, with the game's own files.
 */
#include "engine/core/sheet_description.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/sprite_sheet.h"
#include "engine/ui/ui_sheet.h"

using engine::ParseSheetDescription;

namespace {
// The top part must end with its own comma, as the sprites list follows directly. Sheet("3") gives
// {"texture":"S.png","sprites":[3]}.
std::string Sheet(const std::string& sprite, const std::string& top = R"("texture":"S.png",)") {
  return "{" + top + R"("sprites":[)" + sprite + "]}";
}
}  // namespace

TEST(SheetDescription, ReadsRegionsPivotsAndBorders) {
  std::string error;
  auto sheet = ParseSheetDescription(
      Sheet(
          R"({"name":"A","x":1,"y":2,"w":3,"h":4,"pivotX":0.25,"border":[5,6,7,8]},{"name":"B","x":0,"y":0,"w":1,"h":1})",
          R"("pixelsPerUnit":50,)"),
      "Icons/S.json", "S.png", error);
  ASSERT_TRUE(sheet) << error;
  // This text has no texture field, because its top part holds only pixelsPerUnit; the name comes
  // from the third argument.
  EXPECT_EQ(sheet->texture, "S.png");
  EXPECT_FLOAT_EQ(sheet->pixelsPerUnit, 50);
  ASSERT_EQ(sheet->sprites.size(), 2u);
  EXPECT_EQ(sheet->sprites[0].h, 4);
  EXPECT_FLOAT_EQ(sheet->sprites[0].pivotX, 0.25f);
  // Left out of the text, so this is the default, while pivotX beside it was given.
  EXPECT_FLOAT_EQ(sheet->sprites[0].pivotY, 0.5f);
  EXPECT_EQ(sheet->sprites[0].border, (std::array<int, 4>{5, 6, 7, 8}));
  // Without a border the field stays unset, which differs from four edges of 0.
  EXPECT_FALSE(sheet->sprites[1].border);
}

// Today a wrong type surfaced as the parser's own words, or as a region of size 0.
TEST(SheetDescription, TypeErrorsNameTheFileAndTheField) {
  struct Case {
    std::string text;
    const char* error;
  };
  // Each message gives the file, the path of the field and the problem. Indexes count from 0, so
  // border[2] is the third edge, the text "3". A missing w and a w of -3 get different messages.
  // The last case is well-formed JSON, so its depth is the only reason to refuse it.
  const Case cases[] = {
      {"[", "I/S.json: (file): is not valid JSON"},
      {"[]", "I/S.json: (file): must be an object with texture and sprites"},
      {R"({"texture":"S.png"})", "I/S.json: sprites: must be a list of regions"},
      {Sheet("", R"("texture":7,)"), "I/S.json: texture: must name the picture file"},
      {Sheet("", R"("pixelsPerUnit":"many",)"), "I/S.json: pixelsPerUnit: must be a number from 0.001 to 100000.0"},
      {Sheet("3"), "I/S.json: sprites[0]: must be an object"},
      {Sheet(R"({"x":0,"y":0,"w":1,"h":1})"), "I/S.json: sprites[0].name: must be a text"},
      {Sheet(R"({"name":"A","x":"0","y":0,"w":1,"h":1})"),
       "I/S.json: sprites[0].x: must be a whole number from 0 to 1000000"},
      {Sheet(R"({"name":"A","x":0,"y":0,"h":1})"), "I/S.json: sprites[0].w: is missing"},
      {Sheet(R"({"name":"A","x":0,"y":0,"w":-3,"h":1})"),
       "I/S.json: sprites[0].w: must be a whole number from 0 to 1000000"},
      {Sheet(R"({"name":"A","x":0,"y":0,"w":1,"h":1e12})"),
       "I/S.json: sprites[0].h: must be a whole number from 0 to 1000000"},
      {Sheet(R"({"name":"A","x":0,"y":0,"w":1,"h":1,"pivotY":"mid"})"),
       "I/S.json: sprites[0].pivotY: must be a number from -100.0 to 100.0"},
      {Sheet(R"({"name":"A","x":0,"y":0,"w":1,"h":1,"border":[1,2]})"),
       "I/S.json: sprites[0].border: must list four edges (left, bottom, right, top)"},
      {Sheet(R"({"name":"A","x":0,"y":0,"w":1,"h":1,"border":[1,2,"3",4]})"),
       "I/S.json: sprites[0].border[2]: must be a whole number from 0 to 1000000"},
      {Sheet(std::string(100000, '[') + std::string(100000, ']')), "I/S.json: (file): nests deeper than 32 levels"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a message left from the one before cannot match.
    std::string error;
    // Shortened because the deepest case is over 200,000 characters long.
    EXPECT_FALSE(ParseSheetDescription(c.text, "I/S.json", "S.png", error)) << c.text.substr(0, 80);
    EXPECT_EQ(error, c.error);
  }
}

TEST(SheetDescription, ShippedSheetsAllRead) {
  // Asks only for at least one region, so sprites can be added or removed without touching this
  // test.
  for (const char* sheet :
       {"Icons/Boosts.json", "Icons/CurrencyAtlas.json", "Icons/LevelStates.json", "Icons/Shop.json", "UI/UI.json"})
    EXPECT_GT(engine::UiSheet::Load(sheet).size(), 0u) << sheet;
  EXPECT_FALSE(engine::LoadSpriteSheet("Sprites", "World").empty());
}
