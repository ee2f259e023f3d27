#include "engine/scene/component.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }
const std::string& Component::name() const { return gameObject_->name; }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (!awoken_ || !gameObject_->activeInHierarchy()) return;
  scene().UpdateLive(*this);
  if (value) {
    onEnableCalled_ = true;
    OnEnable();
  } else if (onEnableCalled_) {
    onEnableCalled_ = false;
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) { return scene().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(const RoutineHandle& handle) { scene().StopRoutine(handle.id()); }
void Component::StopAllRoutines() { scene().StopRoutinesOf(*this); }

}  // namespace engine
