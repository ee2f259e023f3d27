#include "engine/render/drawable.h"

#include <algorithm>

#include "engine/physics/rigid_body.h"
#include "engine/render/graphics.h"
#include "engine/scene/game_object.h"

namespace engine {

void Drawable::OnEnable() { scene().Service<DrawList>().Add(this); }
void Drawable::OnDisable() { scene().Service<DrawList>().Remove(this); }

void DrawList::Add(Drawable* d) {
  if (d->drawSlot_.listed()) return;
  d->drawSlot_.index = static_cast<int>(items_.size());
  items_.push_back(d);
}

void DrawList::Remove(Drawable* d) {
  if (!d->drawSlot_.listed()) return;
  items_[static_cast<std::size_t>(d->drawSlot_.index)] = nullptr;
  d->drawSlot_.index = -1;
  if (++gaps_ * 2 > items_.size()) CloseGaps();
}

void DrawList::CloseGaps() {
  if (gaps_ > 0) std::erase(items_, nullptr);
  gaps_ = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->drawSlot_.index = static_cast<int>(i);
}

void DrawList::DrawAll(Graphics& graphics) {
  if (gaps_ > 0) std::erase(items_, nullptr);
  gaps_ = 0;
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Drawable* a, const Drawable* b) { return a->sortingOrder < b->sortingOrder; });
  CloseGaps();
  CameraView view = ViewFor(graphics);
  WorldRect visible = view.visible();
  drawn_ = culled_ = 0;
  for (auto* d : items_) {
    if (!d) continue;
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

CameraView DrawList::ViewFor(const Graphics& graphics) const {
  return camera() ? camera()->ViewFor(graphics.width(), graphics.height())
                  : CameraView{{}, 5, graphics.width(), graphics.height()};
}

Vector2 DrawPosition(const GameObject& object) {
  Vector2 p = object.transform().position();
  if (auto* body = object.GetComponentInParent<RigidBody>(); body && body->body())
    p += body->InterpolatedPosition() - body->position();
  return p;
}

}  // namespace engine
