/*
 * Switches a platform between whole, cracked and broken. Breaking only deactivates the object, so
 * InitPlatform can bring it back with a new state and sprite when its segment is laid again.
 */
#include "game/level/platform.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/clone_map.h"
#include "game/core/sounds.h"
#include "game/level/debris_effect.h"

namespace game {

void Platform::Awake() { _spriteRenderer = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true); }

void Platform::RemapReferences(const engine::CloneMap& map) { map.Remap(_debrisEffectTemplate); }

void Platform::InitPlatform(bool isCracked, const engine::SpritePtr& sprite) {
  gameObject().SetActive(true);
  ++_layCount;
  IsCracked = isCracked;
  if (!_spriteRenderer) _spriteRenderer = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
  if (engine::SpriteRenderer* renderer = _spriteRenderer.Get(); renderer && sprite) renderer->sprite = sprite;
}

void Platform::DestroyPlatform() {
  // The hierarchy test also covers an inactive parent, and it makes a second break do nothing: no
  // repeated sound or debris.
  if (!IsCracked || !gameObject().activeInHierarchy()) return;
  Sounds::Play(scene(), Sounds::Crack);
  gameObject().SetActive(false);
  if (DebrisEffect* debris = _debrisEffectTemplate.Get())
    debris->GetPooledInstance<DebrisEffect>()->ShowDebris(transform().position());
}

}  // namespace game
