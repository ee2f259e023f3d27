#pragma once
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/required_references.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class DebrisEffect;

/// One hook platform of a segment: normal, cracked, or broken until its segment is laid again.
class Platform : public engine::ComponentOf<Platform> {
 public:
  engine::Ref<DebrisEffect> _debrisEffectTemplate;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("_debrisEffectTemplate", _debrisEffectTemplate);
  }

  bool IsCracked = false;

  /// Switches the platform on with its state and look.
  void InitPlatform(bool isCracked, const engine::SpritePtr& sprite);
  /// Breaks a cracked platform into debris; a sound one ignores the call, and so does one whose
  /// segment is back in its pool.
  void DestroyPlatform();
  /// Counts the times the platform has been laid, so a break meant for an earlier lay of its segment
  /// (since returned and laid again ahead) can be told apart.
  unsigned LayCount() const { return _layCount; }

  void Awake() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  unsigned _layCount = 0;
};

}  // namespace game
