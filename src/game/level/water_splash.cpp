#include "game/level/water_splash.h"

#include "engine/render/particle_emitter.h"

namespace game {

engine::ParticleEmitter* WaterSplash::Effect() {
  if (!_effect) _effect = gameObject().GetComponent<engine::ParticleEmitter>();
  return _effect.Get();
}

void WaterSplash::ShowSplash(engine::Vector3 position) {
  transform().SetPosition(position);
  engine::ParticleEmitter* effect = Effect();
  if (!effect) {
    ReturnToPool();
    return;
  }
  // The flash below the drops plays with them; the pool gets the splash back once both are done.
  if (!_stopped) _stopped = effect->OnStopped.Subscribe([this] { ReturnToPool(); });
  effect->Play();
}

void WaterSplash::OnDestroy() { _stopped.Reset(); }

}  // namespace game
