#include "game/gameplay/swing_feel.h"

#include <algorithm>
#include <cmath>

#include "engine/input/haptics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/drawable.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene.h"
#include "game/gameplay/character.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/rope_system.h"
#include "game/services/sound_director.h"

namespace game {
namespace {
// The slack line is drawn through this many points; the taut one is the rope system's own.
constexpr int SLACK_POINTS = 9;
constexpr float PI = 3.14159265f;
}  // namespace

void SwingFeel::Start() {
  _settings = scene().FindObjectOfType<SoundDirector>(true);
  for (auto& streak : _streaks)
    if (auto* line = streak.Get()) line->SetEnabled(false);
}

int SwingFeel::streaksShown() const {
  int shown = 0;
  for (const auto& streak : _streaks)
    if (const auto* line = streak.Get(); line && line->enabled()) ++shown;
  return shown;
}

void SwingFeel::PostPhysicsUpdate() {
  Character* avatar = _character.Get();
  RopeSystem* rope = _rope.Get();
  if (!avatar || !rope) return;
  GameSettings settings = _settings ? _settings->settings() : GameSettings{};
  engine::Vector2 velocity = avatar->Body() ? avatar->Body()->velocity() : engine::Vector2{};
  engine::Vector2 at = engine::DrawPosition(avatar->gameObject());
  GameManager* manager = GameManager::Exists() ? GameManager::Instance() : nullptr;
  bool inFlight = avatar->IsSwinging && manager && manager->IsGameStarted;

  // The first jump leaves the start cliff: a puff where the feet were.
  if (inFlight && !_wasSwinging) Puff(at);
  _wasSwinging = inFlight;
  if (rope->IsRopeAttached && !_wasAttached) {
    Bite();
    if (settings.vibration) scene().Service<engine::Haptics>().Rumble(RUMBLE_STRENGTH, RUMBLE_SECONDS);
  }
  if (!rope->IsRopeAttached) _biteLeft = 0;
  _wasAttached = rope->IsRopeAttached;

  float dt = scene().time.deltaTime;
  if (_biteLeft > 0) {
    DrawSlack();
    _biteLeft = std::max(0.0f, _biteLeft - dt);
  }
  if (_squashLeft > 0) {
    _squashLeft = std::max(0.0f, _squashLeft - dt);
    Squash();
  }
  Lean(velocity, inFlight, settings.reduceMotion);
  Blow(at, inFlight ? velocity : engine::Vector2{}, settings.reduceMotion);
}

void SwingFeel::Bite() {
  ++_bites;
  _biteLeft = BITE_SECONDS;
  _squashLeft = SQUASH_SECONDS;
}

void SwingFeel::DrawSlack() {
  engine::LineRenderer* line = _ropeRenderer.Get();
  if (!line || line->positionCount() < 2) return;
  engine::Vector3 hook = line->positions().front();
  engine::Vector3 hand = line->positions().back();
  // The slack hangs down between the two ends and is pulled out with an ease: most of it goes at once.
  float left = _biteLeft / BITE_SECONDS;
  float sag = SLACK_SAG * left * left;
  line->SetPositionCount(std::size_t(SLACK_POINTS));
  for (int i = 0; i < SLACK_POINTS; ++i) {
    float s = float(i) / float(SLACK_POINTS - 1);
    engine::Vector3 p = hook + (hand - hook) * s;
    p.y -= sag * std::sin(PI * s);
    line->SetPosition(std::size_t(i), p);
  }
}

void SwingFeel::Squash() {
  engine::GameObject* look = _avatarLook.Get();
  if (!look) return;
  // Flattened at the bite, then back out through a small stretch to its own shape.
  float t = 1 - _squashLeft / SQUASH_SECONDS;
  float k = _squashLeft > 0 ? SQUASH * std::cos(t * PI * 1.5f) * (1 - t) : 0;
  look->transform().SetLocalScale({1 + k, 1 - k, 1});
}

void SwingFeel::Lean(engine::Vector2 velocity, bool inFlight, bool reduceMotion) {
  engine::GameObject* pivot = _cameraLean.Get();
  if (!pivot) return;
  float target = 0;
  if (inFlight && !reduceMotion) {
    float speed = velocity.Length();
    float share = std::clamp((speed - LEAN_FROM_SPEED) / (LEAN_FULL_SPEED - LEAN_FROM_SPEED), 0.0f, 1.0f);
    // Into the flight sideways only: the view's height is the rise's.
    if (speed > 0) target = LEAN_METRES * share * (velocity.x / speed);
  }
  if (reduceMotion) {
    _lean = 0;
  } else {
    _lean += (target - _lean) * (1 - std::exp(-LEAN_RATE * scene().time.deltaTime));
  }
  // The pivot sits in the view frame, whose own sideways scale is the view's width.
  engine::GameObject* frame = pivot->parent();
  float scale = frame ? frame->transform().localScale().x : 1.0f;
  pivot->transform().SetLocalPosition({scale != 0 ? _lean / scale : _lean, 0, 0});
}

void SwingFeel::Blow(engine::Vector2 at, engine::Vector2 velocity, bool reduceMotion) {
  float dt = scene().time.deltaTime;
  float speed = velocity.Length();
  bool blowing = !reduceMotion && speed > STREAK_SPEED;
  _sinceStreak += dt;
  if (blowing && _sinceStreak >= STREAK_GAP_SECONDS) {
    _sinceStreak = 0;
    if (auto* line = _streaks[_nextStreak].Get()) {
      // A streak stays where the air was: the avatar flies past it. Around and ahead of the avatar.
      _draw = _draw * 1664525u + 1013904223u;
      float across = float((_draw >> 8) & 0xFFFF) / 65535.0f * 2 - 1;
      _draw = _draw * 1664525u + 1013904223u;
      float along = float((_draw >> 8) & 0xFFFF) / 65535.0f;
      engine::Vector2 dir = velocity * (1 / speed);
      engine::Vector2 normal{-dir.y, dir.x};
      float length = 0.5f + 0.06f * (speed - STREAK_SPEED) + 0.4f * along;
      engine::Vector2 start = at + dir * (0.6f + 1.8f * along) + normal * (across * 1.4f);
      line->SetPositionCount(std::size_t(2));
      line->SetPosition(std::size_t(0), engine::Vector3{start.x, start.y, 0});
      line->SetPosition(std::size_t(1), engine::Vector3{start.x - dir.x * length, start.y - dir.y * length, 0});
      line->SetEnabled(true);
      _streakState[_nextStreak] = {0, STREAK_SECONDS};
    }
    _nextStreak = (_nextStreak + 1) % STREAK_COUNT;
  }
  for (int i = 0; i < STREAK_COUNT; ++i) {
    engine::LineRenderer* line = _streaks[i].Get();
    if (!line || !line->enabled()) continue;
    Streak& s = _streakState[i];
    s.age += dt;
    if (reduceMotion || s.age >= s.seconds) {
      line->SetEnabled(false);
      continue;
    }
    // In, then out: a streak never pops.
    float t = s.age / s.seconds;
    line->color.a = 0.7f * std::sin(PI * t);
  }
}

void SwingFeel::Puff(engine::Vector2 at) {
  engine::ParticleEmitter* dust = _dustPuff.Get();
  if (!dust) return;
  ++_puffs;
  dust->transform().SetPosition({at.x, at.y - 0.25f, 0});
  dust->Play();
}

void SwingFeel::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_rope);
  map.Remap(_character);
  map.Remap(_avatarLook);
  map.Remap(_ropeRenderer);
  map.Remap(_cameraLean);
  map.Remap(_dustPuff);
  for (auto& streak : _streaks) map.Remap(streak);
}

}  // namespace game
