#pragma once
#include "engine/core/math.h"

namespace engine {

/// An interface component that takes presses on its object's area (a button, a tappable tile).
/// Presses reach it when the topmost hit element is its object or below it. Derive a component
/// from both its ComponentOf base and this.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  /// Canvas units beside (x) and above and below (y) its drawing that take its presses too while
  /// buttons get a fingertip's area (UiSystem::SetMinimumTarget), for a target a thumb must never
  /// miss; none by default.
  Vector2 fingerMargin{0, 0};
  /// Whether it takes presses now; its canvas groups are checked as well. A handler that does not
  /// take presses still swallows them.
  virtual bool IsInteractable() const { return true; }
  /// The pointer went down on it.
  virtual void OnPointerDown() {}
  /// The pointer that went down on it was released, wherever.
  virtual void OnPointerUp() {}
  /// The pointer went down and was released on it.
  virtual void OnPointerClick() {}
  /// The pointer went down and was released on it while it did not take presses (a disabled
  /// button, say), its canvas groups letting presses through: what lets it say why.
  virtual void OnRefusedClick() {}
};

}  // namespace engine
