/*
 * Keeps the object tree consistent: an object is listed either in its parent's _children or in the
 * scene's _roots, and changes of parent or order edit those lists. Effective activity is cached,
 * so SetActive and SetParent refresh the whole subtree before telling the scene, which then calls
 * the component hooks.
 */
#include "engine/scene/game_object.h"

#include <algorithm>

#include "engine/scene/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string _name) : name(std::move(_name)), _scene(&scene), _transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c._gameObject = this;
  // A component made by copying arrives with the original's state and list places, so both are
  // reset before the scene sees it and perhaps wakes it at once.
  c._awoken = c._started = c._onEnableCalled = c._destroyed = c._destroyQueued = c._pendingStart = false;
  for (int& index : c._liveIndex) index = -1;
  _components.push_back(std::move(component));
  _scene->OnComponentAttached(c);
}

void GameObject::SetActive(bool value) {
  if (_activeSelf == value) return;
  _activeSelf = value;
  bool was = _activeInHierarchy;
  RefreshActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
  if (was != _activeInHierarchy) _scene->OnActiveChanged(*this, was);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
  _activeInHierarchy = parentActive && _activeSelf;
  for (auto* child : _children) child->RefreshActiveInHierarchy(_activeInHierarchy);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  // Read while the old parent still applies, then restored under the new one.
  Vector3 world = _transform.position();
  float worldRotation = _transform.rotation();
  auto& oldList = _parent ? _parent->_children : _scene->_roots;
  std::erase(oldList, this);
  _transform.MoveWatchCounts(_parent, parent);
  _parent = parent;
  (_parent ? _parent->_children : _scene->_roots).push_back(this);
  _transform.MarkChanged();
  if (worldPositionStays) {
    _transform.SetPosition(world);
    _transform.SetRotation(worldRotation);
  }
  bool was = _activeInHierarchy;
  RefreshActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
  if (was != _activeInHierarchy) _scene->OnActiveChanged(*this, was);
}

int GameObject::GetSiblingIndex() const {
  const auto& list = _parent ? _parent->_children : _scene->_roots;
  auto it = std::find(list.begin(), list.end(), this);
  return static_cast<int>(it - list.begin());
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = _parent ? _parent->_children : _scene->_roots;
  std::erase(list, this);
  // Clamped after the removal: among three siblings two remain, so index 5 becomes 2, the end.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

// A huge index is enough, since SetSiblingIndex clamps it to the end.
void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(childCount() + (1u << 30))); }

GameObject* GameObject::FindChild(const std::string& childName) const {
  for (auto* child : _children) {
    if (child->name == childName) return child;
    if (auto* found = child->FindChild(childName)) return found;
  }
  return nullptr;
}

}  // namespace engine
