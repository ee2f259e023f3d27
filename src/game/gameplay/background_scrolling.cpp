/*
 * Stretches a quad over the camera's view and slides its texture sideways by an accumulated scroll
 * time. Both happen in LateUpdate; that time grows only while the followed body moves, or
 * constantly if there is no body.
 */
#include "game/gameplay/background_scrolling.h"

#include <cmath>

#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/quad_renderer.h"
#include "engine/scene/clone_map.h"

namespace game {

void BackgroundScrolling::Start() {
  engine::QuadRenderer* quad = _meshRenderer.Get();
  if (!quad) return;
  quad->textureOffset = {0, 0};
  FitToView();
}

void BackgroundScrolling::FitToView() {
  engine::QuadRenderer* quad = _meshRenderer.Get();
  engine::Camera* camera = _camera.Get();
  if (!quad || !camera) return;
  float size = camera->orthographicSize;
  // With size 5 and aspect 1.6 the quad becomes 16.1 by 10.1: the view plus a margin of 0.1.
  engine::Vector3 scale{2 * size * camera->aspect() + _offset, 2 * size + _offset, 0};
  // A window resized while playing changes the view's shape: the sky follows it to the edges.
  if (quad->transform().localScale() != scale) quad->transform().SetLocalScale(scale);
}

void BackgroundScrolling::LateUpdate() {
  FitToView();
  engine::RigidBody* body = _characterRigidBody.Get();
  bool scrolls = !body || body->velocity().Length() > 0;
  if (scrolls) _scrollTime += scene().time.deltaTime;
  if (engine::QuadRenderer* quad = _meshRenderer.Get()) {
    float offset = _scrollTime * _scrollingSpeed;
    // Only the fraction is kept, so 2.3 becomes 0.3 and the offset stays small however long the
    // game runs.
    quad->textureOffset = {offset - std::floor(offset), 0};
  }
}

void BackgroundScrolling::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_meshRenderer);
  map.Remap(_characterRigidBody);
  map.Remap(_camera);
}

}  // namespace game
