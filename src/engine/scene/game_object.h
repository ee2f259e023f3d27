#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

/// A node of the scene: a name, an active flag, a transform, children and components.
class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  /// Physics layer number (0..31).
  int layer = 0;

  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }
  Scene& scene() const { return *_scene; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  /// Switches the object on or off; its components get OnEnable/OnDisable and frame calls stop or resume.
  void SetActive(bool value);

  GameObject* parent() const { return _parent; }
  /// Moves the object under `parent` (null: the scene root), keeping its world position by default.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  const std::vector<GameObject*>& children() const { return _children; }
  std::size_t childCount() const { return _children.size(); }
  GameObject* GetChild(std::size_t index) const { return _children.at(index); }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  /// The first descendant (depth first) with this name, or null.
  GameObject* FindChild(const std::string& childName) const;

  /// Creates a component; it wakes at once unless the scene is being built or the object is inactive.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (!c->_destroyed)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  /// GetComponent for a lookup made every frame: `cache` while it still holds a component of this
  /// object, else a fresh lookup kept in it (a copy made from a template starts with the template's).
  template <class T>
  T* GetComponent(Ref<T>& cache) const {
    T* found = cache.Get();
    if (!found || &found->gameObject() != this) cache = found = GetComponent<T>();
    return found;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
      if (!c->_destroyed)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// This object's component of type T or the first one found below it, depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : _children)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->_parent)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

  bool isDestroyed() const { return _markedForDestroy; }

 private:
  friend class Scene;
  friend class Component;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto* child : _children) child->CollectInChildren(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> component);
  void RefreshActiveInHierarchy(bool parentActive);

  Scene* _scene;
  Transform _transform;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _markedForDestroy = false;
  // Taken out of the scene, freed once the removal pass that took it ends.
  bool _removed = false;
  // A child was removed and awaits unlinking from _children.
  bool _childrenToUnlink = false;
  bool _keptAcrossLoads = false;
  GameObject* _parent = nullptr;
  std::vector<GameObject*> _children;
  std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine
