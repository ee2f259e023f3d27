#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace game {

/// Pieces the screens' set-up code lays its elements out with (layout units of the 1920x1080 reference).
struct UiBuilding {
  /// An element placed by its anchor point in the parent (0..1 each way) and its own pivot.
  static engine::GameObject* Element(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                                     engine::Vector2 anchor, engine::Vector2 pivot, engine::Vector2 position,
                                     engine::Vector2 size);
  /// An element placed by its top-left corner.
  static engine::GameObject* At(engine::Scene& scene, engine::GameObject* parent, const std::string& name, float x,
                                float y, float w, float h) {
    return Element(scene, parent, name, {0, 0}, {0, 0}, {x, y}, {w, h});
  }
  /// An element covering its whole parent.
  static engine::GameObject* Stretched(engine::Scene& scene, engine::GameObject* parent, const std::string& name);
};

}  // namespace game
