/*
 * Checks how level lists are read from JSON text and which ones are refused. ParseLevels judges
 * the text by itself: its size, nesting, field types and ranges, and that levels 1 to 10 are each
 * listed once. CheckLevelLengths and CheckLevelLooks then compare parsed levels with the segment
 * layouts and looks, which the text alone can't settle. The failure tests compare the whole
 * message of a ContentError, made of file, field path and reason, so a change of wording or of the
 * order of checks shows up here. The shipped files go through the same checks.
 */
#include "game/level/level_data_loader.h"

#include <gtest/gtest.h>

#include "game/level/content_error.h"

#include <string>
#include <utility>
#include <vector>

using namespace game;

TEST(LevelDataLoader, ShippedLevelsAreTenInOrderWithEveryConditionKind) {
  auto levels = LoadLevels();
  ASSERT_EQ(levels.size(), 10u);
  // Indexed by the condition's numeric value, so it needs one slot for each
  // LevelCompletionCondition.
  bool kinds[4] = {};
  bool endlessWithCoins = false;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    EXPECT_EQ(levels[i].levelID, static_cast<int>(i) + 1);
    for (auto& [condition, target] : levels[i].levelConditionsDict) kinds[static_cast<int>(condition)] = true;
    endlessWithCoins |= levels[i].isInfiniteLevel && levels[i].DoesLevelHasCoins();
  }
  for (bool k : kinds) EXPECT_TRUE(k);
  EXPECT_TRUE(endlessWithCoins);
}

namespace {
/// A levels.json text of the ten levels 1 to 10, each a plain 100 m level, with `entries` written in
/// their place (a level listed there is not listed again) and `extra` appended.
std::string Levels(const std::vector<std::pair<int, std::string>>& entries, const std::string& extra = "") {
  // Level N normally lands at index N - 1, which is why messages about level 5 say levels[4].
  std::string text = R"({"levels":[)";
  bool first = true;
  auto add = [&](const std::string& entry) {
    text += (first ? "" : ",") + entry;
    first = false;
  };
  for (int id = 1; id <= 10; ++id) {
    bool replaced = false;
    for (const auto& [at, entry] : entries)
      if (at == id) {
        // An empty entry drops the level from the list: {7, ""} leaves nine levels with 7 missing.
        // The entry's own levelID is not compared with the place it takes, so {10, ...} may hold
        // levelID 11 to test a bad number at index 9.
        if (!entry.empty()) add(entry);
        replaced = true;
      }
    if (!replaced) add(R"({"levelID":)" + std::to_string(id) + R"(,"conditions":{"Distance":100}})");
  }
  // With all ten levels present, the extra one gets index 10.
  if (!extra.empty()) add(extra);
  return text + "]}";
}
}  // namespace

// TimeLimit is written before Distance, so a reader that sorted its keys by name would put
// Distance first and fail here.
TEST(LevelDataLoader, KeepsTheAuthoredConditionOrder) {
  auto levels = ParseLevels(Levels({{4, R"({"levelID":4,"conditions":{"TimeLimit":60,"Distance":150}})"}}), "t.json");
  ASSERT_EQ(levels[3].levelConditionsDict.size(), 2u);
  EXPECT_EQ(levels[3].levelConditionsDict.begin()->first, LevelCompletionCondition::TimeLimit);
}

// Each of these would load today and then leave the game without a level, stuck laying it, or unable
// to lay it at all.
TEST(LevelDataLoader, AListThatCannotBePlayedIsRefusedNamingTheFileAndTheField) {
  struct Case {
    std::string text;
    const char* message;
  };
  // An empty list is reported by its first gap, level 1. A duplicate is reported at its second
  // place and points back to the first. The last Distance is 2^64 - 1, too large for a signed
  // 64-bit integer, and must get the same range message as 1000000.
  const Case cases[] = {
      {R"({"levels":[]})", "t.json: levels: level 1 is missing (each level from 1 to 10 is listed once)"},
      {Levels({{7, ""}}), "t.json: levels: level 7 is missing (each level from 1 to 10 is listed once)"},
      {Levels({}, R"({"levelID":3,"conditions":{"Distance":100}})"),
       "t.json: levels[10].levelID: level 3 is listed twice (also at levels[2])"},
      {Levels({{10, R"({"levelID":11,"conditions":{"Distance":100}})"}}),
       "t.json: levels[9].levelID: must be a whole number from 1 to 10"},
      {Levels({{1, R"({"levelID":0,"conditions":{"Distance":100}})"}}),
       "t.json: levels[0].levelID: must be a whole number from 1 to 10"},
      {Levels({{2, R"({"levelID":2,"conditions":{"Distance":1000000}})"}}),
       "t.json: levels[1].conditions.Distance: must be a whole number from 1 to 10000"},
      {Levels({{2, R"({"levelID":2,"levelLength":20000,"conditions":{"Coins":5}})"}}),
       "t.json: levels[1].levelLength: must be a whole number from 0 to 10000"},
      {Levels({{2, R"({"levelID":2,"conditions":{"Distance":18446744073709551615}})"}}),
       "t.json: levels[1].conditions.Distance: must be a whole number from 1 to 10000"},
  };
  for (const Case& c : cases) {
    try {
      // The text is passed in directly; "t.json" is only the name that the messages begin with.
      ParseLevels(c.text, "t.json");
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const ContentError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// A finite level must hold at least one whole water piece and one whole platform segment, as
// otherwise the division that counts them gives 0, which the level manager answers with an
// exception.
TEST(LevelDataLoader, AFiniteLevelShorterThanOneWaterPieceOrPlatformSegmentIsRefused) {
  SegmentLayouts layouts;
  layouts.waterWidth = 32;
  SegmentLayout row;
  row.width = 40;
  layouts.platformSegments.push_back(row);
  struct Case {
    std::string entry;
    const char* message;  // null: accepted
  };
  // Water is checked first: 20 m is too short for both widths, yet the message names the 32 m
  // water piece. 36 m passes that and fails on the 40 m segment, while exactly 40 m is accepted.
  // The field named is the one that gave the length, Distance or levelLength. An infinite level
  // has no length to check.
  const Case cases[] = {
      {R"({"levelID":5,"conditions":{"Distance":20}})",
       "t.json: levels[4].conditions.Distance: 20 m is shorter than one water piece (waterWidth 32 m in s.json)"},
      {R"({"levelID":5,"levelLength":31,"conditions":{"Coins":3}})",
       "t.json: levels[4].levelLength: 31 m is shorter than one water piece (waterWidth 32 m in s.json)"},
      {R"({"levelID":5,"conditions":{"Distance":36}})",
       "t.json: levels[4].conditions.Distance: 36 m is shorter than the first platform segment (width 40 m in s.json)"},
      {R"({"levelID":5,"conditions":{"Distance":40}})", nullptr},
      {R"({"levelID":5,"isInfiniteLevel":true,"conditions":{"Coins":3}})", nullptr},
  };
  for (const Case& c : cases) {
    // Parsing stays outside the try because these lengths are valid to the parser; only the
    // comparison with the layouts may refuse them. The other nine levels are 100 m long and fit,
    // so an error can only concern level 5.
    auto levels = ParseLevels(Levels({{5, c.entry}}), "t.json");
    try {
      CheckLevelLengths(levels, "t.json", layouts, "s.json");
      // Reached only when nothing was thrown, which is right just for the rows with a null
      // message.
      EXPECT_EQ(c.message, nullptr) << c.entry;
    } catch (const ContentError& e) {
      // No error reads "(accepted)", so an unexpected refusal fails and prints its real message.
      EXPECT_STREQ(e.what(), c.message ? c.message : "(accepted)");
    }
  }
}

TEST(LevelDataLoader, ShippedLevelsFitTheShippedSegments) { EXPECT_NO_THROW(LoadLevels(LoadSegmentLayouts())); }

TEST(LevelDataLoader, ADeeplyNestedOrHugeFileIsRefusedBeforeItIsParsed) {
  // Balanced brackets about 400 KB long, well under the size limit, so only the depth check can
  // refuse them. A parser that recursed once per bracket could run out of stack here.
  std::string deep = R"({"levels":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
  // 5 << 20 is 5 MiB of padding in otherwise valid JSON. Its empty level list would be reported as
  // level 1 missing if the size were not checked first.
  std::string huge = R"({"levels":[],"pad":")" + std::string(5 << 20, ' ') + R"("})";
  for (auto [text, message] : {std::pair{deep, "t.json: (file): nests deeper than 32 levels"},
                               std::pair{huge, "t.json: (file): is larger than 4 MiB"}}) {
    try {
      ParseLevels(text, "t.json");
      ADD_FAILURE() << message;
    } catch (const ContentError& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
}

TEST(LevelDataLoader, ErrorsNameTheFileAndTheField) {
  struct Case {
    const char* text;
    const char* message;
  };
  // These lists hold one level at most, yet the messages name the bad field and not the missing
  // levels, so fields are checked before the list's completeness. A value of the wrong type, such
  // as "1", gets a message without a range; a number outside the range gets one with it.
  for (auto [text, message] : {
           Case{"{", "t.json: (file): is not valid JSON"},
           Case{R"({"levels":{}})", "t.json: levels: must be a list of levels"},
           Case{R"({"levels":[{"conditions":{"Coins":3},"levelLength":9}]})", "t.json: levels[0].levelID: is missing"},
           Case{R"({"levels":[{"levelID":1,"conditions":{"Gold":3}}]})",
                "t.json: levels[0].conditions.Gold: is not a condition (Coins, Distance, TimeLimit, RopeUseLimit)"},
           Case{R"({"levels":[{"levelID":1,"conditions":{"Coins":0},"levelLength":5}]})",
                "t.json: levels[0].conditions.Coins: must be a whole number from 1 to 1000000"},
           Case{R"({"levels":[{"levelID":1,"conditions":{"Coins":3}}]})",
                "t.json: levels[0].levelLength: a finite level needs a length or a Distance condition"},
           Case{R"({"levels":[{"levelID":"1","conditions":{"Distance":3}}]})",
                "t.json: levels[0].levelID: must be a whole number"},
       }) {
    try {
      ParseLevels(text, "t.json");
      ADD_FAILURE() << text;
    } catch (const ContentError& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
}

// A level's own character is optional: a file written before it loads as it always did.
TEST(LevelDataLoader, ALevelWithoutSeedLayoutsOrCrackedCountKeepsTheUsualChain) {
  auto levels = ParseLevels(Levels({}), "t.json");
  for (const LevelData& level : levels) {
    EXPECT_FALSE(level.seed.has_value());
    EXPECT_TRUE(level.segments.empty());
    EXPECT_EQ(level.crackedPlatforms, 0);
  }
  // The names B and A need not exist at this stage; the parser only keeps them in the order
  // written, and CheckLevelLengths looks them up later.
  auto own = ParseLevels(
      Levels(
          {{3, R"({"levelID":3,"conditions":{"Distance":100},"seed":77,"segments":["B","A"],"crackedPlatforms":3})"}}),
      "t.json");
  EXPECT_EQ(own[2].seed, 77u);
  EXPECT_EQ(own[2].segments, (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(own[2].crackedPlatforms, 3);
}

TEST(LevelDataLoader, AMalformedSeedLayoutListOrCrackedCountIsRefusedNamingTheField) {
  struct Case {
    const char* fields;
    const char* message;
  };
  // 0 and 9 sit just outside the accepted 1 to 8. In a list of segments the message carries the
  // index of the bad item, so the 3 after "A" is segments[1].
  const Case cases[] = {
      {R"("seed":-1)", "t.json: levels[2].seed: must be a whole number from 0 to 2147483647"},
      {R"("seed":"7")", "t.json: levels[2].seed: must be a whole number"},
      {R"("segments":"A")", "t.json: levels[2].segments: must list at least one layout name"},
      {R"("segments":[])", "t.json: levels[2].segments: must list at least one layout name"},
      {R"("segments":["A",3])", "t.json: levels[2].segments[1]: must be a layout name"},
      {R"("segments":[""])", "t.json: levels[2].segments[0]: must be a layout name"},
      {R"("crackedPlatforms":0)", "t.json: levels[2].crackedPlatforms: must be a whole number from 1 to 8"},
      {R"("crackedPlatforms":9)", "t.json: levels[2].crackedPlatforms: must be a whole number from 1 to 8"},
      {R"("look":"")", "t.json: levels[2].look: must be the name of a look"},
      {R"("look":["Night"])", "t.json: levels[2].look: must be the name of a look"},
  };
  for (const Case& c : cases) {
    // The fields are pasted in as raw JSON after a valid level 3, so each row differs from an
    // accepted level by one field.
    std::string entry = std::string(R"({"levelID":3,"conditions":{"Distance":100},)") + c.fields + "}";
    try {
      ParseLevels(Levels({{3, entry}}), "t.json");
      ADD_FAILURE() << "no error for " << entry;
    } catch (const ContentError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// The width that matters is that of the first layout the level itself lists. Narrow comes first in
// the layouts, yet a 40 m level starting with Wide is refused against 50 m, while one starting
// with Narrow passes against 20 m even though Wide follows.
TEST(LevelDataLoader, ALevelNamingAMissingLayoutIsRefusedAndItsFirstLayoutSetsTheSegmentWidth) {
  SegmentLayouts layouts;
  layouts.waterWidth = 10;
  SegmentLayout narrow, wide;
  narrow.name = "Narrow";
  narrow.width = 20;
  wide.name = "Wide";
  wide.width = 50;
  layouts.platformSegments = {narrow, wide};
  struct Case {
    std::string entry;
    const char* message;  // null: accepted
  };
  // The second row shows that layout names are checked for infinite levels too, although their
  // length is not.
  const Case cases[] = {
      {R"({"levelID":5,"conditions":{"Distance":40},"segments":["Narrow","Lost"]})",
       "t.json: levels[4].segments[1]: names no layout of s.json ('Lost')"},
      {R"({"levelID":5,"isInfiniteLevel":true,"conditions":{"Coins":3},"segments":["Lost"]})",
       "t.json: levels[4].segments[0]: names no layout of s.json ('Lost')"},
      {R"({"levelID":5,"conditions":{"Distance":40},"segments":["Wide","Narrow"]})",
       "t.json: levels[4].conditions.Distance: 40 m is shorter than the first platform segment (width 50 m in s.json)"},
      {R"({"levelID":5,"conditions":{"Distance":40},"segments":["Narrow","Wide"]})", nullptr},
  };
  for (const Case& c : cases) {
    auto levels = ParseLevels(Levels({{5, c.entry}}), "t.json");
    try {
      CheckLevelLengths(levels, "t.json", layouts, "s.json");
      EXPECT_EQ(c.message, nullptr) << c.entry;
    } catch (const ContentError& e) {
      EXPECT_STREQ(e.what(), c.message ? c.message : "(accepted)");
    }
  }
}

TEST(LevelDataLoader, ALevelNamingALookThereIsNotIsRefusedAndOneNamingNoneHasTheFirst) {
  std::vector<Look> looks(2);
  looks[0].name = "Dusk";
  looks[1].name = "Night";
  auto levels = ParseLevels(Levels({{3, R"({"levelID":3,"conditions":{"Distance":100},"look":"Night"})"}}), "t.json");
  EXPECT_EQ(levels[2].look, "Night");
  EXPECT_EQ(levels[1].look, "");
  // Level 3 names a look from the list and the other levels name none; both must pass.
  EXPECT_NO_THROW(CheckLevelLooks(levels, "t.json", looks));
  // Changed after parsing, since the name is compared with the looks only in CheckLevelLooks. The
  // message lists the looks there are, so a misspelling is easy to spot.
  levels[2].look = "Nigth";
  try {
    CheckLevelLooks(levels, "t.json", looks);
    ADD_FAILURE() << "a level in a look there is not";
  } catch (const ContentError& e) {
    EXPECT_STREQ(e.what(),
                 "t.json: levels[2].look: names no look of Sprites/Looks.json ('Nigth'; there are Dusk, Night)");
  }
  // The shipped levels must name only looks that the shipped looks file has.
  EXPECT_NO_THROW(CheckLevelLooks(LoadLevels(), "levels/levels.json", LoadLooks()));
}
