#pragma once
#include "engine/core/math.h"
#include "game/level/object_pool.h"

namespace engine {
class ParticleEmitter;
}

namespace game {

/// Where the avatar falls in: a flash on the surface and a spray of drops. Plays once, then goes
/// back to its pool.
class WaterSplash : public engine::ComponentOf<WaterSplash, PooledObject> {
 public:
  void ShowSplash(engine::Vector3 position);
  void OnDestroy() override;

 private:
  engine::ParticleEmitter* Effect();
  engine::Ref<engine::ParticleEmitter> _effect;
  engine::Subscription _stopped;
};

}  // namespace game
