#pragma once
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/physics/contact.h"
#include "engine/scene/game_object.h"
#include "engine/scene/required_references.h"

namespace engine {
class Animator;
class RigidBody;
}  // namespace engine

namespace game {

class GameManager;
class RopeSystem;
class WaterSplash;

/// The avatar: a body under physics that makes the first jump, glides with the cape, and reports
/// coins, hazards, the start zone and the finish.
class Character : public engine::ComponentOf<Character> {
 public:
  /// Raised at the end of a death.
  engine::Event<> OnDied;
  engine::Ref<engine::Animator> _animator;
  int _isSwingingParametrHash = 0;
  int _isGlidingParametrHash = 0;
  engine::Ref<engine::GameObject> _cape;
  /// Played where the avatar falls into the water; none, no splash.
  engine::Ref<WaterSplash> _waterSplashTemplate;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("_animator", _animator);
    required.Add("_cape", _cape);
  }

  float _fallSpeed = 2.0f;

  bool IsSwinging = false;
  bool IsAlive = true;

  void MakeFirstJump();
  void JumpForward(engine::Vector2 force);
  void StartGlide();
  void StopGlide();
  /// Alive again and back at the start, not in flight, no line attached.
  void InitCharacter();
  void ResetPlayerPosition();
  bool IsGliding() const { return _isGliding; }
  engine::RigidBody* Body() const { return _playerRigidBody.Get(); }

  void Start() override;
  void Update() override;
  /// Before each physics step: an avatar in flight that stands on the start zone again is put back.
  void FixedUpdate() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void TryToGlide();
  bool IsFalling() const;
  void ResetPlayer();
  void OnPlayerDie();
  void OnTriggerEnter(const engine::Contact& contact);
  bool IsBackOnStartZone() const;
  void ReturnToStart(GameManager& manager);
  void SetAnimatorBool(int hash, bool value);
  void ShowCape(bool shown);

  engine::Vector2 _initialPosition{};
  engine::Ref<RopeSystem> _ropeSystem;
  engine::Ref<engine::RigidBody> _playerRigidBody;
  bool _isGliding = false;
  engine::Subscription _triggerSubscription;
};

}  // namespace game
