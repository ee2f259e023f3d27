/*
 * Checks the plain data and text helpers the game builds its screens from: enum names and lists,
 * number and time formats, rich-text sentences, sprite tags and tuned tables. No scene or host is
 * created, so each test calls static functions and compares the exact result. The expected strings
 * include tags, spaces and punctuation, so a change to any wording or markup has to be made here
 * too.
 */
#include <gtest/gtest.h>

#include "game/core/constants.h"
#include "game/core/enums.h"
#include "game/core/game_texts.h"
#include "game/core/layers.h"
#include "game/core/numeric_extensions.h"
#include "game/core/sprites.h"

using namespace game;

TEST(Enums, PrettyNamesSplitWordsAndKeepDigitsOnTheWordBefore) {
  EXPECT_EQ(Enums::GetPrettyEnumName(BoostType::None), "None");
  EXPECT_EQ(Enums::GetPrettyEnumName(BoostType::BouncyPlatform), "Bouncy Platform");
  EXPECT_EQ(Enums::GetPrettyEnumName(SkillType::LivesRegenerationTime), "Lives Regeneration Time");
  EXPECT_EQ(Enums::GetPrettyEnumName(ShopItemType::GemsPack), "Gems Pack");
  EXPECT_EQ(Enums::GetPrettyEnumName(TutorialStep::Step1ShowTutorial), "Step1 Show Tutorial");
  EXPECT_EQ(Enums::GetEnumName(CurrencyType::Artifacts), "Artifacts");
}

// Values count up from zero without gaps, so the digit in a tutorial step's name is one more than
// its value: Step4TutorialFinished is 3.
TEST(Enums, ValuesAreDenseAndInOrder) {
  auto skills = Enums::GetEnumValues<SkillType>();
  ASSERT_EQ(skills.size(), 6u);
  EXPECT_EQ(skills.front(), SkillType::RopeLength);
  EXPECT_EQ(skills.back(), SkillType::LivesLimit);
  EXPECT_EQ(static_cast<int>(TutorialStep::Step4TutorialFinished), 3);
  // Starts at zero, so finding LivesLimit afterwards proves that the parse wrote it. Letter case
  // is ignored.
  SkillType parsed{};
  EXPECT_TRUE(Enums::TryParse("livesLIMIT", parsed));
  EXPECT_EQ(parsed, SkillType::LivesLimit);
}

namespace {
// Stands in for a UI button with just the two calls the wiring template makes on it.
struct FakeButton {
  std::vector<std::function<void()>> listeners;
  void RemoveAllListeners() { listeners.clear(); }
  void AddListener(std::function<void()> f) { listeners.push_back(std::move(f)); }
};
}  // namespace

TEST(Enums, InitButtonsWiresEachButtonToItsValueAndRefusesExtraButtons) {
  FakeButton a, b, c;
  a.AddListener([] {});
  std::vector<FakeButton*> buttons{&a, &b, &c};
  std::vector<ShopType> clicked;
  try {
    // Buttons are wired in enum order and the throw comes only when the types run out. With three
    // buttons for two types, a and b keep their new listeners and c is left untouched.
    Enums::InitButtonsWithEnumType<ShopType>(&buttons, [&](ShopType t) { clicked.push_back(t); });
    FAIL() << "three buttons for two shop types must fail";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "InitButtonsWithEnumType -- There are more buttons to register than types in ShopType.");
  }
  ASSERT_EQ(a.listeners.size(), 1u);  // the old listener is gone
  // The callback passed in above was a temporary, so each listener must hold its own copy of it
  // together with its own shop type.
  a.listeners[0]();
  b.listeners[0]();
  EXPECT_EQ(clicked, (std::vector<ShopType>{ShopType::Misc, ShopType::Premium}));
  EXPECT_TRUE(c.listeners.empty());

  std::vector<FakeButton*> none;
  Enums::InitButtonsWithEnumType<ShopType>(&none, [](ShopType) {});
  // A null list is accepted like an empty one. The cast is needed because a bare nullptr gives the
  // template no button type to deduce.
  Enums::InitButtonsWithEnumType<ShopType>(static_cast<std::vector<FakeButton*>*>(nullptr), [](ShopType) {});
  EXPECT_THROW(Enums::InitButtonsWithEnumType<int>(&buttons, [](int) {}), std::invalid_argument);
}

TEST(NumericExtensions, TimeFormats) {
  struct Case {
    unsigned int seconds;
    const char* text;
  };
  // Hours appear from 3600 seconds on: 3599 is 59:59 and 3661 is 01:01:01. Two digits are a
  // minimum, not a limit, so 360000 seconds shows 100 hours.
  for (auto [seconds, text] : {Case{0, "00:00"}, Case{59, "00:59"}, Case{90, "01:30"}, Case{3599, "59:59"},
                               Case{3600, "01:00:00"}, Case{3661, "01:01:01"}, Case{360000, "100:00:00"}})
    EXPECT_EQ(NumericExtensions::ConvertToTimeStringAuto(seconds), text) << seconds;
  // This format has no hours, so 6000 seconds stay 100 minutes.
  EXPECT_EQ(NumericExtensions::ConvertToTimeStringMSFormat(6000), "100:00");
}

TEST(NumericExtensions, ThousandsFormat) {
  struct Case {
    std::int64_t number;
    const char* text;
  };
  // The minus sign must not count as a digit, or -999 would gain a space. INT64_MIN has no
  // positive counterpart in 64 bits, so simply negating the number would overflow.
  for (auto [number, text] : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1 000"}, Case{1234567, "1 234 567"},
                              Case{-1234, "-1 234"}, Case{-999, "-999"}, Case{INT64_MIN, "-9 223 372 036 854 775 808"}})
    EXPECT_EQ(NumericExtensions::ConvertToThousandsFormat(number), text) << number;
}

TEST(GameTexts, Sentences) {
  // Fragments such as this one begin with a space or a comma because they are joined onto a
  // sentence before them.
  EXPECT_EQ(GameTexts::GetTimeLimitText(90), " in <color=orange>01:30</color><sprite name=\"TimeLimit\">");
  EXPECT_EQ(GameTexts::GetLevelLockedText(3), "Complete Level <color=green>3</color> to unlock!");
  EXPECT_EQ(GameTexts::GetNextDistanceTargetText(150), "Can you reach <color=orange>150</color> m?");
  EXPECT_EQ(GameTexts::GetSkillLevelText(2, 5), "<b>Level</b> <color=orange>2</color>/5");
  EXPECT_EQ(GameTexts::GetCollectCoinsText(10), "Collect <color=orange>10</color> coins<sprite name=\"Coins\">");
  // A single coin takes the singular.
  EXPECT_EQ(GameTexts::GetCollectCoinsText(1), "Collect <color=orange>1</color> coin<sprite name=\"Coins\">");
  EXPECT_EQ(GameTexts::GetAlsoCollectCoinsText(12), ", collect <color=orange>12</color> coins<sprite name=\"Coins\">");
  EXPECT_EQ(GameTexts::GetWithinLengthText(100), " within <color=orange>100</color> m");
  EXPECT_EQ(GameTexts::GetReachDistanceText(200), "Reach <color=orange>200</color>m<sprite name=\"Distance\">");
  EXPECT_EQ(GameTexts::GetRopesLimitText(5), " using less than <color=orange>5</color><sprite name=\"RopeUseLimit\">");
  EXPECT_EQ(GameTexts::GetTutorialText(TutorialStep::Step2Jump), "Tap to jump");
  EXPECT_EQ(GameTexts::GetTutorialText(TutorialStep::Step3ThrowLine), "Tap and Hold to throw line");
  EXPECT_FALSE(GameTexts::GetTutorialText(TutorialStep::Step1ShowTutorial));
  EXPECT_FALSE(GameTexts::GetTutorialText(TutorialStep::Step4TutorialFinished));
  EXPECT_EQ(GameTexts::GetSkillsDescription(SkillType::LivesLimit), "Max<sprite name=\"Lives\"> limit increased");
  // A value outside the enum gives no text, where the sprite lookup below gives an empty string.
  EXPECT_FALSE(GameTexts::GetSkillsDescription(static_cast<SkillType>(42)));
}

TEST(Sprites, LookupsGiveTagsOrEmpty) {
  EXPECT_EQ(Sprites::gemsSprite, "<sprite name=\"Gems\">");
  EXPECT_EQ(Sprites::GetSkillIcon(SkillType::LivesRegenerationTime), Sprites::GetSkillIcon(SkillType::LivesLimit));
  EXPECT_EQ(Sprites::GetCurrencySprite(static_cast<CurrencyType>(7)), "");
  EXPECT_EQ(Sprites::GetLevelConditionSprite(LevelCompletionCondition::RopeUseLimit),
            Sprites::ropeUseLimitConditionSprite);
}

TEST(Constants, TablesHoldTheTunedValues) {
  const auto& skills = Constants::SKILLS_DATA();
  ASSERT_EQ(skills.size(), 6u);
  EXPECT_TRUE(skills.at(SkillType::FirstJumpForce).isVector);
  EXPECT_EQ(skills.at(SkillType::FirstJumpForce).vectorBaseValue, (engine::Vector2{0.75f, 1.0f}));
  EXPECT_FLOAT_EQ(skills.at(SkillType::LivesRegenerationTime).upgradeFactorValue, -20.0f);
  EXPECT_EQ(Constants::BOOSTS_ACTIVATION_COST, CurrencyData(CurrencyType::Gems, 5));
  // Masks are single bits, not layer numbers: 1024 is 1 shifted by 10 and 131072 is 1 shifted by
  // 17.
  EXPECT_EQ(Layers::HookMask, 1024);
  EXPECT_EQ(Layers::PlayerFeetMask, 131072);
}
