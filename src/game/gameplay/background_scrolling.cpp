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
  if (engine::Camera* camera = _camera.Get()) {
    float size = camera->orthographicSize;
    quad->transform().SetLocalScale({2 * size * camera->aspect() + _offset, 2 * size + _offset, 0});
  }
}

void BackgroundScrolling::LateUpdate() {
  engine::RigidBody* body = _characterRigidBody.Get();
  bool scrolls = !body || body->velocity().Length() > 0;
  if (scrolls) _scrollTime += scene().time.deltaTime;
  if (engine::QuadRenderer* quad = _meshRenderer.Get()) {
    float offset = _scrollTime * _scrollingSpeed;
    quad->textureOffset = {offset - std::floor(offset), 0};
  }
}

void BackgroundScrolling::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_meshRenderer);
  map.Remap(_characterRigidBody);
  map.Remap(_camera);
}

}  // namespace game
