/*
 * Simulates and draws bursts of particles. Play fills the list in world space, so a burst stays
 * where it began if the object moves; Update ages and moves it, and DrawWorld reads it. A burst
 * ends when Update finds no particles left and the children done, or early through Stop.
 */
#include "engine/render/particle_emitter.h"

#include <cmath>

#include "engine/render/graphics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

void ParticleEmitter::Play(bool withChildren) {
  Vector2 origin = transform().position();
  std::uniform_real_distribution<float> unit(-1, 1);
  float base = std::atan2(direction.y, direction.x);
  _particles.clear();
  for (int i = 0; i < burstCount; ++i) {
    // Half the spread goes to either side of base: 90 degrees gives angles within 45 of it.
    float angle = base + unit(_random) * spreadDegrees * 0.5f * DEG_TO_RAD;
    float v = speed * (1 + unit(_random) * speedVariation);
    _particles.push_back({origin, {std::cos(angle) * v, std::sin(angle) * v}, 0});
  }
  _children.clear();
  if (withChildren)
    for (auto* child : gameObject().GetComponentsInChildren<ParticleEmitter>())
      if (child != this) {
        // With false the child starts no emitters itself, so its end depends on its own particles
        // alone.
        child->Play(false);
        _children.push_back(child);
      }
  _playing = true;
}

void ParticleEmitter::Stop() {
  _particles.clear();
  for (auto& child : _children)
    if (child) child->Stop();
  if (_playing) Finish();
}

bool ParticleEmitter::ChildrenDone() const {
  // A child that is gone or switched off counts as done; otherwise it could hold back OnStopped
  // for good.
  for (auto& child : _children)
    if (child && child->isPlaying() && child->isActiveAndEnabled()) return false;
  return true;
}

void ParticleEmitter::Finish() {
  // Reset before the event, so a listener can call Play and its new burst is kept.
  _playing = false;
  _children.clear();
  OnStopped.Invoke();
}

void ParticleEmitter::Update() {
  if (!_playing) return;
  float dt = scene().time.deltaTime;
  for (auto& p : _particles) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(_particles, [&](const Particle& p) { return p.age >= lifetime; });
  if (_particles.empty() && ChildrenDone()) Finish();
}

WorldRect ParticleEmitter::WorldBounds() const {
  if (_particles.empty()) return {{1, 1}, {0, 0}};
  WorldRect r{_particles[0].position, _particles[0].position};
  for (const auto& p : _particles) {
    r.min = {std::min(r.min.x, p.position.x), std::min(r.min.y, p.position.y)};
    r.max = {std::max(r.max.x, p.position.x), std::max(r.max.y, p.position.y)};
  }
  // A square reaches half its size from its centre, so the larger size covers every age.
  float pad = std::max(startSize, endSize);
  return {r.min - Vector2{pad, pad}, r.max + Vector2{pad, pad}};
}

void ParticleEmitter::DrawWorld(Graphics& graphics, const CameraView& view) {
  float k = view.pixelsPerUnit();
  const Texture* texture = sprite ? graphics.LoadTexture(sprite->texturePath) : nullptr;
  for (const auto& p : _particles) {
    // At age 0.2 of 0.8, t is 0.25, and sizes 0.15 to 0.05 give 0.125 units.
    float t = lifetime > 0 ? Clamp01(p.age / lifetime) : 1;
    float size = Lerp(startSize, endSize, t) * k;
    Vector2 c = view.WorldToScreen(p.position);
    Color color = Color::Lerp(startColor, endColor, t);
    if (texture)
      graphics.DrawTexture(*texture, sprite->region, c.x - size / 2, c.y - size / 2, size, size, 0, false, false,
                           color);
    else
      graphics.FillRect(c.x - size / 2, c.y - size / 2, size, size, color);
  }
}

}  // namespace engine
