#pragma once
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace engine {

class Graphics;

/// A component that draws itself each frame, in the order of its sorting order (lowest first).
class Drawable : public Component {
 public:
  int sortingOrder = 0;
  /// Draws the component; called after the frame's logic, only while it is active and enabled.
  virtual void Draw(Graphics& graphics) = 0;

  void OnEnable() override;
  void OnDisable() override;
};

/// The scene's list of drawables.
class DrawList : public SceneService {
 public:
  explicit DrawList(Scene&) {}
  void Add(Drawable* d) { items_.push_back(d); }
  void Remove(Drawable* d) { std::erase(items_, d); }
  /// Draws everything, lowest sorting order first; equal orders keep the order they were enabled in.
  void DrawAll(Graphics& graphics);

 private:
  std::vector<Drawable*> items_;
};

}  // namespace engine
