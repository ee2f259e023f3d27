/*
 * Checks drawing, upgrading and switching skills through the skills screen. Open sets the
 * artifacts before it shows the screen, and the draw and upgrade buttons then charge that balance.
 * A draw adds a skill the player does not own yet, at level one, and an upgrade raises an owned
 * one. The entries in skillsUI() are read back to see that the screen follows the profile.
 */
#include "game/ui/skills_screen.h"

#include <set>

#include "game/core/constants.h"
#include "game/core/game_texts.h"
#include "game/ui/profile_link.h"
#include "menus_fixture.h"

namespace game {
namespace {

using menus_test::MenusTest;

struct SkillsScreenTest : MenusTest {
  void Open(int artifacts) {
    SetBalance(CurrencyType::Artifacts, artifacts);
    made.skills->ShowSkillsScreen();
    host.Step();
  }
  int Artifacts() { return ProfileLink::CurrencyAmount(CurrencyType::Artifacts); }
  ButtonWithCurrencyCost& DrawButton() { return *made.skills->_drawNewSkillButton; }
};

TEST_F(SkillsScreenTest, FirstDrawGivesOneFlashingSkillAtLevelOne) {
  // Exactly the price of one draw, so the balance must end at 0.
  Open(300);
  EXPECT_TRUE(On(made.skills->_noSkillsText.Get()));
  EXPECT_TRUE(On(&DrawButton()));
  Click("DrawNewSkillButton");
  EXPECT_EQ(Artifacts(), 0);
  ASSERT_EQ(player().GetPlayerSkills().size(), 1u);
  EXPECT_EQ(player().GetPlayerSkills()[0]->Level, 1);
  EXPECT_FALSE(On(made.skills->_noSkillsText.Get()));
  const SkillUI& entry = *made.skills->skillsUI()[0];
  EXPECT_TRUE(On(&entry));
  host.RunFor(0.6f);
  // Halfway to green: red and blue have dropped, green has not.
  engine::Color color = entry._frameImage->color;
  EXPECT_LT(color.r, 0.9f);
  EXPECT_GT(color.g, 0.99f);
  // By now the flash is over and the frame has its full red again.
  host.RunFor(2);
  EXPECT_EQ(entry._frameImage->color.r, 1.0f);
}

TEST_F(SkillsScreenTest, DrawsNeverRepeatAndTheButtonGoesAfterTheSixth) {
  Open(6 * Constants::SKILL_COST.cost);
  std::set<SkillType> drawn;
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(On(&DrawButton())) << i;
    DrawButton().OnClick();
    host.Step();
    ASSERT_EQ(player().GetPlayerSkills().size(), static_cast<std::size_t>(i + 1));
    // A draw that repeated a skill could raise its level, so the owned ones must all still be at
    // 1.
    for (Skill* skill : player().GetPlayerSkills()) EXPECT_EQ(skill->Level, 1);
    drawn.insert(made.skills->skillsUI()[0]->currentSkill()->SkillType());
  }
  // The set drops duplicates, so a size of 6 means six different skills.
  std::set<SkillType> owned;
  for (Skill* skill : player().GetPlayerSkills()) owned.insert(skill->SkillType());
  EXPECT_EQ(owned.size(), 6u);
  EXPECT_FALSE(On(&DrawButton()));
  EXPECT_EQ(Artifacts(), 0);
  EXPECT_EQ(made.skills->skillsUI().size(), 6u);
}

TEST_F(SkillsScreenTest, DrawButtonNeedsTheWholePrice) {
  // One short of the price; the added artifact enables the button with no new show or frame.
  Open(299);
  EXPECT_FALSE(DrawButton().IsInteractable());
  player().AddCurrency(CurrencyType::Artifacts, 1);
  EXPECT_TRUE(DrawButton().IsInteractable());
}

TEST_F(SkillsScreenTest, UpgradesChargeTheShownPriceUpToMax) {
  // Upgrading a skill the player lacks gives it to them, so the screen has an entry to work on.
  player().UpgradeSkill(SkillType::Cape);
  Open(1000000);
  SkillUI& entry = *made.skills->skillsUI()[0];
  Skill& cape = *entry.currentSkill();
  ButtonWithCurrencyCost& upgrade = *entry._upgradeSkillButton;
  while (!cape.HasReachedMaxLevel()) {
    // The price is read before the click, because the click raises the level and the next price
    // may differ.
    int price = cape.GetUpgradeCost().cost;
    EXPECT_EQ(upgrade._currencyCost, price);
    int before = Artifacts();
    upgrade.OnClick();
    EXPECT_EQ(before - Artifacts(), price);
    EXPECT_EQ(entry._levelText->text, GameTexts::GetSkillLevelText(cape.Level, cape.GetMaxLevel()));
  }
  EXPECT_TRUE(upgrade.isMaxedOut());
  EXPECT_FALSE(upgrade.IsInteractable());
  EXPECT_EQ(upgrade._currencyViewData.CurrencyValueText->text, "MAX");
}

TEST_F(SkillsScreenTest, TheVisibleSwitchFlipsTheSkill) {
  player().UpgradeSkill(SkillType::RopeLength);
  player().ActivateSkill(SkillType::RopeLength);
  Open(0);
  SkillUI& entry = *made.skills->skillsUI()[0];
  EXPECT_TRUE(On(entry._activateSkillButton.Get()));
  EXPECT_FALSE(On(entry._deactivateSkillButton.Get()));
  // The button named Activate is the one shown while the skill is active, and pressing it turns
  // the skill off.
  Click("ActivateSkillButton");
  EXPECT_FALSE(entry.currentSkill()->IsActive());
  EXPECT_FALSE(player().Player().GetSkill(SkillType::RopeLength)->IsActive());
  EXPECT_FALSE(On(entry._activateSkillButton.Get()));
  EXPECT_TRUE(On(entry._deactivateSkillButton.Get()));
  Click("DeactivateSkillButton");
  EXPECT_TRUE(entry.currentSkill()->IsActive());
}

}  // namespace
}  // namespace game
