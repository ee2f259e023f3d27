#pragma once
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

/// An axis-aligned box in world units.
struct WorldRect {
  Vector2 min, max;
  bool Overlaps(const WorldRect& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
};

/// What one camera sees on a picture of a given size: world units to pixels and back
/// (y goes up in the world and down on the screen).
struct CameraView {
  Vector2 centre;
  float halfHeight = 5;
  int width = 1920, height = 1080;

  float aspect() const { return height > 0 ? float(width) / float(height) : 1; }
  float pixelsPerUnit() const { return halfHeight > 0 ? height / (2 * halfHeight) : 1; }
  Vector2 WorldToScreen(Vector2 world) const {
    float k = pixelsPerUnit();
    return {width * 0.5f + (world.x - centre.x) * k, height * 0.5f - (world.y - centre.y) * k};
  }
  Vector2 ScreenToWorld(Vector2 screen) const {
    float k = pixelsPerUnit();
    return {centre.x + (screen.x - width * 0.5f) / k, centre.y - (screen.y - height * 0.5f) / k};
  }
  WorldRect visible() const {
    Vector2 half{halfHeight * aspect(), halfHeight};
    return {centre - half, centre + half};
  }
};

/// An orthographic camera: the view is centred on its object's world position and shows
/// `orthographicSize` world units above and below the centre; the width follows the screen's shape.
/// Put it on the view frame (or a child of it) to follow the frame. The scene's drawing uses the
/// last camera switched on.
class Camera : public ComponentOf<Camera> {
 public:
  float orthographicSize = 5;

  /// The view on the scene's screen (scene().screen).
  CameraView view() const;
  /// The view on a picture of this size.
  CameraView ViewFor(int width, int height) const;
  float aspect() const { return view().aspect(); }
  Vector2 WorldToScreen(Vector2 world) const { return view().WorldToScreen(world); }
  Vector2 ScreenToWorld(Vector2 screen) const { return view().ScreenToWorld(screen); }
  WorldRect visibleRect() const { return view().visible(); }

  /// The camera the scene draws through, or null.
  static Camera* Main(Scene& scene);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
