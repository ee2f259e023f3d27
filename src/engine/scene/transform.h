#pragma once
#include "engine/core/math.h"

namespace engine {

class GameObject;

/// Position, rotation about the depth axis (degrees) and scale of a scene object, local to its parent.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkChanged();
  }
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    MarkChanged();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkChanged();
  }
  /// Grows whenever this transform or one above it changes (or the object moves to another parent),
  /// so a cached world pose can tell it is stale without working the pose out.
  unsigned long long hierarchyVersion() const;
  /// Stamps the transform with a new, never used change number.
  void MarkChanged();

  Vector3 position() const;
  void SetPosition(Vector3 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  /// The product of the scales up the tree (no shear, as in 2D games).
  Vector3 lossyScale() const;

  /// Maps a point from this transform's local space to the world.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  GameObject& gameObject() const { return owner_; }

 private:
  GameObject& owner_;
  Vector3 localPosition_{};
  float localRotation_ = 0;
  Vector3 localScale_{1, 1, 1};
  unsigned long long version_ = 1;
};

}  // namespace engine
