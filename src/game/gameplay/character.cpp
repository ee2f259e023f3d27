#include "game/gameplay/character.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "engine/scene/clone_map.h"
#include "game/core/layers.h"
#include "game/core/sounds.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/rope_system.h"
#include "game/gameplay/tutorial_manager.h"
#include "game/level/coin.h"
#include "game/level/water_splash.h"
#include "game/profile/player_manager.h"

namespace game {

void Character::Start() {
  _initialPosition = transform().position();
  _ropeSystem = gameObject().GetComponent<RopeSystem>();
  _playerRigidBody = gameObject().GetComponent<engine::RigidBody>();
  if (engine::RigidBody* body = _playerRigidBody.Get())
    _triggerSubscription = body->OnTriggerEnter.Subscribe([this](const engine::Contact& c) { OnTriggerEnter(c); });
}

void Character::OnDestroy() { _triggerSubscription.Reset(); }

void Character::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_animator);
  map.Remap(_cape);
  map.Remap(_waterSplashTemplate);
}

void Character::Update() {
  GameManager* manager = GameManager::Instance();
  if (manager && manager->IsGameStarted && IsSwinging) TryToGlide();
}

void Character::FixedUpdate() {
  // The start zone's enter is seen once. An avatar that never left its trigger after the jump (a line
  // thrown at once pulls it back down onto the cliff) gets no second one, and would stand there in
  // flight for good: so the contact that goes on counts too, once the avatar stands on the zone.
  if (!IsSwinging || !IsBackOnStartZone()) return;
  if (GameManager* manager = GameManager::Instance()) ReturnToStart(*manager);
}

bool Character::IsBackOnStartZone() const {
  const engine::RigidBody* body = _playerRigidBody.Get();
  if (!body) return false;
  // Before the step that follows the jump the avatar still stands on the ground, already rising:
  // only an avatar that is not rising has come back.
  constexpr float RISING_SPEED = 0.1f;
  return body->velocity().y < RISING_SPEED && body->IsTouchingLayers(Layers::StartZoneMask, true) &&
         body->IsTouchingLayers(~0u, false);
}

void Character::ReturnToStart(GameManager& manager) {
  IsAlive = true;
  ResetPlayer();
  manager.ResetLevel();
}

void Character::MakeFirstJump() {
  if (IsSwinging) return;
  IsSwinging = true;
  JumpForward(PlayerManager::Instance()->GetFirstJumpForce());
  Sounds::Play(scene(), Sounds::Jump);
  SetAnimatorBool(_isSwingingParametrHash, true);
  if (TutorialManager* tutorial = TutorialManager::Instance())
    tutorial->TryToShowNextTutorialStep(TutorialStep::Step2Jump);
}

void Character::JumpForward(engine::Vector2 force) {
  if (engine::RigidBody* body = _playerRigidBody.Get()) body->AddImpulse(force);
}

bool Character::IsFalling() const {
  const engine::RigidBody* body = _playerRigidBody.Get();
  if (!body) return false;
  bool attached = _ropeSystem && _ropeSystem->IsRopeAttached;
  float vy = body->velocity().y;
  return !attached && vy < 0 && std::fabs(vy) > _fallSpeed;
}

void Character::TryToGlide() {
  if (!_isGliding || !IsFalling()) return;
  engine::RigidBody* body = _playerRigidBody.Get();
  engine::Vector2 v = body->velocity();
  body->SetVelocity({v.x, (v.y < 0 ? -1.0f : 1.0f) * _fallSpeed});
}

void Character::StartGlide() {
  if (!IsSwinging || !PlayerManager::Instance()->HasCape()) return;
  _isGliding = true;
  SetAnimatorBool(_isGlidingParametrHash, true);
  SetAnimatorBool(_isSwingingParametrHash, false);
  ShowCape(true);
}

void Character::StopGlide() {
  _isGliding = false;
  SetAnimatorBool(_isGlidingParametrHash, false);
  SetAnimatorBool(_isSwingingParametrHash, true);
  ShowCape(false);
}

void Character::ResetPlayer() {
  // Out of flight first, so letting go of the line brings no cape out.
  _isGliding = false;
  IsSwinging = false;
  if (RopeSystem* rope = _ropeSystem.Get()) rope->DetachRope();
  if (engine::RigidBody* body = _playerRigidBody.Get()) {
    body->SetVelocity({});
    body->SetAngularVelocity(0);
  }
  ResetPlayerPosition();
  SetAnimatorBool(_isSwingingParametrHash, false);
  SetAnimatorBool(_isGlidingParametrHash, false);
  ShowCape(false);
}

void Character::ResetPlayerPosition() {
  if (engine::RigidBody* body = _playerRigidBody.Get())
    body->Teleport(_initialPosition, 0);
  else
    transform().SetPosition({_initialPosition.x, _initialPosition.y, 0});
}

void Character::InitCharacter() {
  IsAlive = true;
  ResetPlayer();
}

void Character::OnPlayerDie() {
  GameManager* manager = GameManager::Instance();
  if (!manager || !manager->IsGameStarted) return;
  IsAlive = false;
  // The reset below takes the avatar back to the start: the splash stays where it fell in.
  if (WaterSplash* splash = _waterSplashTemplate.Get())
    splash->GetPooledInstance<WaterSplash>()->ShowSplash(transform().position());
  Sounds::Play(scene(), Sounds::Splash);
  ResetPlayer();
  if (manager->IsCampaignMode()) PlayerManager::Instance()->OnPlayerDied();
  OnDied.Invoke();
}

void Character::OnTriggerEnter(const engine::Contact& contact) {
  GameManager* manager = GameManager::Instance();
  if (!manager) return;
  int layer = contact.otherLayer;
  if (layer == Layers::Coin) {
    Sounds::Play(scene(), Sounds::Coin);
    manager->OnCoinCollected();
    if (contact.other)
      if (Coin* coin = contact.other->gameObject().GetComponentInParent<Coin>()) coin->ReturnToPool();
  }
  if (layer == Layers::Hazards) OnPlayerDie();
  if (layer == Layers::StartZone && IsSwinging) ReturnToStart(*manager);
  if (layer == Layers::Finish) {
    IsSwinging = false;
    SetAnimatorBool(_isSwingingParametrHash, false);
    Sounds::Play(scene(), Sounds::Finish);
    manager->OnLevelFinished();
  }
}

void Character::SetAnimatorBool(int hash, bool value) {
  if (engine::Animator* animator = _animator.Get()) animator->SetBool(hash, value);
}

void Character::ShowCape(bool shown) {
  if (engine::GameObject* cape = _cape.Get()) cape->SetActive(shown);
}

}  // namespace game
