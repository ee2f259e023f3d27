#include "game/ui/init_children_at_start.h"

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace game {

void InitChildrenAtStart::Start() { StartRoutine(WakeChildren()); }

engine::Routine InitChildrenAtStart::WakeChildren() {
  // A copy: waking a child may add or move children.
  std::vector<engine::GameObject*> children = gameObject().children();
  for (auto* child : children) child->SetActive(true);
  co_await engine::WaitForNextFrame{};
  for (auto* child : gameObject().children()) child->SetActive(false);
}

void PopupsCanvas::Awake() { scene().DontDestroyOnLoad(&gameObject()); }

}  // namespace game
