/*
 * Plays a pooled particle effect at a point and returns it to the pool when the particles stop, or
 * at once when there are none.
 */
#include "game/level/one_shot_effect.h"

#include "engine/render/particle_emitter.h"

namespace game {

engine::ParticleEmitter* OneShotEffect::Effect() {
  if (!_effect) _effect = gameObject().GetComponentInChildren<engine::ParticleEmitter>(true);
  return _effect.Get();
}

void OneShotEffect::PlayAt(engine::Vector3 position) {
  transform().SetPosition(position);
  engine::ParticleEmitter* effect = Effect();
  if (!effect) {
    ReturnToPool();
    return;
  }
  // Reused instances keep their subscription, so each stop triggers one return.
  if (!_stopped) _stopped = effect->OnStopped.Subscribe([this] { ReturnToPool(); });
  effect->Play();
}

void OneShotEffect::OnDestroy() { _stopped.Reset(); }

}  // namespace game
