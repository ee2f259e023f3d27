#include "game/ui/game_pause.h"

#include <stdexcept>
#include <string>

#include "engine/host/host.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/core/game_texts.h"
#include "game/gameplay/character.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/rope_system.h"
#include "game/profile/player_manager.h"
#include "game/ui/game_ui.h"
#include "game/ui/main_menu_screen.h"
#include "game/ui/popup_window.h"

namespace game {
namespace {

// Inactive objects too: the settings screen is off until opened.
engine::GameObject* FindObjectAnywhereForPause(engine::GameObject* object, const std::string& name) {
  if (object->name == name) return object;
  for (auto* child : object->children())
    if (auto* found = FindObjectAnywhereForPause(child, name)) return found;
  return nullptr;
}

engine::GameObject* FindSettingsScreenForPause(const engine::Scene& scene) {
  for (auto* root : scene.roots())
    if (auto* found = FindObjectAnywhereForPause(root, GamePause::SETTINGS_SCREEN_NAME)) return found;
  return nullptr;
}

// What the back key presses when it is up, topmost first: a window's way out, then a screen's back.
// The boosts window closes into the game it was opened for, without a boost.
// An advert is closed only once it offers its close button.
constexpr const char* BACK_KEY_BUTTONS[] = {"CloseAdButton",
                                            "DeclineButton",
                                            "OKPopupWindow/ConfirmButton",
                                            "NoLivesWindow/OkButton",
                                            "LevelFinishedWindow/MainMenuButton",
                                            "BoostsWindow/ContinueButton",
                                            "BackButton"};

}  // namespace

bool GamePause::GameInProgress() { return GameManager::Exists() && GameManager::Instance()->IsGameStarted; }

bool GamePause::IsPaused() const { return _pauseOverlay && _pauseOverlay->activeSelf(); }

void GamePause::Awake() {
  Singleton::Awake();
  if (!IsInstance()) return;
  if (_pauseButton) _pauseClick = _pauseButton->onClick.Subscribe([this] { Pause(); });
  if (_resumeButton) _resumeClick = _resumeButton->onClick.Subscribe([this] { Resume(); });
  if (_mainMenuButton) _mainMenuClick = _mainMenuButton->onClick.Subscribe([this] { LeaveToMainMenu(); });
  if (_settingsButton) _settingsClick = _settingsButton->onClick.Subscribe([this] { OpenSettings(); });
  // Away or out of focus, the game waits behind the overlay for the player to come back and resume.
  _applicationPaused = scene().ApplicationPaused.Subscribe([this](bool paused) {
    if (paused) Pause();
  });
  _focusChanged = scene().FocusChanged.Subscribe([this](bool focused) {
    if (!focused) Pause();
  });
}

void GamePause::OnDestroy() {
  _pauseClick.Reset();
  _resumeClick.Reset();
  _mainMenuClick.Reset();
  _settingsClick.Reset();
  _applicationPaused.Reset();
  _focusChanged.Reset();
  Singleton::OnDestroy();
}

void GamePause::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_pauseButton);
  map.Remap(_pauseOverlay);
  map.Remap(_resumeButton);
  map.Remap(_mainMenuButton);
  map.Remap(_settingsButton);
}

void GamePause::Update() {
  bool inPlay = GameInProgress() && !GameUI::MenuScreenOn();
  bool paused = IsPaused();
  // A game that ended under the overlay (a signal, a reset) leaves nothing paused.
  if (paused && !GameInProgress()) Resume();
  if (_pauseButton && _pauseButton->gameObject().activeSelf() != (inPlay && !paused))
    _pauseButton->gameObject().SetActive(inPlay && !paused);
  // Space and Enter are the game's press in play only; over a menu, a window or the overlay the
  // interface takes them, so a key held there never throws the line later.
  scene().input.keysForGame = inPlay && !IsPaused();
  if (scene().input.BackWentDown()) {
    scene().input.TakeBack();
    HandleBack();
  }
}

void GamePause::HandleBack() {
  if (IsPaused()) {
    // The question before leaving, over the overlay, is answered "Stay" as its own button would.
    if (YesNoPopupWindow* popup = YesNoPopupWindow::Exists() ? YesNoPopupWindow::Instance() : nullptr;
        popup && popup->IsOpen()) {
      popup->DeclineAndCloseWindow();
      return;
    }
    // The settings screen opened over the overlay closes first, as its own back button would.
    engine::GameObject* settings = FindSettingsScreenForPause(scene());
    if (!settings || !settings->activeInHierarchy()) {
      Resume();
      return;
    }
    auto& ui = scene().Service<engine::UiSystem>();
    std::string back = std::string(SETTINGS_SCREEN_NAME) + "/BackButton";
    if (!ui.FindShown(back) || !ui.Click(back)) settings->SetActive(false);
    return;
  }
  auto& ui = scene().Service<engine::UiSystem>();
  for (const char* name : BACK_KEY_BUTTONS) {
    if (!ui.FindShown(name)) continue;
    try {
      if (ui.Click(name)) return;
    } catch (const std::runtime_error&) {
      // Covered by something over it: the next way out is tried.
    }
  }
  if (GameInProgress() && !GameUI::MenuScreenOn()) Pause();
  // Nothing above the main menu to close: back from it is leaving the game.
  else if (MainMenuScreen* menu = MainMenuScreen::Instance(); menu && menu->gameObject().activeInHierarchy())
    menu->AskToQuit();
  // Nothing at all to close (the start screen): a page goes back to the page before.
  else if (!GameInProgress())
    engine::LeaveApp();
}

void GamePause::Pause() {
  if (!GameInProgress() || IsPaused() || !_pauseOverlay) return;
  engine::GameObject& overlay = *_pauseOverlay;
  overlay.SetAsLastSibling();
  overlay.SetActive(true);
  if (_pauseButton) _pauseButton->gameObject().SetActive(false);
  bool settings = FindSettingsScreenForPause(scene()) != nullptr;
  if (_settingsButton) _settingsButton->gameObject().SetActive(settings);
  // The panel ends under its last button.
  if (engine::GameObject* panel = overlay.FindChild("Panel"))
    if (auto* rect = panel->GetComponent<engine::RectTransform>()) rect->sizeDelta.y = settings ? 660.0f : 504.0f;
  // A press held into the pause ends there: its release never lets go of the line.
  scene().input.TakeHeldForInterface();
  scene().time.paused = true;
  OnPauseChanged.Invoke(true);
}

void GamePause::Resume() {
  if (!IsPaused()) return;
  _pauseOverlay->SetActive(false);
  if (engine::GameObject* settings = FindSettingsScreenForPause(scene())) settings->SetActive(false);
  // The shop opened from the top bar mid-flight still holds the world.
  scene().time.paused = GameInProgress() && GameUI::MenuScreenOn();
  // The pause took the press that holds the line: the line follows the pointer as it is now.
  if (GameInProgress())
    if (Character* avatar = GameManager::Instance()->GetCharacter())
      if (RopeSystem* rope = avatar->gameObject().GetComponent<RopeSystem>()) rope->FollowPointerOnResume();
  OnPauseChanged.Invoke(false);
}

bool GamePause::LeavingCostsALife() const {
  if (!GameInProgress()) return false;
  GameManager* manager = GameManager::Instance();
  const Character* avatar = manager->GetCharacter();
  return manager->IsCampaignMode() && avatar && avatar->IsSwinging;
}

void GamePause::LeaveToMainMenu() {
  // Free in flight, the way out of the pause would undo every fall into the water: the lives, their
  // shop offers and the no-lives window would mean nothing.
  if (!LeavingCostsALife()) {
    LeaveNow();
    return;
  }
  YesNoPopupWindow* popup = YesNoPopupWindow::Exists() ? YesNoPopupWindow::Instance() : nullptr;
  auto leave = [this] {
    if (LeavingCostsALife()) PlayerManager::Instance()->OnPlayerDied();
    LeaveNow();
  };
  if (!popup) {
    leave();
    return;
  }
  popup->ShowPopup(Message(GameTexts::LEAVE_LEVEL_TITLE_TEXT, GameTexts::LEAVE_LEVEL_BODY_TEXT, GameTexts::LEAVE_TEXT,
                           leave, GameTexts::STAY_TEXT));
}

void GamePause::LeaveNow() {
  // Ended first, so the resume lets go of no line for a game that is over.
  if (GameManager::Exists()) GameManager::Instance()->LeaveGame();
  Resume();
  if (MainMenuScreen* menu = MainMenuScreen::Instance()) {
    menu->RefreshDoubleIncomeButton();
    menu->TurnOnScreen();
  }
}

void GamePause::OpenSettings() {
  engine::GameObject* settings = FindSettingsScreenForPause(scene());
  if (!settings) return;
  settings->SetAsLastSibling();
  settings->SetActive(true);
}

}  // namespace game
