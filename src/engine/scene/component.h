#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/scene/object.h"

namespace engine {

class CloneMap;
class GameObject;
class RequiredReferences;
class Routine;
class RoutineHandle;
class Scene;
class Transform;

/// A behaviour attached to a scene object. The scene calls its hooks; an override need not call the base.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component&) = default;
  ~Component() override = default;

  /// When the component is created (for a scene being built: once every object of the batch exists).
  virtual void Awake() {}
  /// Each time the component becomes active and enabled.
  virtual void OnEnable() {}
  /// Each time it stops being active and enabled, and before it is destroyed.
  virtual void OnDisable() {}
  /// Once, before its first frame.
  virtual void Start() {}
  /// Every frame.
  virtual void Update() {}
  /// Every frame, after every component's Update.
  virtual void LateUpdate() {}
  /// Every fixed physics step, before the world moves.
  virtual void FixedUpdate() {}
  /// Every frame, after the physics steps, when the bodies' drawn poses for the frame are known:
  /// for whatever follows what is drawn (a camera).
  virtual void PostPhysicsUpdate() {}
  /// Once, when the component or its object is destroyed.
  virtual void OnDestroy() {}
  /// When the application goes to the background (true) or comes back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}

  /// Copies the component for a template copy; made by ComponentOf<T>.
  /// (Only the per-frame hooks a concrete class overrides are called, as ComponentOf works out.)
  virtual std::unique_ptr<Component> CloneComponent() const = 0;
  /// Points references into a template copy; override when the component holds references.
  virtual void RemapReferences(const CloneMap& /*map*/) {}
  /// Names the references the scene must set for this component to work (required.Add("_field", _field));
  /// Scene::CheckRequiredReferences reports every one left unset.
  virtual void DeclareRequiredReferences(RequiredReferences& /*required*/) const {}

  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;
  Scene& scene() const;
  const std::string& name() const;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  /// Runs a routine owned by this component until it ends, the owner is destroyed or its object deactivated.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

 private:
  friend class GameObject;
  friend class Scene;
  template <class, class>
  friend class ComponentOf;
  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _onEnableCalled = false;
  bool _destroyed = false;
  bool _destroyQueued = false;
  // Which per-frame hooks the concrete class overrides; the scene calls only those.
  enum Hook : unsigned char { UPDATE = 1, LATE_UPDATE = 2, FIXED_UPDATE = 4, POST_PHYSICS_UPDATE = 8 };
  static constexpr int HOOK_COUNT = 4;
  unsigned char _hooks = UPDATE | LATE_UPDATE | FIXED_UPDATE | POST_PHYSICS_UPDATE;
  bool _pendingStart = false;
  // Places in the scene's lists of components that get each frame call.
  int _liveIndex[HOOK_COUNT] = {-1, -1, -1, -1};
  // Place in the scene's list of every component.
  std::size_t _sceneIndex = 0;
};

/// Base for concrete components: supplies the copy used by template copies.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  // A copy keeps the original's hooks: it is of the same class.
  ComponentOf() { this->_hooks = OverriddenHooks(); }

  std::unique_ptr<Component> CloneComponent() const override {
    if constexpr (std::is_copy_constructible_v<Derived>) {
      return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    } else {
      throw std::logic_error("This component cannot be copied from a template");
    }
  }

 private:
  // A hook that Derived and its bases leave as Component's own is never called.
  static constexpr unsigned char OverriddenHooks() {
    unsigned char hooks = 0;
    if (!std::is_same_v<decltype(&Derived::Update), void (Component::*)()>) hooks |= Component::UPDATE;
    if (!std::is_same_v<decltype(&Derived::LateUpdate), void (Component::*)()>) hooks |= Component::LATE_UPDATE;
    if (!std::is_same_v<decltype(&Derived::FixedUpdate), void (Component::*)()>) hooks |= Component::FIXED_UPDATE;
    if (!std::is_same_v<decltype(&Derived::PostPhysicsUpdate), void (Component::*)()>)
      hooks |= Component::POST_PHYSICS_UPDATE;
    return hooks;
  }
};

}  // namespace engine
