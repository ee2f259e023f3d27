#pragma once
#include "engine/scene/game_object.h"
#include "engine/scene/required_references.h"

namespace engine {
class Camera;
class QuadRenderer;
class RigidBody;
}  // namespace engine

namespace game {

/// Stretches the background quad over the view and slides its texture while the avatar moves.
class BackgroundScrolling : public engine::ComponentOf<BackgroundScrolling> {
 public:
  engine::Ref<engine::QuadRenderer> _meshRenderer;
  /// Texture widths per second of scrolling.
  float _scrollingSpeed = 0.02f;
  engine::Ref<engine::RigidBody> _characterRigidBody;
  engine::Ref<engine::Camera> _camera;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("_meshRenderer", _meshRenderer);
    required.Add("_camera", _camera);
  }

  static constexpr float _offset = 0.1f;

  float ScrollTime() const { return _scrollTime; }

  void Start() override;
  void LateUpdate() override;
  void RemapReferences(const engine::CloneMap& map) override;
  /// Sizes the picture to the camera's view at its present shape.
  void FitToView();

 private:
  float _scrollTime = 0;
};

}  // namespace game
