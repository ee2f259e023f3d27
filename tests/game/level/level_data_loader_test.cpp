#include "game/level/level_data_loader.h"

#include <gtest/gtest.h>

#include "game/level/content_error.h"

using namespace game;

TEST(LevelDataLoader, ShippedLevelsAreTenInOrderWithEveryConditionKind) {
  auto levels = LoadLevels();
  ASSERT_EQ(levels.size(), 10u);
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

TEST(LevelDataLoader, KeepsTheAuthoredConditionOrder) {
  auto levels = ParseLevels(R"({"levels":[{"levelID":4,"conditions":{"TimeLimit":60,"Distance":150}}]})", "t.json");
  ASSERT_EQ(levels[0].levelConditionsDict.size(), 2u);
  EXPECT_EQ(levels[0].levelConditionsDict.begin()->first, LevelCompletionCondition::TimeLimit);
}

TEST(LevelDataLoader, ErrorsNameTheFileAndTheField) {
  struct Case {
    const char* text;
    const char* message;
  };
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
