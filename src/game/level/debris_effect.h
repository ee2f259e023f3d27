#pragma once
#include "engine/core/math.h"
#include "game/level/object_pool.h"

namespace engine {
class ParticleEmitter;
}

namespace game {

/// The pieces of a broken platform: plays once where it is shown, then returns to its pool.
class DebrisEffect : public engine::ComponentOf<DebrisEffect, PooledObject> {
 public:
  void ShowDebris(engine::Vector3 position);
  engine::ParticleEmitter* Effect();
  void OnDestroy() override;

 private:
  engine::Ref<engine::ParticleEmitter> _effect;
  engine::Subscription _stopped;
};

}  // namespace game
