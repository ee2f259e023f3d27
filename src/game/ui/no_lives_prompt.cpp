/*
 * Posts a fixed notice to the one-button popup, and does nothing when there is no popup.
 */
#include "game/ui/no_lives_prompt.h"

#include "game/ui/popup_window.h"

namespace game {

void NoLivesPrompt::Show() {
  if (OKPopupWindow* popup = OKPopupWindow::Instance())
    popup->ShowPopup(Message("No lives left", "Wait for a new life to come back, or get more in the shop."));
}

}  // namespace game
