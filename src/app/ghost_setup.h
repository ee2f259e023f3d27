#pragma once
#include "app/world_setup.h"
#include "engine/scene/scene.h"

namespace game {
class GhostRunner;
}

namespace app {

/// Looks of the ghost of the best run.
struct GhostLooks {
  /// The avatar's picture tinted and see-through, so it never passes for the player's own.
  engine::Color tint{0.72f, 0.9f, 1.0f, 0.42f};
  engine::Color lineColor{0.93f, 0.86f, 0.7f, 0.38f};
};

/// Builds the ghost in the world (its avatar, its line and the runner that records and plays it back)
/// and its marker in the in-game display. Call inside the batch that built the world and the interface.
game::GhostRunner* BuildGhost(engine::Scene& scene, const World& world, const GhostLooks& looks = {});

}  // namespace app
