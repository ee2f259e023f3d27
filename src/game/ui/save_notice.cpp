#include "game/ui/save_notice.h"

#include "game/profile/player_manager.h"

namespace game {

void SaveNotice::Update() {
  // Never made here: a scene without the profile has nothing to save.
  bool failing = PlayerManager::Exists() && PlayerManager::Instance()->IsSaveFailing();
  if (_notice->activeSelf() != failing) _notice->SetActive(failing);
}

}  // namespace game
