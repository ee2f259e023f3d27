/*
 * Keeps an active platform at the avatar's x until the avatar leaves it, then shows debris and
 * switches the object off. InitPlatform arms it again, and Awake's subscription reports the
 * contacts.
 */
#include "game/gameplay/bouncy_platform.h"

#include "engine/physics/collider.h"
#include "engine/scene/clone_map.h"
#include "game/core/layers.h"
#include "game/gameplay/character.h"
#include "game/gameplay/game_manager.h"
#include "game/level/debris_effect.h"

namespace game {

void BouncyPlatform::Awake() {
  if (auto* collider = gameObject().GetComponentInChildren<engine::Collider>(true))
    _exitSubscription = collider->OnCollisionExit.Subscribe([this](const engine::Contact& c) { OnCollisionExit(c); });
}

// The handler captures this, so the subscription must not outlive the component.
void BouncyPlatform::OnDestroy() { _exitSubscription.Reset(); }

void BouncyPlatform::RemapReferences(const engine::CloneMap& map) { map.Remap(_debrisEffect); }

void BouncyPlatform::InitPlatform(bool isActive) {
  _isActive = isActive;
  gameObject().SetActive(isActive);
}

void BouncyPlatform::DeactivatePlatform() {
  _isActive = false;
  gameObject().SetActive(false);
}

void BouncyPlatform::Update() {
  if (!_isActive) return;
  GameManager* manager = GameManager::Instance();
  Character* avatar = manager ? manager->GetCharacter() : nullptr;
  if (!avatar) return;
  // Only x follows the avatar; the height stays where the platform was placed.
  transform().SetPosition({avatar->transform().position().x, transform().position().y, 0});
}

// Breaking when contact ends, not when it begins, leaves the collider in place for the bounce
// itself.
void BouncyPlatform::OnCollisionExit(const engine::Contact& contact) {
  if (contact.otherLayer != Layers::Player) return;
  if (DebrisEffect* debris = _debrisEffect.Get())
    debris->GetPooledInstance<DebrisEffect>()->ShowDebris(transform().position());
  DeactivatePlatform();
}

}  // namespace game
