/*
 * Gives components access to their object and scene, and turns enable changes into live-list
 * updates and paired hook calls.
 */
#include "engine/scene/component.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

// These accessors need the pointer that GameObject::Attach sets, so a component's constructor must
// not call them.
Transform& Component::transform() const { return _gameObject->transform(); }
Scene& Component::scene() const { return _gameObject->scene(); }
const std::string& Component::name() const { return _gameObject->name; }

bool Component::isActiveAndEnabled() const {
  return _enabled && !_destroyed && _gameObject && _gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
  if (_enabled == value) return;
  _enabled = value;
  // Before waking or under an inactive object only the flag is recorded; no hook runs.
  if (!_awoken || !_gameObject->activeInHierarchy()) return;
  scene().UpdateLive(*this);
  if (value) {
    // Set before the hook, so an OnEnable that disables its own component still gets the matching
    // OnDisable.
    _onEnableCalled = true;
    OnEnable();
  } else if (_onEnableCalled) {
    _onEnableCalled = false;
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) { return scene().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(const RoutineHandle& handle) { scene().StopRoutine(handle.id()); }
void Component::StopAllRoutines() { scene().StopRoutinesOf(*this); }

}  // namespace engine
