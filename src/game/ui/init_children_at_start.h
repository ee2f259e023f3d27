#pragma once
#include "engine/scene/component.h"
#include "engine/time/routine.h"

namespace game {

/// Wakes its children once when it starts: each is switched on for one frame, so the singletons on
/// them get their creation and start hooks, then switched off again.
class InitChildrenAtStart : public engine::ComponentOf<InitChildrenAtStart> {
 public:
  void Start() override;

 private:
  engine::Routine WakeChildren();
};

/// The canvas of the popups; it survives scene loads.
class PopupsCanvas : public engine::ComponentOf<PopupsCanvas, InitChildrenAtStart> {
 public:
  void Awake() override;
};

}  // namespace game
