/*
 * Raises an object just enough to keep its target's drawn position under a line above the resting
 * place. Start records that place, then each frame recomputes the needed lift, eases towards it
 * and writes the world position.
 */
#include "engine/render/vertical_follow.h"

#include <algorithm>
#include <cmath>

#include "engine/render/drawable.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene.h"

namespace engine {

void VerticalFollow::Start() {
  _restLocal = transform().localPosition();
  _lift = Needed();
  Place();
}

float VerticalFollow::Needed() const {
  GameObject* followed = target.Get();
  if (!followed) return 0;
  GameObject* parent = gameObject().parent();
  // The resting place is stored locally and converted on each call, so it moves with a parent.
  float rest = parent ? parent->transform().TransformPoint(_restLocal).y : _restLocal.y;
  return std::max(0.0f, DrawPosition(*followed).y - (rest + topLine));
}

void VerticalFollow::PostPhysicsUpdate() {
  float needed = Needed();
  // Up at once with the target (it never crosses the line); down with an ease, never trailing far.
  float ease = 1 - std::exp(-returnRate * scene().time.deltaTime);
  _lift += (needed - _lift) * ease;
  // The lower bound makes rises immediate: lift 0 with 2 needed becomes 2. The upper bound limits
  // lag: 2.8 with 0 needed and maxTrail 1 becomes 1.
  _lift = std::clamp(_lift, needed, needed + maxTrail);
  Place();
}

void VerticalFollow::Place() {
  GameObject* parent = gameObject().parent();
  Vector3 rest = parent ? parent->transform().TransformPoint(_restLocal) : _restLocal;
  transform().SetPosition({rest.x, rest.y + _lift, rest.z});
}

void VerticalFollow::RemapReferences(const CloneMap& map) { map.Remap(target); }

}  // namespace engine
