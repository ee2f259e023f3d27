/*
 * Reads a segment's end from its end point's current position, so the result follows the segment
 * when it is moved.
 */
#include "game/level/level_object.h"

#include <stdexcept>

#include "engine/scene/clone_map.h"

namespace game {

engine::Vector3 LevelObject::EndPosition() const {
  const engine::GameObject* end = _endPoint.Get();
  if (!end) throw std::logic_error("Segment '" + gameObject().name + "' has no end point");
  return end->transform().position();
}

// Without this a clone would keep the template's end point and the chain would continue from the
// wrong place.
void LevelObject::RemapReferences(const engine::CloneMap& map) { map.Remap(_endPoint); }

}  // namespace game
