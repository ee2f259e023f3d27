#pragma once
#include "engine/scene/game_object.h"
#include "engine/scene/required_references.h"

namespace game {

/// Moves the view frame with the avatar, horizontally only, inside the level's borders. It follows
/// where the avatar is drawn, after the frame's physics steps, so the world never stands still on
/// screen while the avatar moves (a frame may have no step at all).
class BoundsController : public engine::ComponentOf<BoundsController> {
 public:
  engine::Ref<engine::GameObject> _leftBorder;
  engine::Ref<engine::GameObject> _rightBorder;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("_leftBorder", _leftBorder);
    required.Add("_rightBorder", _rightBorder);
  }

  /// An endless level has no right limit.
  bool IsInfinteLevel = false;

  /// Keeps the view where it is for `seconds` of real time (a splash plays there while the avatar
  /// is already back at the start).
  void HoldView(float seconds);
  bool IsViewHeld() const;

  void PostPhysicsUpdate() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  double _heldUntil = -1;
};

}  // namespace game
