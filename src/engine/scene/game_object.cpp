#include "engine/scene/game_object.h"

#include <algorithm>

#include "engine/scene/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name_)
    : name(std::move(name_)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.gameObject_ = this;
  c.awoken_ = c.started_ = c.onEnableCalled_ = c.destroyed_ = c.destroyQueued_ = c.pendingStart_ = false;
  for (int& index : c.liveIndex_) index = -1;
  components_.push_back(std::move(component));
  scene_->OnComponentAttached(c);
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  bool was = activeInHierarchy_;
  RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
  if (was != activeInHierarchy_) scene_->OnActiveChanged(*this, was);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
  activeInHierarchy_ = parentActive && activeSelf_;
  for (auto* child : children_) child->RefreshActiveInHierarchy(activeInHierarchy_);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  Vector3 world = transform_.position();
  float worldRotation = transform_.rotation();
  auto& oldList = parent_ ? parent_->children_ : scene_->roots_;
  std::erase(oldList, this);
  transform_.MoveWatchCounts(parent_, parent);
  parent_ = parent;
  (parent_ ? parent_->children_ : scene_->roots_).push_back(this);
  transform_.MarkChanged();
  if (worldPositionStays) {
    transform_.SetPosition(world);
    transform_.SetRotation(worldRotation);
  }
  bool was = activeInHierarchy_;
  RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
  if (was != activeInHierarchy_) scene_->OnActiveChanged(*this, was);
}

int GameObject::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find(list.begin(), list.end(), this);
  return static_cast<int>(it - list.begin());
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  std::erase(list, this);
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(childCount() + (1u << 30))); }

GameObject* GameObject::FindChild(const std::string& childName) const {
  for (auto* child : children_) {
    if (child->name == childName) return child;
    if (auto* found = child->FindChild(childName)) return found;
  }
  return nullptr;
}

}  // namespace engine
