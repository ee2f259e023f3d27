#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace game {

/// A list of callbacks that each answer yes or no; raising it answers with the last one's answer.
/// Raised over a snapshot, like engine::Event.
class ValidationEvent {
 public:
  using Callback = std::function<bool()>;
  using Id = unsigned long;

  ValidationEvent() = default;
  /// A copy (of a template) starts with no subscribers: they belong to whoever subscribed.
  ValidationEvent(const ValidationEvent&) {}
  ValidationEvent& operator=(const ValidationEvent&) { return *this; }

  Id Add(Callback callback) {
    _slots.push_back(std::make_shared<Slot>(Slot{++_nextId, std::move(callback)}));
    return _nextId;
  }
  void Remove(Id id) {
    std::erase_if(_slots, [id](const auto& slot) { return slot->id == id; });
  }
  void Clear() { _slots.clear(); }
  bool HasSubscribers() const { return !_slots.empty(); }
  /// Runs every callback in order and returns the last answer; true when nobody answers.
  bool Invoke() const {
    auto snapshot = _slots;
    bool result = true;
    for (auto& slot : snapshot) result = slot->callback();
    return result;
  }

 private:
  struct Slot {
    Id id;
    Callback callback;
  };
  Id _nextId = 0;
  std::vector<std::shared_ptr<Slot>> _slots;
};

}  // namespace game
