#include "game/gameplay/bounds_controller.h"

#include <algorithm>

#include "engine/render/drawable.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene.h"
#include "game/gameplay/character.h"
#include "game/gameplay/game_manager.h"
#include "game/ui/level_finished_window.h"

namespace game {

void BoundsController::HoldView(float seconds) { _heldUntil = scene().time.unscaledTime + seconds; }

bool BoundsController::IsViewHeld() const {
  // The game's end window shows over the game it ended, so the view stays where that game ended (the
  // avatar is already back at the start) until the window is closed.
  bool ended = LevelFinishedWindow::Exists() && LevelFinishedWindow::Instance()->IsOpen();
  return ended || scene().time.unscaledTime < _heldUntil;
}

void BoundsController::PostPhysicsUpdate() {
  if (IsViewHeld()) return;
  GameManager* manager = GameManager::Instance();
  Character* avatar = manager ? manager->GetCharacter() : nullptr;
  if (!avatar) return;
  float x = engine::DrawPosition(avatar->gameObject()).x;
  float y = transform().position().y;
  float halfWidth = transform().localScale().x / 2;
  float low = (_leftBorder ? _leftBorder->transform().position().x : 0.0f) + halfWidth;
  if (IsInfinteLevel || !_rightBorder) {
    x = std::max(x, low);
  } else {
    float high = _rightBorder->transform().position().x - halfWidth;
    x = std::clamp(x, low, std::max(low, high));
  }
  transform().SetPosition({x, y, 0});
}

void BoundsController::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_leftBorder);
  map.Remap(_rightBorder);
}

}  // namespace game
