/*
 * Builds the view afresh from the object's position at each call, and lists the camera in the
 * scene's DrawList while it is enabled, which is where Main finds it.
 */
#include "engine/render/camera.h"

#include "engine/render/drawable.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

CameraView Camera::ViewFor(int width, int height) const {
  return {transform().position(), orthographicSize, width, height};
}

CameraView Camera::view() const { return ViewFor(scene().screen.width, scene().screen.height); }

Camera* Camera::Main(Scene& scene) { return scene.Service<DrawList>().camera(); }

void Camera::OnEnable() { scene().Service<DrawList>().AddCamera(this); }
void Camera::OnDisable() { scene().Service<DrawList>().RemoveCamera(this); }

}  // namespace engine
