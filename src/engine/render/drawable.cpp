/*
 * Keeps the scene's drawables in one list and draws them in order, culling world ones against the
 * view. Each drawable stores its own index there, so removal needs no search, but whatever moves
 * entries must renumber them. DrawPosition smooths objects riding a physics body.
 */
#include "engine/render/drawable.h"

#include <algorithm>

#include "engine/physics/rigid_body.h"
#include "engine/render/graphics.h"
#include "engine/scene/game_object.h"

namespace engine {

void Drawable::OnEnable() { scene().Service<DrawList>().Add(this); }
void Drawable::OnDisable() { scene().Service<DrawList>().Remove(this); }

void DrawList::Add(Drawable* d) {
  if (d->_drawSlot.listed()) return;
  d->_drawSlot.index = static_cast<int>(_items.size());
  _items.push_back(d);
}

void DrawList::Remove(Drawable* d) {
  if (!d->_drawSlot.listed()) return;
  _items[static_cast<std::size_t>(d->_drawSlot.index)] = nullptr;
  d->_drawSlot.index = -1;
  // With 10 entries the sixth gap closes them: 12 > 10.
  if (++_gaps * 2 > _items.size()) CloseGaps();
}

void DrawList::CloseGaps() {
  if (_gaps > 0) std::erase(_items, nullptr);
  _gaps = 0;
  for (std::size_t i = 0; i < _items.size(); ++i) _items[i]->_drawSlot.index = static_cast<int>(i);
}

void DrawList::DrawAll(Graphics& graphics) {
  // Nulls go before the sort, whose comparison dereferences every entry; CloseGaps afterwards only
  // renumbers.
  if (_gaps > 0) std::erase(_items, nullptr);
  _gaps = 0;
  std::stable_sort(_items.begin(), _items.end(),
                   [](const Drawable* a, const Drawable* b) { return a->sortingOrder < b->sortingOrder; });
  CloseGaps();
  CameraView view = ViewFor(graphics);
  WorldRect visible = view.visible();
  _drawn = _culled = 0;
  for (auto* d : _items) {
    if (!d) continue;
    if (!d->inWorld()) {
      d->Draw(graphics);
      continue;
    }
    // The cast relies on _inWorld being set only in a WorldDrawable.
    auto* w = static_cast<WorldDrawable*>(d);
    if (!w->WorldBounds().Overlaps(visible)) {
      ++_culled;
      continue;
    }
    ++_drawn;
    w->DrawWorld(graphics, view);
  }
}

CameraView DrawList::ViewFor(const Graphics& graphics) const {
  return camera() ? camera()->ViewFor(graphics.width(), graphics.height())
                  : CameraView{{}, 5, graphics.width(), graphics.height()};
}

Vector2 DrawPosition(const GameObject& object) {
  Vector2 p = object.transform().position();
  // Adds the body's lag instead of replacing the position, so children keep their offset: body at
  // 10 drawn at 9.6, child at 12 drawn at 11.6.
  if (auto* body = object.GetComponentInParent<RigidBody>(); body && body->body())
    p += body->InterpolatedPosition() - body->position();
  return p;
}

}  // namespace engine
