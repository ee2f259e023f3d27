#pragma once
#include "engine/scene/component.h"

namespace engine {

/// Alpha and input flags applied to the whole subtree of its object: alphas multiply down the tree,
/// and a group that is not interactable or does not block raycasts turns that off for everything below.
class CanvasGroup : public ComponentOf<CanvasGroup> {
 public:
  float alpha = 1;
  /// Buttons and other pointer handlers below accept presses.
  bool interactable = true;
  /// Elements below can be hit by the pointer; when off, presses pass through to what lies beneath.
  bool blocksRaycasts = true;
};

}  // namespace engine
