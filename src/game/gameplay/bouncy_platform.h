#pragma once
#include "engine/core/event.h"
#include "engine/physics/contact.h"
#include "engine/scene/game_object.h"
#include "engine/scene/required_references.h"

namespace game {

class DebrisEffect;

/// The boost platform: keeps pace under the avatar and breaks after throwing it back up once.
class BouncyPlatform : public engine::ComponentOf<BouncyPlatform> {
 public:
  engine::Ref<DebrisEffect> _debrisEffect;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("_debrisEffect", _debrisEffect);
  }

  void InitPlatform(bool isActive);
  void DeactivatePlatform();
  bool IsActive() const { return _isActive; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void OnCollisionExit(const engine::Contact& contact);
  bool _isActive = false;
  engine::Subscription _exitSubscription;
};

}  // namespace game
