#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"

namespace engine {
namespace {
Vector3 Rotate(Vector3 v, float degrees) {
  if (degrees == 0) return v;
  float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = Rotate(Vector3::Scale(local, localScale_), localRotation_) + localPosition_;
  const GameObject* parent = owner_.parent();
  return parent ? parent->transform().TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const GameObject* parent = owner_.parent();
  Vector3 p = parent ? parent->transform().InverseTransformPoint(world) : world;
  p = Rotate(p - localPosition_, -localRotation_);
  auto safe = [](float v) { return v == 0 ? 0.0f : 1.0f / v; };
  return {p.x * safe(localScale_.x), p.y * safe(localScale_.y), p.z * safe(localScale_.z)};
}

void Transform::Notify() {
  for (auto* w : watchers_) w->OnTransformChanged();
  for (auto* child : owner_.children())
    if (child->transform().watchedBelow_) child->transform().Notify();
}

void Transform::AddWatchCount(GameObject* from, int delta) {
  for (GameObject* o = from; o; o = o->parent()) o->transform().watchedBelow_ += delta;
}

void Transform::Watch(TransformWatcher* watcher) {
  watchers_.push_back(watcher);
  AddWatchCount(&owner_, 1);
}

void Transform::Unwatch(TransformWatcher* watcher) {
  if (std::erase(watchers_, watcher)) AddWatchCount(&owner_, -1);
}

void Transform::MoveWatchCounts(GameObject* oldParent, GameObject* newParent) {
  if (!watchedBelow_) return;
  AddWatchCount(oldParent, -watchedBelow_);
  AddWatchCount(newParent, watchedBelow_);
}

Vector3 Transform::position() const {
  const GameObject* parent = owner_.parent();
  return parent ? parent->transform().TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
  const GameObject* parent = owner_.parent();
  localPosition_ = parent ? parent->transform().InverseTransformPoint(world) : world;
  MarkChanged();
}

float Transform::rotation() const {
  const GameObject* parent = owner_.parent();
  return localRotation_ + (parent ? parent->transform().rotation() : 0.0f);
}

void Transform::SetRotation(float worldDegrees) {
  const GameObject* parent = owner_.parent();
  localRotation_ = worldDegrees - (parent ? parent->transform().rotation() : 0.0f);
  MarkChanged();
}

Vector3 Transform::lossyScale() const {
  const GameObject* parent = owner_.parent();
  return parent ? Vector3::Scale(parent->transform().lossyScale(), localScale_) : localScale_;
}

}  // namespace engine
