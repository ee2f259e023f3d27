#pragma once
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;

/// Told when the transform it watches, or one above it, changes.
class TransformWatcher {
 public:
  virtual void OnTransformChanged() = 0;

 protected:
  ~TransformWatcher() = default;
};

/// Position, rotation about the depth axis (degrees) and scale of a scene object, local to its parent.
class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(owner) {}

  Vector3 localPosition() const { return _localPosition; }
  void SetLocalPosition(Vector3 p) {
    _localPosition = p;
    MarkChanged();
  }
  float localRotation() const { return _localRotation; }
  void SetLocalRotation(float degrees) {
    _localRotation = degrees;
    MarkChanged();
  }
  Vector3 localScale() const { return _localScale; }
  void SetLocalScale(Vector3 s) {
    _localScale = s;
    MarkChanged();
  }
  /// Tells the watchers at and below this transform that it changed (or moved to another parent).
  void MarkChanged() {
    if (_watchedBelow) Notify();
  }

  /// Watching costs a change only where something below is watched, so the many transforms that
  /// move every frame with nothing watching under them pay nothing.
  void Watch(TransformWatcher* watcher);
  void Unwatch(TransformWatcher* watcher);
  /// Carries the watch counts of this subtree from its old parent's chain to its new one.
  void MoveWatchCounts(GameObject* oldParent, GameObject* newParent);

  Vector3 position() const;
  void SetPosition(Vector3 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  /// The product of the scales up the tree (no shear, as in 2D games).
  Vector3 lossyScale() const;

  /// Maps a point from this transform's local space to the world.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  GameObject& gameObject() const { return _owner; }

 private:
  GameObject& _owner;
  Vector3 _localPosition{};
  float _localRotation = 0;
  Vector3 _localScale{1, 1, 1};
  void Notify();
  static void AddWatchCount(GameObject* from, int delta);

  std::vector<TransformWatcher*> _watchers;
  int _watchedBelow = 0;  // watchers on this transform and on every one under it
};

}  // namespace engine
