#pragma once

namespace engine {

/// An interface component that takes presses on its object's area (a button, a tappable tile).
/// Presses reach it when the topmost hit element is its object or below it. Derive a component
/// from both its ComponentOf base and this.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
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
