#include "game/ui/no_lives_window.h"

#include "game/core/numeric_extensions.h"
#include "game/profile/player_manager.h"
#include "game/ui/button_extensions.h"
#include "game/ui/shop_screen.h"

namespace game {

void NoLivesWindow::Start() {
  ButtonExtensions::RegisterButton(_okButton.Get(), [this] { CloseWindow(); });
  ButtonExtensions::RegisterButton(_getMoreLivesButton.Get(), [this] { ShowShopWindow(); });
}

void NoLivesWindow::Update() {
  if (!IsOpen()) return;
  PlayerManager* player = PlayerManager::Exists() ? PlayerManager::Instance() : nullptr;
  _livesRegenerationTimeLeft = player ? player->GetTimeToRegenerateLife() : 0;
  // The profile may credit the life earlier in the same frame and already count down to the next
  // one; a life in hand closes the window all the same.
  if (player && player->HasEnoughLives()) _livesRegenerationTimeLeft = 0;
  if (_livesRegenerationTimeLeft == 0) CloseWindow();
  if (_livesTimerText) _livesTimerText->text = NumericExtensions::ConvertToTimeStringAuto(_livesRegenerationTimeLeft);
}

void NoLivesWindow::ShowShopWindow() {
  CloseWindow();
  if (auto* shop = ShopScreen::Instance()) shop->ShowShopScreen(ShopType::Misc);
}

}  // namespace game
