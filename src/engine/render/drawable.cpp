#include "engine/render/drawable.h"

#include <algorithm>

namespace engine {

void Drawable::OnEnable() { scene().Service<DrawList>().Add(this); }
void Drawable::OnDisable() { scene().Service<DrawList>().Remove(this); }

void DrawList::DrawAll(Graphics& graphics) {
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Drawable* a, const Drawable* b) { return a->sortingOrder < b->sortingOrder; });
  for (auto* d : items_) d->Draw(graphics);
}

}  // namespace engine
