#pragma once
#include "engine/ui/canvas_group.h"

namespace game {

/// Input switches of a canvas group, used by windows while they fade.
struct CanvasGroupExtensions {
  /// Takes no input; lets presses through unless `blockRaycasts`.
  static void LockGroup(engine::CanvasGroup& group, bool blockRaycasts = false) {
    group.interactable = false;
    group.blocksRaycasts = blockRaycasts;
  }
  /// Takes input; blocks presses to what lies beneath unless told not to.
  static void UnlockGroup(engine::CanvasGroup& group, bool blockRaycasts = true) {
    group.interactable = true;
    group.blocksRaycasts = blockRaycasts;
  }
  static void ChangeGroupState(engine::CanvasGroup& group, bool state) {
    group.interactable = state;
    group.blocksRaycasts = state;
  }
};

}  // namespace game
