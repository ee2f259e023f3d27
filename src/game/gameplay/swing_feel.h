#pragma once
#include <array>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/required_references.h"

namespace engine {
class LineRenderer;
class ParticleEmitter;
}  // namespace engine

namespace game {

class Character;
class RopeSystem;
class SoundDirector;

/// What the swing feels like, drawn over physics it never touches: the line's slack snapping taut and
/// the avatar squashed as the line bites, with a rumble; the camera leaning into a fast flight; wind
/// streaks at high speed; a puff of dust off the start cliff. Everything it draws is made once.
/// Runs after the physics steps, so it works on what the frame draws.
class SwingFeel : public engine::ComponentOf<SwingFeel> {
 public:
  static constexpr int STREAK_COUNT = 6;
  /// The bite: the slack goes out of the line over this long (about six frames).
  static constexpr float BITE_SECONDS = 0.1f;
  /// How far the slack line sags at the bite, in metres.
  static constexpr float SLACK_SAG = 0.45f;
  static constexpr float SQUASH = 0.2f;
  static constexpr float SQUASH_SECONDS = 0.16f;
  static constexpr float RUMBLE_STRENGTH = 0.4f;
  static constexpr float RUMBLE_SECONDS = 0.04f;
  /// The camera starts leaning at this speed and leans its full way at the next, in metres a second.
  static constexpr float LEAN_FROM_SPEED = 6;
  static constexpr float LEAN_FULL_SPEED = 13;
  static constexpr float LEAN_METRES = 0.8f;
  static constexpr float LEAN_RATE = 2.5f;
  /// Wind streaks come above this speed.
  static constexpr float STREAK_SPEED = 11;
  static constexpr float STREAK_SECONDS = 0.22f;
  static constexpr float STREAK_GAP_SECONDS = 0.045f;

  engine::Ref<RopeSystem> _rope;
  engine::Ref<Character> _character;
  /// The avatar's picture, squashed at the bite.
  engine::Ref<engine::GameObject> _avatarLook;
  engine::Ref<engine::LineRenderer> _ropeRenderer;
  /// Between the view frame and the camera: moved sideways to lean the view.
  engine::Ref<engine::GameObject> _cameraLean;
  engine::Ref<engine::ParticleEmitter> _dustPuff;
  std::array<engine::Ref<engine::LineRenderer>, STREAK_COUNT> _streaks;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("_rope", _rope);
    required.Add("_character", _character);
    required.Add("_avatarLook", _avatarLook);
    required.Add("_ropeRenderer", _ropeRenderer);
    required.Add("_cameraLean", _cameraLean);
    required.Add("_dustPuff", _dustPuff);
  }

  /// What is showing now, for the tests and the benchmark.
  float biteLeft() const { return _biteLeft; }
  float squashLeft() const { return _squashLeft; }
  float lean() const { return _lean; }
  int streaksShown() const;
  int bites() const { return _bites; }
  int puffs() const { return _puffs; }

  void Start() override;
  void PostPhysicsUpdate() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  struct Streak {
    float age = 0;
    float seconds = 0;
  };
  void Bite();
  void DrawSlack();
  void Squash();
  void Lean(engine::Vector2 velocity, bool fast, bool reduceMotion);
  void Blow(engine::Vector2 at, engine::Vector2 velocity, bool reduceMotion);
  void Puff(engine::Vector2 at);

  engine::Ref<SoundDirector> _settings;
  bool _wasAttached = false;
  bool _wasSwinging = false;
  float _biteLeft = 0;
  float _squashLeft = 0;
  float _lean = 0;
  float _sinceStreak = 0;
  std::array<Streak, STREAK_COUNT> _streakState{};
  int _nextStreak = 0;
  int _bites = 0;
  int _puffs = 0;
  unsigned _draw = 1;
};

}  // namespace game
