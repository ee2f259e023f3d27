/*
 * Checks what a level derives from its completion conditions, endless flag and length: the goal
 * text, the distance that ends it, the coins it asks for and the short value labels. Each
 * LevelData is built in place from an id, the flag, pairs of condition and value, and a length, so
 * the cases share no state. The last test covers the random helpers; it sets no seed, so it
 * asserts only what must hold for whatever is drawn.
 */
#include "game/level/level_data.h"

#include <gtest/gtest.h>

#include "game/level/collections_extensions.h"
#include "game/level/randomizer.h"

using namespace game;
using C = LevelCompletionCondition;

TEST(LevelData, LengthAndDescriptionFollowTheConditions) {
  LevelData coinsWithLength{1, false, {{C::Coins, 20}}, 300};
  EXPECT_TRUE(coinsWithLength.DoesLevelHasSpecifiedLength());
  EXPECT_TRUE(coinsWithLength.ShouldShowDistanceDisplayOnLevel());
  // The coins are the goal; the length is where the level ends.
  EXPECT_EQ(coinsWithLength.GetConditionsDescriptionText(),
            "Collect <color=orange>20</color> coins<sprite name=\"Coins\"> within <color=orange>300</color> m");

  // A length of 0 with no distance goal drops the "within" part.
  LevelData coinsOnly{2, false, {{C::Coins, 20}}, 0};
  EXPECT_EQ(coinsOnly.GetConditionsDescriptionText(), "Collect <color=orange>20</color> coins<sprite name=\"Coins\">");

  // The text leads with the distance although the coins are written first here: its order is fixed
  // by the kind of condition.
  LevelData coinsAndDistance{5, false, {{C::Coins, 12}, {C::Distance, 200}}, 0};
  EXPECT_EQ(coinsAndDistance.GetConditionsDescriptionText(),
            "Reach <color=orange>200</color>m<sprite name=\"Distance\">, collect <color=orange>12</color> coins<sprite "
            "name=\"Coins\">");

  // With neither coins nor distance asked for, the length itself becomes the goal: 150 stands
  // where a distance condition would, and 60 seconds print as 01:00.
  LevelData lengthOnly{6, false, {{C::TimeLimit, 60}}, 150};
  EXPECT_EQ(lengthOnly.GetConditionsDescriptionText(),
            "Reach <color=orange>150</color>m<sprite name=\"Distance\"> in <color=orange>01:00</color><sprite "
            "name=\"TimeLimit\">");

  LevelData endless{3, true, {{C::Coins, 40}}, 0};
  EXPECT_EQ(endless.GetConditionsDescriptionText(), "Collect <color=orange>40</color> coins<sprite name=\"Coins\">");
  EXPECT_FALSE(endless.DoesLevelHasSpecifiedLength());
  EXPECT_FALSE(endless.ShouldShowDistanceDisplayOnLevel());

  // The distance condition beats the length: 200 is the level's length, not 500. The 90 seconds
  // print as 01:30.
  LevelData timed{4, false, {{C::Distance, 200}, {C::TimeLimit, 90}, {C::RopeUseLimit, 12}}, 500};
  EXPECT_EQ(timed.GetLevelLength(), 200);
  EXPECT_EQ(timed.GetConditionsDescriptionText(),
            "Reach <color=orange>200</color>m<sprite name=\"Distance\">"
            " using less than <color=orange>12</color><sprite name=\"RopeUseLimit\">"
            " in <color=orange>01:30</color><sprite name=\"TimeLimit\">");
  EXPECT_EQ(timed.GetCoinsCount(), 0);
  // A condition the level lacks tests as false, so check the result before reading its value.
  EXPECT_FALSE(timed.GetCondition(C::Coins));
  EXPECT_EQ(timed.GetCondition(C::TimeLimit)->value, 90);
}

TEST(LevelData, ValueDescriptions) {
  EXPECT_EQ(LevelCondition(C::Coins, 30).GetValueDesc(), "30 pts");
  EXPECT_EQ(LevelCondition(C::Distance, 200).GetValueDesc(), "200 m");
  EXPECT_EQ(LevelCondition(C::RopeUseLimit, 5).GetValueDesc(), "5 ropes");
  EXPECT_EQ(LevelCondition(C::RopeUseLimit, 1).GetValueDesc(), "1 rope");
  // Minutes do not roll over into hours.
  EXPECT_EQ(LevelCondition(C::TimeLimit, 3600).GetValueDesc(), "60:00");
  EXPECT_EQ(LevelCondition(static_cast<C>(9), 1).GetValueDesc(), "");
}

TEST(Randomness, RangesAndRandomItems) {
  std::vector<int> list{1, 2, 3, 4, 5};
  EXPECT_EQ(Randomizer::GetRandomElement(std::vector<int*>{}), nullptr);
  // Asking for more than there is gives every item once. The order is random, hence the sort
  // before comparing.
  auto all = CollectionsExtensions::GetNRandomItems(list, 10);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, list);
  EXPECT_TRUE(CollectionsExtensions::GetNRandomItems(list, 0).empty());
  auto three = CollectionsExtensions::GetNRandomItems(list, 3);
  std::sort(three.begin(), three.end());
  // On a sorted range std::unique returns the end only if no two neighbours are equal, so the
  // three picks are distinct.
  EXPECT_EQ(std::unique(three.begin(), three.end()), three.end());
  for (int i = 0; i < 200; ++i) {
    // The whole-number range leaves out its upper bound; the float check below accepts both ends.
    int n = Randomizer::GetRandomNumber(0, 2);
    EXPECT_TRUE(n == 0 || n == 1);
    float f = Randomizer::GetRandomNumber(1.5f, 2.5f);
    EXPECT_GE(f, 1.5f);
    EXPECT_LE(f, 2.5f);
  }
}
