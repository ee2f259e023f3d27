#pragma once
#include <random>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite.h"

namespace engine {

/// A burst of square particles: Play throws `burstCount` of them from the object's position in
/// random directions within `spreadDegrees` around `direction`; each lives `lifetime` seconds of
/// scaled time, falls with `gravity`, and fades from the start to the end colour and size.
/// When the last one dies (and the child emitters played with it are done) the emitter stops
/// and raises OnStopped.
class ParticleEmitter : public ComponentOf<ParticleEmitter, WorldDrawable> {
 public:
  int burstCount = 12;
  float lifetime = 0.8f;
  float speed = 3;
  float speedVariation = 0.5f;  ///< each particle's speed is speed × (1 ± this, at random)
  float gravity = 9.81f;        ///< world units per second², downwards
  Vector2 direction{0, 1};
  float spreadDegrees = 360;
  Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
  float startSize = 0.15f, endSize = 0.05f;
  /// Drawn for each particle, tinted by its colour; without one a particle is a plain square.
  /// Keep the start and end sizes equal with a sprite on the software renderer: a picture drawn at
  /// one size is scaled once, a growing one at every frame.
  SpritePtr sprite;

  /// Starts a burst; with children, the emitters below it burst too and OnStopped waits for them.
  void Play(bool withChildren = true);
  /// Removes every particle now and raises OnStopped if it was playing.
  void Stop();
  bool isPlaying() const { return _playing; }
  int particleCount() const { return static_cast<int>(_particles.size()); }
  Event<> OnStopped;

  void Update() override;
  WorldRect WorldBounds() const override;
  void DrawWorld(Graphics& graphics, const CameraView& view) override;

 private:
  struct Particle {
    Vector2 position, velocity;
    float age = 0;
  };
  bool ChildrenDone() const;
  void Finish();

  std::vector<Particle> _particles;
  std::vector<Ref<ParticleEmitter>> _children;
  std::minstd_rand _random{12345};
  bool _playing = false;
};

}  // namespace engine
