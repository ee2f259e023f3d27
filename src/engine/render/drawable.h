#pragma once
#include <vector>

#include "engine/core/list_slot.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace engine {

class Graphics;

/// A component that draws itself each frame, in the order of its sorting order (lowest first).
/// A plain Drawable draws in screen pixels; a WorldDrawable draws through the camera.
class Drawable : public Component {
 public:
  int sortingOrder = 0;
  /// Draws the component in screen pixels; called after the frame's logic, only while it is active and enabled.
  virtual void Draw(Graphics& graphics) = 0;

  bool inWorld() const { return _inWorld; }
  void OnEnable() override;
  void OnDisable() override;

 protected:
  bool _inWorld = false;

 private:
  friend class DrawList;
  ListSlot _drawSlot;
};

/// A drawable placed in the world: drawn through the scene's camera, and only when its
/// world bounds overlap the camera's view.
class WorldDrawable : public Drawable {
 public:
  WorldDrawable() { _inWorld = true; }
  /// The world box it may draw into this frame.
  virtual WorldRect WorldBounds() const = 0;
  /// Draws it through the camera's view.
  virtual void DrawWorld(Graphics& graphics, const CameraView& view) = 0;
  void Draw(Graphics&) override {}
};

/// The scene's list of drawables and cameras.
class DrawList : public SceneService {
 public:
  explicit DrawList(Scene&) {}
  void Add(Drawable* d);
  /// Leaves a gap, closed at the next draw (or once gaps are half the list), so removing many costs O(1) each.
  void Remove(Drawable* d);
  void AddCamera(Camera* c) { _cameras.push_back(c); }
  void RemoveCamera(Camera* c) { std::erase(_cameras, c); }
  /// The camera drawn through: the last one switched on.
  Camera* camera() const { return _cameras.empty() ? nullptr : _cameras.back(); }
  /// Draws everything, lowest sorting order first; equal orders keep the order they were enabled in.
  /// World drawables outside the camera's view are skipped.
  void DrawAll(Graphics& graphics);
  /// The view DrawAll draws world drawables through, for a picture of the graphics' size.
  CameraView ViewFor(const Graphics& graphics) const;
  /// How many world drawables the last DrawAll drew and skipped.
  int drawnLastFrame() const { return _drawn; }
  int culledLastFrame() const { return _culled; }

 private:
  void CloseGaps();

  std::vector<Drawable*> _items;  // null where one left
  std::size_t _gaps = 0;
  std::vector<Camera*> _cameras;
  int _drawn = 0, _culled = 0;
};

/// Where to draw an object this frame: its world position, moved between the last two physics
/// steps when it rides an interpolating body.
Vector2 DrawPosition(const GameObject& object);

}  // namespace engine
