/*
 * Runs the grappling line from press to release. Each Update reads the pointer; a press casts
 * along the fixed aim, and a usable hit moves the hook there and switches on the distance joint
 * that ties the avatar. IsRopeAttached is the state the methods share: it blocks a second throw
 * and decides whether the line is redrawn. A release, the cracked platform's timer and a resume
 * without a held press all end in DetachRope, while a cast with nothing to hook ends in ResetRope.
 * Awake has to run first, since it finds the components and the aim that the rest use.
 */
#include "game/gameplay/rope_system.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/distance_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/clone_map.h"
#include "game/core/layers.h"
#include "game/core/sounds.h"
#include "game/gameplay/character.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/tutorial_manager.h"
#include "game/level/platform.h"
#include "game/profile/player_manager.h"

namespace game {

const engine::WaitForSecondsRealtime RopeSystem::DESTROY_CRACKED_PLATFORM_TIME{2.0f};

void RopeSystem::Awake() {
  _ropeJoint = gameObject().GetComponent<engine::DistanceJoint>();
  _player = gameObject().GetComponent<Character>();
  if (engine::GameObject* hook = _ropeHingeAnchor.Get()) {
    _ropeHingeAnchorRigidBody = hook->GetComponent<engine::RigidBody>();
    _ropeHingeAnchorSprite = hook->GetComponentInChildren<engine::SpriteRenderer>(true);
  }
  // Nothing is hooked yet, and an enabled joint would tie the avatar before the first throw.
  if (auto* joint = _ropeJoint.Get()) joint->SetEnabled(false);
  // The level designer aims, by placing the crosshair; the player never does.
  if (engine::GameObject* crosshair = _crosshair.Get()) {
    // Only the direction is taken, at unit length: an offset of (3, 4) gives (0.6, 0.8). Without a
    // crosshair the default aim, straight to the right, stays.
    engine::Vector3 d = crosshair->transform().position() - transform().position();
    float angle = std::atan2(d.y, d.x);
    _aimDirection = {std::cos(angle), std::sin(angle), 0};
  }
}

void RopeSystem::Start() {
  if (Player* player = &PlayerManager::Instance()->Player())
    _skillSubscription = player->OnSkillUpgraded.Subscribe([this](Skill& skill) {
      // Of all the skills only this one changes the reach, and so the crosshair's place.
      if (skill.SkillType() == SkillType::RopeLength) PlaceCrosshair();
    });
  PlaceCrosshair();
}

// The handler captures `this`, so the subscription ends with the component.
void RopeSystem::OnDestroy() { _skillSubscription.Reset(); }

void RopeSystem::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_ropeHingeAnchor);
  map.Remap(_crosshair);
  map.Remap(_ropeRenderer);
  map.Remap(_ropeStart);
}

// Puts the crosshair at the full reach of a throw: with an aim of (0.6, 0.8) and a reach of 5 it
// stands 3 across and 4 up from the avatar. The aim itself never changes here.
void RopeSystem::PlaceCrosshair() {
  engine::GameObject* crosshair = _crosshair.Get();
  if (!crosshair) return;
  float reach = PlayerManager::Instance()->GetRopeLength();
  crosshair->transform().SetPosition(transform().position() + _aimDirection * reach);
}

// Input comes before drawing, so a line hooked in this frame is drawn in it, and one let go is no
// longer redrawn.
void RopeSystem::Update() {
  ShowCrosshairInPlay();
  HandleInput({_aimDirection.x, _aimDirection.y});
  UpdateRopePositions();
}

void RopeSystem::ShowCrosshairInPlay() {
  engine::GameObject* crosshair = _crosshair.Get();
  if (!crosshair) return;
  // The aim is a help for playing: over the menus and the windows between games it is a stray mark.
  GameManager* manager = GameManager::Exists() ? GameManager::Instance() : nullptr;
  bool inPlay = manager && manager->IsGameStarted;
  // SetActive is called only when the state differs, not every frame.
  if (crosshair->activeSelf() != inPlay) crosshair->SetActive(inPlay);
}

void RopeSystem::HandleInput(engine::Vector2 direction) {
  Character* player = _player.Get();
  // Presses and releases are both ignored while the character isn't swinging.
  if (!player || !player->IsSwinging) return;
  const engine::Input& input = scene().input;
  TutorialManager* tutorial = TutorialManager::Instance();
  // The tutorial's freeze asks to tap and hold: a press already held when it comes is that press.
  bool heldIntoTheFreeze = tutorial && tutorial->WaitsForThrow() && input.GetPointer();
  if (input.GetPointerDown() || heldIntoTheFreeze) {
    if ((tutorial && tutorial->ShouldLockRopeThrowing()) || IsRopeAttached) return;
    // Slow motion starts with the throw, before the result is known; a cast with nothing to hook
    // switches it off again, as does the release.
    TrySetSlowMotionState(true);
    Sounds::Play(scene(), Sounds::Throw);
    // A cast that hit nothing at all ends this frame's handling, release test included.
    if (!TryToHook(direction)) return;
  }
  // This also runs for a press that hooked nothing, so DetachRope must cope with a line that isn't
  // attached. Only the sound depends on it.
  if (input.GetPointerUp()) {
    if (IsRopeAttached) Sounds::Play(scene(), Sounds::Release);
    DetachRope();
    TrySetSlowMotionState(false);
  }
}

// A true result doesn't mean a line is attached: it also comes back when every hit is too near or
// no ropes are left. IsRopeAttached tells that.
bool RopeSystem::TryToHook(engine::Vector2 direction) {
  _hits.clear();
  if (auto* line = _ropeRenderer.Get()) line->SetEnabled(true);
  engine::Vector2 origin = transform().position();
  _hits = Cast(origin, direction);
  if (TutorialManager* tutorial = TutorialManager::Instance())
    tutorial->TryToShowNextTutorialStep(TutorialStep::Step3ThrowLine);
  if (_hits.empty()) {
    Sounds::Play(scene(), Sounds::Miss);
    TrySetSlowMotionState(false);
    ResetRope();
    return false;
  }
  float bestDistance = 0;
  // `best` points into _hits, so that list must not be cleared or refilled before its last use
  // below.
  const engine::CastHit* best = NearestHook(origin, _hits, bestDistance);
  if (!best) {
    Sounds::Play(scene(), Sounds::Miss);
    ResetRope();
    TrySetSlowMotionState(false);
    return true;
  }
  GameManager* manager = GameManager::Instance();
  // Asked before anything is attached; the rope is only counted by UseRope once the line is tied.
  // Without a manager there is no limit.
  if (manager && !manager->HasRopes()) {
    Sounds::Play(scene(), Sounds::Miss);
    return true;
  }
  IsRopeAttached = true;
  Sounds::Play(scene(), Sounds::Hook);
  engine::Vector2 point = best->point;
  // DetachRope empties the list, so a new throw at the same point as the last one still gets in
  // here.
  if (std::find(_ropePositions.begin(), _ropePositions.end(), point) == _ropePositions.end()) {
    Character* player = _player.Get();
    player->StopGlide();
    player->JumpForward(SWING_FORCE);
    _ropePositions.push_back(point);
    // The hook is moved and the length set before the joint is switched on, so that it doesn't
    // start with the last throw's values.
    if (auto* hook = _ropeHingeAnchorRigidBody.Get()) hook->Teleport(point);
    if (auto* joint = _ropeJoint.Get()) {
      joint->SetDistance(bestDistance);
      joint->SetEnabled(true);
    }
    ShowHook(true);
    if (manager) manager->UseRope();
  }
  Platform* platform = best->collider ? best->collider->gameObject().GetComponentInParent<Platform>() : nullptr;
  // The lay count is taken now, at the moment of hooking, for DetachRopeAfter to compare after its
  // wait.
  if (platform && platform->IsCracked && !PlayerManager::Instance()->CanAttachRopeToCrackedPlatform())
    StartRoutine(DetachRopeAfter(platform, platform->LayCount()));
  return true;
}

// The throw and HookPointAhead share this cast, so both see the same reach, width and layers.
std::vector<engine::CastHit> RopeSystem::Cast(engine::Vector2 origin, engine::Vector2 direction) const {
  float reach = PlayerManager::Instance()->GetRopeLength();
  return engine::Physics::CircleCastAll(origin, _ropeCastWidth, direction, reach, Layers::HookMask);
}

const engine::CastHit* RopeSystem::NearestHook(engine::Vector2 origin, const std::vector<engine::CastHit>& hits,
                                               float& distance) const {
  const engine::CastHit* best = nullptr;
  for (const auto& hit : hits) {
    float d = engine::Vector2::Distance(origin, hit.point);
    // With a minimum of 0.35, hits at 0.2, 4 and 2.5 give 2.5: the first is skipped, the second
    // taken and then replaced. A hit at exactly the minimum is skipped too, and `distance` is left
    // untouched when none remains.
    if (d <= _minRopeLength) continue;
    if (!best || d < distance) {
      best = &hit;
      distance = d;
    }
  }
  return best;
}

std::optional<engine::Vector2> RopeSystem::HookPointAhead() const {
  engine::Vector2 origin = transform().position();
  // The hits go into a local list, so asking ahead doesn't disturb _hits.
  std::vector<engine::CastHit> hits = Cast(origin, {_aimDirection.x, _aimDirection.y});
  float distance = 0;
  const engine::CastHit* best = NearestHook(origin, hits, distance);
  if (!best) return std::nullopt;
  return best->point;
}

void RopeSystem::TrySetSlowMotionState(bool enabled) {
  // Without the slow motion ability the time scale is left alone, in both directions.
  if (!PlayerManager::Instance()->IsSlowMotionActive()) return;
  scene().time.timeScale = enabled ? SLOW_MOTION_TIME_SCALE : 1.0f;
}

// Clears up after a cast with nothing to hook. It hides the line by disabling its renderer, which
// TryToHook enables again at the next throw.
void RopeSystem::ResetRope() {
  if (Character* player = _player.Get()) player->StartGlide();
  _hits.clear();
  if (auto* line = _ropeRenderer.Get()) line->SetEnabled(false);
  IsRopeAttached = false;
  if (auto* joint = _ropeJoint.Get()) joint->SetEnabled(false);
}

void RopeSystem::DetachRope() {
  if (Character* player = _player.Get()) player->StartGlide();
  if (auto* joint = _ropeJoint.Get()) joint->SetEnabled(false);
  IsRopeAttached = false;
  if (auto* line = _ropeRenderer.Get()) {
    engine::Vector3 here = transform().position();
    // The renderer stays enabled here; both ends are put on the avatar instead, so the line has no
    // length.
    line->SetPositions({here, here});
  }
  _ropePositions.clear();
  ShowHook(false);
}

void RopeSystem::FollowPointerOnResume() {
  if (!IsRopeAttached) return;
  engine::Input& input = scene().input;
  if (input.PointerHeld()) {
    // Hands the held press back to the game, so that HandleInput gets its release later and lets
    // go there.
    input.GiveHeldToGame();
    return;
  }
  // The release was missed during the pause, so the steps HandleInput takes on a release are done
  // here.
  Sounds::Play(scene(), Sounds::Release);
  DetachRope();
  TrySetSlowMotionState(false);
}

void RopeSystem::UpdateRopePositions() {
  if (!IsRopeAttached) return;
  if (auto* line = _ropeRenderer.Get()) {
    // The hook points come first and the avatar's end last: one hook makes two points, with the
    // avatar's at index 1.
    line->SetPositionCount(_ropePositions.size() + 1);
    for (std::size_t i = 0; i < _ropePositions.size(); ++i) line->SetPosition(i, _ropePositions[i]);
    engine::GameObject* start = _ropeStart.Get();
    line->SetPosition(_ropePositions.size(), start ? start->transform().position() : transform().position());
  }
  // Repeated every frame while attached, which holds the hook on its point.
  if (auto* hook = _ropeHingeAnchorRigidBody.Get(); hook && !_ropePositions.empty())
    hook->Teleport(_ropePositions.back());
}

void RopeSystem::ShowHook(bool shown) {
  if (auto* sprite = _ropeHingeAnchorSprite.Get()) sprite->SetEnabled(shown);
}

// The platform may be gone or laid anew by the end of the wait, so it is looked up again then.
// Hooked at lay 3 and found at lay 4, it is spared.
engine::Routine RopeSystem::DetachRopeAfter(engine::Ref<Platform> platform, unsigned lay) {
  co_await DESTROY_CRACKED_PLATFORM_TIME;
  // By now its segment may have been passed and laid again ahead: the break is not for that lay.
  if (Platform* p = platform.Get(); p && p->LayCount() == lay) p->DestroyPlatform();
  DetachRope();
}

}  // namespace game
