/*
 * Backs the debug panel's buttons, passing their requests on to ProfileLink.
 */
#include "game/ui/test_ui.h"

#include "game/ui/level_selection_screen.h"
#include "game/ui/profile_link.h"

namespace game {

void TestUI::Awake() {
  Singleton<TestUI>::Awake();
  // An object that did not become the singleton's instance stops here, leaving its panel and
  // active state untouched.
  if (!IsInstance()) return;
  if (_testPanel) _testPanel->SetActive(false);
  gameObject().SetActive(false);
}

void TestUI::ChangeVisibiliyStatus() {
  _isVisible = !_isVisible;
  if (_testPanel) _testPanel->SetActive(_isVisible);
  if (_switchBtnTxt) _switchBtnTxt->text = _isVisible ? "TestPanel OFF" : "TestPanel ON";
}

void TestUI::UnlockAllLevels() {
  ProfileLink::UnlockAllLevels();
  // Showing the selection screen again after the unlock lets it present the new state.
  if (auto* screen = LevelSelectionScreen::Instance()) screen->ShowLevelSelectionScreen();
}

void TestUI::AddGems(int amount) { ProfileLink::AddCurrency(CurrencyType::Gems, amount); }

void TestUI::AddArtifacts(int amount) { ProfileLink::AddCurrency(CurrencyType::Artifacts, amount); }

void TestUI::AddLife() { ProfileLink::AddLives(1); }

}  // namespace game
