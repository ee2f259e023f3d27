/*
 * Converts positions, rotations and scales between local and world space by walking up the parents
 * on each call, and tells watchers about changes. World values are not stored, so they cannot go
 * stale, but reading one costs more the deeper the object lies. _watchedBelow counts the watchers
 * on an object and beneath it, which lets Notify skip branches without any.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"

namespace engine {
namespace {
// Turns around the z axis, counterclockwise for positive degrees: (1, 0) by 90 becomes about (0,
// 1).
Vector3 Rotate(Vector3 v, float degrees) {
  if (degrees == 0) return v;
  float r = degrees * DEG_TO_RAD, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = Rotate(Vector3::Scale(local, _localScale), _localRotation) + _localPosition;
  const GameObject* parent = _owner.parent();
  return parent ? parent->transform().TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order, outermost parent first, then move, rotation and scale.
// An axis scaled to zero yields 0 and avoids a division by zero.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const GameObject* parent = _owner.parent();
  Vector3 p = parent ? parent->transform().InverseTransformPoint(world) : world;
  p = Rotate(p - _localPosition, -_localRotation);
  auto safe = [](float v) { return v == 0 ? 0.0f : 1.0f / v; };
  return {p.x * safe(_localScale.x), p.y * safe(_localScale.y), p.z * safe(_localScale.z)};
}

void Transform::Notify() {
  for (auto* w : _watchers) w->OnTransformChanged();
  for (auto* child : _owner.children())
    if (child->transform()._watchedBelow) child->transform().Notify();
}

void Transform::AddWatchCount(GameObject* from, int delta) {
  for (GameObject* o = from; o; o = o->parent()) o->transform()._watchedBelow += delta;
}

void Transform::Watch(TransformWatcher* watcher) {
  _watchers.push_back(watcher);
  AddWatchCount(&_owner, 1);
}

void Transform::Unwatch(TransformWatcher* watcher) {
  if (std::erase(_watchers, watcher)) AddWatchCount(&_owner, -1);
}

// Ancestors count this whole subtree, so its total moves from the old chain to the new one.
void Transform::MoveWatchCounts(GameObject* oldParent, GameObject* newParent) {
  if (!_watchedBelow) return;
  AddWatchCount(oldParent, -_watchedBelow);
  AddWatchCount(newParent, _watchedBelow);
}

Vector3 Transform::position() const {
  const GameObject* parent = _owner.parent();
  return parent ? parent->transform().TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 world) {
  const GameObject* parent = _owner.parent();
  _localPosition = parent ? parent->transform().InverseTransformPoint(world) : world;
  MarkChanged();
}

// Angles are summed without wrapping, so 270 under a parent at 180 reads as 450.
float Transform::rotation() const {
  const GameObject* parent = _owner.parent();
  return _localRotation + (parent ? parent->transform().rotation() : 0.0f);
}

void Transform::SetRotation(float worldDegrees) {
  const GameObject* parent = _owner.parent();
  _localRotation = worldDegrees - (parent ? parent->transform().rotation() : 0.0f);
  MarkChanged();
}

// Multiplies axis by axis and ignores rotation between the levels.
Vector3 Transform::lossyScale() const {
  const GameObject* parent = _owner.parent();
  return parent ? Vector3::Scale(parent->transform().lossyScale(), _localScale) : _localScale;
}

}  // namespace engine
