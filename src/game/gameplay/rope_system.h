#pragma once
#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/physics/contact.h"
#include "engine/scene/game_object.h"
#include "engine/scene/required_references.h"
#include "engine/time/routine.h"

namespace engine {
class DistanceJoint;
class LineRenderer;
class RigidBody;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Character;
class Platform;

/// The grappling line: while a press lasts it casts along one fixed direction, hooks the nearest
/// hook point beyond the minimum length, ties the avatar with a distance joint and draws the line.
class RopeSystem : public engine::ComponentOf<RopeSystem> {
 public:
  engine::Ref<engine::GameObject> _ropeHingeAnchor;
  engine::Ref<engine::GameObject> _crosshair;
  engine::Ref<engine::LineRenderer> _ropeRenderer;
  engine::Ref<engine::GameObject> _ropeStart;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("_ropeHingeAnchor", _ropeHingeAnchor);
    required.Add("_crosshair", _crosshair);
    required.Add("_ropeRenderer", _ropeRenderer);
    required.Add("_ropeStart", _ropeStart);
  }

  float _ropeCastWidth = 0.3f;
  float _minRopeLength = 0.35f;

  bool IsRopeAttached = false;

  static constexpr engine::Vector2 SWING_FORCE{1.0f, 0.3f};
  static const engine::WaitForSecondsRealtime DESTROY_CRACKED_PLATFORM_TIME;
  static constexpr float SLOW_MOTION_TIME_SCALE = 0.5f;

  /// Lets go of the line.
  void DetachRope();
  /// The game resumes after a pause that took the pointer: a line still held stays, and its release
  /// lets go as any release would; one whose press ended during the pause is let go now.
  void FollowPointerOnResume();
  engine::Vector3 AimDirection() const { return _aimDirection; }
  const std::vector<engine::Vector2>& RopePositions() const { return _ropePositions; }
  /// The hits of the last cast.
  const std::vector<engine::CastHit>& Hits() const { return _hits; }
  /// Where a line thrown now would hook, found by the throw's own cast without throwing: none when it
  /// would miss (the built-in player asks before it presses).
  std::optional<engine::Vector2> HookPointAhead() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void HandleInput(engine::Vector2 direction);
  /// Casts and hooks; false when the cast hit nothing at all.
  bool TryToHook(engine::Vector2 direction);
  std::vector<engine::CastHit> Cast(engine::Vector2 origin, engine::Vector2 direction) const;
  /// The hit a line hooks: the nearest beyond the minimum length (ties keep the cast's order), with
  /// its distance from `origin`; null when every hit is nearer.
  const engine::CastHit* NearestHook(engine::Vector2 origin, const std::vector<engine::CastHit>& hits,
                                     float& distance) const;
  void ResetRope();
  void TrySetSlowMotionState(bool enabled);
  void UpdateRopePositions();
  void PlaceCrosshair();
  /// Shows the crosshair only while a game is being played.
  void ShowCrosshairInPlay();
  void ShowHook(bool shown);
  engine::Routine DetachRopeAfter(engine::Ref<Platform> platform, unsigned lay);

  engine::Ref<Character> _player;
  engine::Ref<engine::DistanceJoint> _ropeJoint;
  engine::Ref<engine::RigidBody> _ropeHingeAnchorRigidBody;
  engine::Ref<engine::SpriteRenderer> _ropeHingeAnchorSprite;
  std::vector<engine::Vector2> _ropePositions;
  std::vector<engine::CastHit> _hits;
  engine::Vector3 _aimDirection{1, 0, 0};
  engine::Subscription _skillSubscription;
};

}  // namespace game
