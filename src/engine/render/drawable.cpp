#include "engine/render/drawable.h"

#include <algorithm>

#include "engine/physics/rigid_body.h"
#include "engine/render/graphics.h"
#include "engine/scene/game_object.h"

namespace engine {

void Drawable::OnEnable() { scene().Service<DrawList>().Add(this); }
void Drawable::OnDisable() { scene().Service<DrawList>().Remove(this); }

void DrawList::DrawAll(Graphics& graphics) {
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Drawable* a, const Drawable* b) { return a->sortingOrder < b->sortingOrder; });
  CameraView view = camera() ? camera()->ViewFor(graphics.width(), graphics.height())
                             : CameraView{{}, 5, graphics.width(), graphics.height()};
  WorldRect visible = view.visible();
  drawn_ = culled_ = 0;
  for (auto* d : items_) {
    if (!d->inWorld()) {
      d->Draw(graphics);
      continue;
    }
    auto* w = static_cast<WorldDrawable*>(d);
    if (!w->WorldBounds().Overlaps(visible)) {
      ++culled_;
      continue;
    }
    ++drawn_;
    w->DrawWorld(graphics, view);
  }
}

Vector2 DrawPosition(const GameObject& object) {
  Vector2 p = object.transform().position();
  if (auto* body = object.GetComponentInParent<RigidBody>(); body && body->body())
    p += body->InterpolatedPosition() - body->position();
  return p;
}

}  // namespace engine
