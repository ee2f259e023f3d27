/*
 * Connects the start button to opening the main menu and then closing the title screen, which
 * closes even without a menu instance.
 */
#include "game/ui/start_screen.h"

#include "game/ui/button_extensions.h"
#include "game/ui/main_menu_screen.h"

namespace game {

void StartScreen::Start() {
  ButtonExtensions::RegisterButton(_startButton.Get(), [this] { StartGame(); });
}

void StartScreen::StartGame() {
  if (auto* menu = MainMenuScreen::Instance()) menu->ShowMainMenu();
  OnBack();
}

void ShowStartScreen() {
  if (auto* screen = StartScreen::Instance()) screen->TurnOnScreen();
}

}  // namespace game
