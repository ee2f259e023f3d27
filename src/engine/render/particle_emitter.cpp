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
  particles_.clear();
  for (int i = 0; i < burstCount; ++i) {
    float angle = base + unit(random_) * spreadDegrees * 0.5f * kDegToRad;
    float v = speed * (1 + unit(random_) * speedVariation);
    particles_.push_back({origin, {std::cos(angle) * v, std::sin(angle) * v}, 0});
  }
  children_.clear();
  if (withChildren)
    for (auto* child : gameObject().GetComponentsInChildren<ParticleEmitter>())
      if (child != this) {
        child->Play(false);
        children_.push_back(child);
      }
  playing_ = true;
}

void ParticleEmitter::Stop() {
  particles_.clear();
  for (auto& child : children_)
    if (child) child->Stop();
  if (playing_) Finish();
}

bool ParticleEmitter::ChildrenDone() const {
  for (auto& child : children_)
    if (child && child->isPlaying() && child->isActiveAndEnabled()) return false;
  return true;
}

void ParticleEmitter::Finish() {
  playing_ = false;
  children_.clear();
  OnStopped.Invoke();
}

void ParticleEmitter::Update() {
  if (!playing_) return;
  float dt = scene().time.deltaTime;
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
  if (particles_.empty() && ChildrenDone()) Finish();
}

WorldRect ParticleEmitter::WorldBounds() const {
  if (particles_.empty()) return {{1, 1}, {0, 0}};
  WorldRect r{particles_[0].position, particles_[0].position};
  for (const auto& p : particles_) {
    r.min = {std::min(r.min.x, p.position.x), std::min(r.min.y, p.position.y)};
    r.max = {std::max(r.max.x, p.position.x), std::max(r.max.y, p.position.y)};
  }
  float pad = std::max(startSize, endSize);
  return {r.min - Vector2{pad, pad}, r.max + Vector2{pad, pad}};
}

void ParticleEmitter::DrawWorld(Graphics& graphics, const CameraView& view) {
  float k = view.pixelsPerUnit();
  const Texture* texture = sprite ? graphics.LoadTexture(sprite->texturePath) : nullptr;
  for (const auto& p : particles_) {
    float t = lifetime > 0 ? Clamp01(p.age / lifetime) : 1;
    float size = Lerp(startSize, endSize, t) * k;
    Vector2 c = view.WorldToScreen(p.position);
    Color color = Color::Lerp(startColor, endColor, t);
    if (texture)
      graphics.DrawTexture(*texture, sprite->region, c.x - size / 2, c.y - size / 2, size, size, 0, false, false, color);
    else
      graphics.FillRect(c.x - size / 2, c.y - size / 2, size, size, color);
  }
}

}  // namespace engine
