#pragma once
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "game/level/object_pool.h"

namespace engine {
class ParticleEmitter;
}

namespace game {

/// A pooled particle effect that plays once where it is shown, then goes back to its pool.
class OneShotEffect : public PooledObject {
 public:
  /// Its particles: on the object or one of its children.
  engine::ParticleEmitter* Effect();
  void OnDestroy() override;

 protected:
  void PlayAt(engine::Vector3 position);

 private:
  engine::Ref<engine::ParticleEmitter> _effect;
  engine::Subscription _stopped;
};

}  // namespace game
