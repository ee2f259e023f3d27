#pragma once
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/required_references.h"
#include "game/level/object_pool.h"

namespace game {

/// A pooled segment of a level chain (platforms or water): starts at its position, ends at its end point.
class LevelObject : public PooledObject {
 public:
  /// Marks where the next segment starts; a child of the segment, set in the template.
  engine::Ref<engine::GameObject> _endPoint;
  /// Laid only on levels that name it, not in the chains that draw from every template.
  bool _onlyWhenListed = false;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("_endPoint", _endPoint);
  }

  engine::Vector3 EndPosition() const;
  /// Width of the segment in world units.
  virtual float SegmentWidth() const = 0;
  void SetPosition(engine::Vector3 position) { transform().SetPosition(position); }

  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
