#pragma once
#include <functional>
#include <vector>

#include "engine/ui/button.h"
#include "game/core/enums.h"

namespace game {

/// How screens bind their plain buttons.
struct ButtonExtensions {
  /// Makes `action` the button's only click listener, so binding twice keeps the second action.
  static void RegisterButton(engine::Button* button, std::function<void()> action) {
    if (!button) return;
    button->onClick.Clear();
    button->onClick.Add(std::move(action));
  }

  /// Wires button i to `buttonAction` with the member of value i of T (see Enums::InitButtonsWithEnumType).
  template <class T, class Action>
  static void InitButtonsWithEnumType(const std::vector<engine::Button*>* buttons, Action buttonAction) {
    if (!buttons) return;
    std::vector<Listeners> listeners(buttons->begin(), buttons->end());
    std::vector<Listeners*> list;
    for (auto& l : listeners) list.push_back(&l);
    Enums::InitButtonsWithEnumType<T>(&list, std::move(buttonAction));
  }

 private:
  /// The click listeners of one engine button, in the shape the enum helper expects.
  struct Listeners {
    Listeners(engine::Button* b) : button(b) {}  // NOLINT: made from the button list
    engine::Button* button;
    void RemoveAllListeners() { button->onClick.Clear(); }
    void AddListener(std::function<void()> action) { button->onClick.Add(std::move(action)); }
  };
};

}  // namespace game
