/*
 * Checks the level list against the player's progress and lives. Each test brings the profile into
 * a state first, then shows the screen and steps one frame, and reads the entries that were built
 * from that state. Progress decides an entry's state, height, frame and visible labels, while the
 * life count decides whether the play button leaves the list or opens the no-lives window.
 */
#include "game/ui/level_selection_screen.h"

#include "engine/ui/rect_transform.h"
#include "game/core/game_texts.h"
#include "menus_fixture.h"

namespace game {
namespace {

using menus_test::MenusTest;
using LevelSelectionScreenTest = MenusTest;

float Height(const LevelUI& entry) { return entry.gameObject().GetComponent<engine::RectTransform>()->sizeDelta.y; }

TEST_F(LevelSelectionScreenTest, ShowsTheThreeStatesOfALevel) {
  player().UnlockNextLevel(1);  // level 1 completed, level 2 playable, the rest locked
  made.levelSelection->ShowLevelSelectionScreen();
  host.Step();
  const auto& entries = made.levelSelection->levelsUI();
  ASSERT_EQ(entries.size(), 10u);
  struct Case {
    std::size_t index;
    LevelState state;
    float height;
    bool number, play;
    std::string text;
  };
  for (const auto& c : {Case{0, LevelState::Completed, 150, true, false, "Level Completed!"},
                        Case{1, LevelState::Unlocked, 300, true, true, ""},
                        Case{2, LevelState::Locked, 150, false, false, GameTexts::GetLevelLockedText(2)}}) {
    // Names the failing row, since the same expectations run for three entries.
    SCOPED_TRACE(c.index);
    const LevelUI& entry = *entries[c.index];
    EXPECT_EQ(entry.levelState(), c.state);
    EXPECT_EQ(Height(entry), c.height);
    EXPECT_EQ(Shown(entry._levelIDText.Get()), c.number);
    EXPECT_EQ(Shown(entry._levelUIButton.Get()), c.play);
    EXPECT_EQ(Shown(entry._levelUnlockedDescText.Get()), c.play);
    EXPECT_EQ(Shown(entry._levelLockedDescText.Get()), !c.play);
    if (!c.play) {
      // An unlocked entry hides this label, so its text is compared just for the other two states
      // and the empty string in the middle case is never used.
      EXPECT_EQ(entry._levelLockedDescText->text, c.text);
    }
    EXPECT_EQ(entry._levelUIFrame->sprite, GameResourcesDatabase::GetLevelStateFrame(c.state));
    EXPECT_NE(entry._levelUIFrame->sprite, nullptr);
    // The number is written even when its label is hidden: index 2 is locked and still holds "3".
    EXPECT_EQ(entry._levelIDText->text, std::to_string(c.index + 1));
  }
  // Level data is looked up by a number that starts at 1, so entry 1 asks for level 2.
  EXPECT_EQ(entries[1]->_levelUnlockedDescText->text,
            GameResourcesDatabase::GetLevelData(2)->GetConditionsDescriptionText());
  EXPECT_EQ(entries[2]->gameObject().name, "LevelUI2");
}

TEST_F(LevelSelectionScreenTest, ReusesItsEntriesAndRefreshesThemEveryTime) {
  made.levelSelection->ShowLevelSelectionScreen();
  host.Step();
  // Kept as a raw address to prove below that the second showing updates this same entry instead
  // of building another.
  const LevelUI* first = made.levelSelection->levelsUI()[0].Get();
  EXPECT_EQ(first->levelState(), LevelState::Unlocked);
  made.levelSelection->TurnOffScreen();
  player().UnlockNextLevel(1);
  made.levelSelection->ShowLevelSelectionScreen();
  host.Step();
  ASSERT_EQ(made.levelSelection->levelsUI().size(), 10u);
  EXPECT_EQ(made.levelSelection->levelsUI()[0].Get(), first);
  EXPECT_EQ(first->levelState(), LevelState::Completed);
  EXPECT_EQ(made.levelSelection->levelsUI()[1]->levelState(), LevelState::Unlocked);
}

TEST_F(LevelSelectionScreenTest, PlayWithNoLifeOpensTheNoLivesWindowAndStays) {
  SpendAllLives();
  made.levelSelection->ShowLevelSelectionScreen();
  host.Step();
  // On a new profile just level 1 is playable, so a single play button is showing under this name.
  Click("LevelUIButton");
  EXPECT_TRUE(made.noLivesWindow->IsOpen());
  EXPECT_TRUE(On(made.levelSelection));
}

TEST_F(LevelSelectionScreenTest, PlayWithALifeLeavesTheList) {
  made.levelSelection->ShowLevelSelectionScreen();
  host.Step();
  Click("LevelUIButton");
  EXPECT_FALSE(made.noLivesWindow->IsOpen());
  EXPECT_FALSE(On(made.levelSelection));
}

}  // namespace
}  // namespace game
