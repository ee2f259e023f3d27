/*
 * Checks that the shipped segment layouts load, that faulty layout text is refused with a
 * ContentError, and that onlyWhenListed is false unless the text sets it. Apart from the shipped
 * layouts, the tests build their JSON in memory from Segments and ROW and hand it to
 * ParseSegmentLayouts with the name t.json, which comes back as the start of the error message.
 */
#include "game/level/segment_layouts.h"

#include <gtest/gtest.h>

#include <string>

#include "game/level/content_error.h"

using namespace game;

namespace {
// `top` is pasted directly before the platformSegments key, so a non-empty one must bring its own
// trailing comma, as "waterY":true, does.
std::string Segments(const std::string& segment, const std::string& top = "") {
  return R"({)" + top + R"("platformSegments":[)" + segment + "]}";
}
const std::string ROW = R"({"name":"Row","width":20,"platforms":[[1,0]]})";
}  // namespace

TEST(SegmentLayouts, ShippedLayoutsLoad) {
  SegmentLayouts layouts = LoadSegmentLayouts();
  EXPECT_FALSE(layouts.platformSegments.empty());
  EXPECT_GE(layouts.waterWidth, 1);
}

// Wrong types and values outside what a float holds name the file and the field, not the parser.
TEST(SegmentLayouts, ErrorsNameTheFileAndTheField) {
  struct Case {
    // Owned, not a pointer: Segments returns temporaries, which are gone once the table is built.
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"{", "t.json: (file): is not valid JSON"},
      {Segments(R"({"name":5,"width":20,"platforms":[[1,0]]})"), "t.json: platformSegments[0].name: must be a text"},
      {Segments(R"({"name":"Row","width":"wide","platforms":[[1,0]]})"),
       "t.json: platformSegments[0].width: must be a number from -1000000 to 1000000"},
      {Segments(R"({"name":"Row","width":1e300,"platforms":[[1,0]]})"),
       "t.json: platformSegments[0].width: must be a number from -1000000 to 1000000"},
      {Segments(R"({"name":"Row","width":20,"platforms":[[1,1e300]]})"),
       "t.json: platformSegments[0].platforms[0]: must be an [x, y] point"},
      {Segments(R"({"name":"Row","width":20,"platforms":[[1,0]],"coins":[["a",0]]})"),
       "t.json: platformSegments[0].coins[0]: must be an [x, y] point"},
      {Segments(R"({"name":"Row","width":20,"platforms":[[1,0]],"onlyWhenListed":1})"),
       "t.json: platformSegments[0].onlyWhenListed: must be true or false"},
      {Segments(ROW, R"("waterY":true,)"), "t.json: waterY: must be a number from -1000000 to 1000000"},
      {Segments(ROW, R"("waterWidth":-1e40,)"), "t.json: waterWidth: must be a number from -1000000 to 1000000"},
      {R"({"platformSegments":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
       "t.json: (file): nests deeper than 32 levels"},
  };
  for (const Case& c : cases) {
    try {
      ParseSegmentLayouts(c.text, "t.json");
      // Records the failure and goes on, so one accepted text does not hide the cases after it.
      // The cut to 80 characters matters for the last case, which holds 200000 brackets.
      ADD_FAILURE() << "no error for " << c.text.substr(0, 80);
    } catch (const ContentError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // The counterpart to the table: the plain row parses, so the errors above come from the altered
  // member and not from the shape the texts share.
  EXPECT_NO_THROW(ParseSegmentLayouts(Segments(ROW), "t.json"));
}

// Layouts kept for the levels that name them stay out of the chains that draw from every layout.
TEST(SegmentLayouts, ALayoutIsLaidEverywhereUnlessMarkedForTheLevelsThatNameIt) {
  SegmentLayouts plain = ParseSegmentLayouts(Segments(ROW), "t.json");
  EXPECT_FALSE(plain.platformSegments[0].onlyWhenListed);
  SegmentLayouts kept =
      ParseSegmentLayouts(Segments(R"({"name":"Row","width":20,"platforms":[[1,0]],"onlyWhenListed":true})"), "t.json");
  EXPECT_TRUE(kept.platformSegments[0].onlyWhenListed);
}
